/*
 * Runs tweens on scene nodes frame by frame and checks what they write, when they finish and how
 * they are stopped. The fixture supplies the scene, the tween manager and a frame step of 1/60 s,
 * so a 0.5 s tween is over after 30 frames. A test starts tweens, steps some frames, then reads
 * the animated property, the callback counters and the handle. Midway values are compared with a
 * tolerance, while end values are mostly compared exactly, because a finished tween must land on
 * its target without rounding drift. The Ease test calls the curve function directly and needs no
 * scene.
 */
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"

namespace sg {
namespace {

TEST_F(TweenScene, MoveLandsExactlyOnItsEndAtItsDurationThroughTheOutQuadCurve) {
  Node* parent = scene.CreateNode("board");
  parent->SetLocalPosition({10, 0, 0});
  Node* shape = scene.CreateNode("shape", parent);
  const Vec3 to{10.3f, 4.7f, 0};  // world; not reachable by a lucky sum of steps
  tweens.Move(shape, to, 0.5f);

  Frames(15);  // 0.25 s: half the time, three quarters of the way under out-quad
  EXPECT_NEAR(shape->Position().x, 10 + 0.75f * 0.3f, 1e-4);
  EXPECT_NEAR(shape->Position().y, 0.75f * 4.7f, 1e-4);
  Frames(14);
  EXPECT_LT(shape->Position().y, to.y) << "one frame early";
  Frames(1);
  EXPECT_EQ(shape->Position(), to);
  // The parent stands at x = 10, so world 10.3 is local 0.3; the subtraction rounds in float,
  // hence a tolerance here but not on the world position.
  EXPECT_NEAR(shape->LocalPosition().x, 0.3f, 1e-5) << "world move under a moved parent";
  EXPECT_EQ(tweens.Count(), 0u);
}

// Each kind writes its own property; read through one channel, linear ease, 0.5 s.
struct KindCase {
  const char* name;
  // What `read` must return at the start and at the end; under linear ease the halfway value is
  // their mean.
  float from, to;
  std::function<TweenHandle(TweenManager&, Node*)> start;
  std::function<float(Node*)> read;
};

TEST_F(TweenScene, EveryKindWritesItsPropertyFromStartToEnd) {
  const std::vector<KindCase> cases = {
      {"local move", 1, 3,
       [](TweenManager& t, Node* n) { return t.LocalMove(n, {1, 0, 0}, {3, 0, 0}, 0.5f); },
       [](Node* n) { return n->LocalPosition().x; }},
      {"scale", 0.1f, 1,
       [](TweenManager& t, Node* n) { return t.Scale(n, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, 0.5f); },
       [](Node* n) { return n->LocalScale().y; }},
      {"sprite tint", 1, 0,
       [](TweenManager& t, Node* n) {
         // This form takes no start colour, so the tween has to pick up the renderer's own, whose
         // red is expected to be 1.
         return t.Tint(n->GetComponent<SpriteRenderer>(), Color{0, 0, 0, 1}, 0.5f);
       },
       [](Node* n) { return n->GetComponent<SpriteRenderer>()->color.r; }},
      {"ui tint", 1, 0,
       [](TweenManager& t, Node* n) {
         return t.Tint(n->GetComponent<Text>(), Color{1, 1, 1, 1}, Color{0, 0, 0, 1}, 0.5f);
       },
       [](Node* n) { return n->GetComponent<Text>()->color.g; }},
      {"material float", 0, 1.1f,
       [](TweenManager& t, Node* n) {
         return t.MaterialFloat(n->GetComponent<SpriteRenderer>(), "_DisappearOffset", 0, 1.1f,
                                0.5f);
       },
       [](Node* n) {
         return n->GetComponent<SpriteRenderer>()->GetMaterial().GetFloat("_DisappearOffset");
       }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = scene.CreateNode(c.name);
    node->SetLocalPosition({1, 0, 0});
    node->AddComponent<SpriteRenderer>();
    node->AddComponent<Text>();
    // The ease is set through the returned handle before any frame runs, so the whole tween is
    // linear.
    c.start(tweens, node).SetEase(Ease::Linear);
    Frames(15);
    // For the scale case this is (0.1 + 1) / 2 = 0.55 after 15 of 30 frames.
    EXPECT_NEAR(c.read(node), (c.from + c.to) / 2, 1e-4);
    Frames(15);
    EXPECT_EQ(c.read(node), c.to);
  }
}

TEST_F(TweenScene, FloatSetterAndToFormsReadTheirStartWhenTheyStart) {
  Node* node = scene.CreateNode("n");
  float value = 0;
  tweens.Float(nullptr, [&] { return value; }, 10, 0.5f, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetDelay(0.5f);
  tweens.LocalMove(node, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(value, 0) << "nothing moves during the delay";
  // Both starts change during the delay. Read when the delay ends, they give 4 + (10 - 4) / 2 = 7
  // halfway; a start captured at creation would give 5.
  value = 4;
  node->SetLocalPosition({4, 0, 0});
  Frames(30);  // 0.25 s past the delay
  EXPECT_NEAR(value, 7, 1e-3);
  EXPECT_NEAR(node->LocalPosition().x, 7, 1e-3);
  // Frame 60 is 1 s: the 0.5 s delay plus the 0.5 s duration.
  Frames(15);
  EXPECT_EQ(value, 10);
}

TEST(Ease, CurvesStartAtZeroEndAtExactlyOneAndBendTheirOwnWay) {
  struct Case {
    Ease ease;
    // Expected value at progress 0.5. OutBack is above 1 there because it overshoots its end
    // before settling back.
    float atHalf;
  };
  const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},
                        {Ease::OutQuad, 0.75f},  {Ease::InOutQuad, 0.5f},
                        {Ease::OutCubic, 0.875f}, {Ease::OutBack, 1.0876975f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(EaseValue(c.ease, 0), 0);
    EXPECT_EQ(EaseValue(c.ease, 1), 1);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5);
    EXPECT_EQ(EaseValue(c.ease, 2), 1) << "progress past the end is clamped";
  }
  // At one half this curve equals the linear one, so the quarter points show its bend: 2 * 0.25 *
  // 0.25 = 0.125, and the mirrored 1 - 0.125 = 0.875.
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.75f), 0.875f, 1e-6);
}

TEST_F(TweenScene, OnCompleteRunsOnceWhenTheTweenReallyCompletes) {
  Node* node = scene.CreateNode("n");
  int done = 0;
  TweenHandle h = tweens.Scale(node, {2, 2, 2}, 0.25f).OnComplete([&] { ++done; });
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsPlaying());
  Frames(14);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(h.IsActive());
  Frames(30);
  EXPECT_EQ(done, 1);
  // If the handle still reached a tween, Kill(true) would run the new callback and set `done` to
  // 100.
  h.SetLoops(-1).OnComplete([&] { done = 100; }).Kill(true);  // a stale handle does nothing
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(node->LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenScene, KilledTweenStopsWhereItIsWithoutItsCallbackAndCompleteJumpsToTheEnd) {
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  int doneA = 0, doneB = 0;
  TweenHandle ha = tweens.LocalMove(a, {1, 0, 0}, 1).OnComplete([&] { ++doneA; });
  TweenHandle hb = tweens.LocalMove(b, {1, 0, 0}, 1).SetLoops(-1).OnComplete([&] { ++doneB; });
  Frames(6);
  const float stoppedAt = a->LocalPosition().x;
  ha.Kill();
  hb.Complete();
  EXPECT_FALSE(ha.IsActive());
  EXPECT_EQ(doneB, 1) << "completing an endless loop ends its current cycle";
  EXPECT_EQ(b->LocalPosition().x, 1);
  // Two seconds is twice the duration, so a tween that survived its kill would have moved on and
  // called back by now.
  Frames(120);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(a->LocalPosition().x, stoppedAt);
  // Without this, a tween that never moved would pass the comparison above.
  EXPECT_GT(stoppedAt, 0);
}

TEST_F(TweenScene, PausedTweenHoldsStillUntilPlayed) {
  Node* node = scene.CreateNode("n");
  TweenHandle h = tweens.LocalMove(node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Frames(6);
  h.Pause();
  const float held = node->LocalPosition().x;
  // One second is longer than the whole tween, so time passed while paused must not count towards
  // its progress.
  Frames(60);
  EXPECT_EQ(node->LocalPosition().x, held);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  // 6 frames before the pause and 24 after it make the full 30.
  Frames(24);
  EXPECT_EQ(node->LocalPosition().x, 1);
}

TEST_F(TweenScene, KillByTagAndByTargetReachOnlyTheirTweens) {
  Node* label = scene.CreateNode("label");
  Node* other = scene.CreateNode("other");
  auto* text = label->AddComponent<Text>();
  int completed = 0;
  auto count = [&] { ++completed; };
  // The tag is on this tween only; the sequence below is merely held in a variable called `pulse`,
  // so KillId must count 1.
  TweenHandle tagged = tweens.LocalMove(other, {5, 0, 0}, 1).SetId("pulse").OnComplete(count);
  TweenHandle untagged = tweens.Scale(other, {2, 2, 2}, 1).OnComplete(count);
  Sequence pulse = tweens.CreateSequence();
  pulse.Append(tweens.Scale(label, {1.3f, 1.3f, 1.3f}, 0.25f))
      .Join(tweens.Tint(text, Color{1, 0, 0, 1}, 0.25f))
      .SetLoops(-1)
      .OnComplete(count);
  TweenHandle material = tweens.Float(label, 0, 1, 1, [](float) {}).OnComplete(count);
  Frames(3);
  EXPECT_TRUE(tweens.IsTweening(text));

  EXPECT_EQ(tweens.KillId("pulse"), 1);
  EXPECT_FALSE(tagged.IsActive());
  EXPECT_TRUE(untagged.IsActive());

  EXPECT_EQ(tweens.KillTarget(text), 1) << "the sequence animates the text through an item";
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_TRUE(material.IsActive()) << "a tween on the node is not one on its component";

  // The sequence that scaled the label is already gone, so the Float started on the node itself is
  // the one left to kill.
  EXPECT_EQ(tweens.KillTarget(label, true), 1);
  EXPECT_EQ(completed, 1) << "kill with completion runs the callback";
  EXPECT_EQ(tweens.KillTarget(label), 0);
  // The remaining scale tween on `other` lasts 1 s and ends within these 90 frames, raising the
  // count from 1 to 2.
  Frames(90);
  EXPECT_EQ(completed, 2) << "only the untouched tween completes by itself";
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenScene, SetTargetTiesATweenToAnotherObject) {
  Node* owner = scene.CreateNode("owner");
  float value = 0;
  int done = 0;
  // Created without a target, the tween is bound to the node by SetTarget alone, so destroying
  // that node must end it without the callback.
  tweens.Float(nullptr, 0, 1, 0.5f, [&](float v) { value = v; })
      .SetTarget(owner)
      .OnComplete([&] { ++done; });
  Frames(3);
  EXPECT_TRUE(tweens.IsTweening(owner));
  scene.Destroy(owner);
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_LT(value, 0.5f);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace sg
