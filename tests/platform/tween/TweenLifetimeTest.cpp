/*
 * Checks what ends a tween early and what happens when tweens are made, killed or completed while
 * others are being stepped. Targets are destroyed or deactivated between frames, and callbacks act
 * on the manager or on their own sequence in the middle of a tick. Counters captured by the
 * callbacks show which completions ran, and the manager's count shows whether anything was left
 * behind.
 */
#include <vector>

#include "TweenFixture.h"
#include "platform/SpriteRenderer.h"

namespace sg {
namespace {

TEST_F(TweenScene, TweenDiesSilentlyWithItsDestroyedTarget) {
  Node* shape = scene.CreateNode("shape");
  Node* door = scene.CreateNode("door");
  auto* leaf = door->AddComponent<SpriteRenderer>();
  Node* effect = scene.CreateNode("effect");
  auto* glow = effect->AddComponent<SpriteRenderer>();
  int calls = 0;
  // The three tweens cover three ways to lose a target: the moved node itself, the node that owns
  // the animated component, and the component without its node. All share one counter, so a single
  // stray callback fails the test.
  TweenHandle slide = tweens.Move(shape, {0, 3, 0}, 1).OnComplete([&] { ++calls; });
  Sequence open = tweens.CreateSequence()
                      .Append(tweens.MaterialFloat(leaf, "_DisappearOffset", 0, 0.85f, 0.5f))
                      .AppendCallback([&] { ++calls; })
                      .OnComplete([&] { ++calls; });
  TweenHandle fade = tweens.Tint(glow, Color{1, 1, 1, 0}, 1).OnComplete([&] { ++calls; });
  Frames(10);
  scene.Destroy(shape);
  scene.Destroy(door);
  scene.Destroy(glow);  // the component alone
  EXPECT_TRUE(slide.IsActive()) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(slide.IsActive());
  EXPECT_FALSE(open.IsActive());
  EXPECT_FALSE(fade.IsActive());
  // That makes 101 frames, past the 60 that the longest tween needs, so a survivor would have
  // completed and raised calls.
  Frames(90);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenScene, TweenOnAnInactiveNodeKeepsRunning) {
  Node* node = scene.CreateNode("hidden");
  node->SetActive(false);
  int done = 0;
  tweens.LocalMove(node, {2, 0, 0}, 0.25f).OnComplete([&] { ++done; });
  Frames(15);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(node->LocalPosition().x, 2);
}

// Starts a one-second linear move on its node in its first update.
class Starter final : public Component {
 public:
  // The flag keeps later updates from stacking a new move on the node every frame.
  void Update(float) override {
    if (!started_) GetScene()->Tweens().LocalMove(GetNode(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    started_ = true;
  }

 private:
  bool started_ = false;
};

TEST_F(TweenScene, TweenMadeInAnUpdateMovesThatFrameAndOneMadeByACallbackTheNext) {
  Node* early = scene.CreateNode("early");
  early->AddComponent<Starter>();
  Node* late = scene.CreateNode("late");
  // With no target and a length of one frame, this tween completes in the first tick, so its
  // callback creates the second move while tweens are being stepped.
  tweens.Float(nullptr, 0, 1, kFrame, [](float) {}).OnComplete([&] {
    tweens.LocalMove(late, {1, 0, 0}, 1).SetEase(Ease::Linear);
  });
  Frames(1);
  // Updates run before the tween tick, so the new move already covers one frame of its one second,
  // 1/60 of the way.
  EXPECT_NEAR(early->LocalPosition().x, kFrame, 1e-6);
  EXPECT_EQ(late->LocalPosition().x, 0);
  Frames(1);
  EXPECT_NEAR(late->LocalPosition().x, kFrame, 1e-6);
}

TEST_F(TweenScene, CallbacksMayKillAndCreateTweensDuringTheTick) {
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  Node* c = scene.CreateNode("c");
  int bDone = 0, cDone = 0;
  // Declared outside the callback so that the handle can be checked after the tick that fills it.
  TweenHandle made;
  tweens.LocalMove(a, {1, 0, 0}, 0.25f).OnComplete([&] {
    tweens.KillTarget(b);
    made = tweens.LocalMove(c, {5, 0, 0}, {6, 0, 0}, 0.25f).OnComplete([&] { ++cDone; });
  });
  TweenHandle later = tweens.LocalMove(b, {1, 0, 0}, 1).OnComplete([&] { ++bDone; });
  // Frame 15 is 0.25 s, when the move on a completes and its callback kills b's tween and starts
  // c's.
  Frames(15);
  EXPECT_FALSE(later.IsActive());
  EXPECT_TRUE(made.IsActive());
  // Even the explicit start value of 5 is not written before the tween's first tick.
  EXPECT_EQ(c->LocalPosition().x, 0) << "made during the tick: first moves at the next one";
  Frames(15);
  EXPECT_EQ(cDone, 1);
  EXPECT_EQ(bDone, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenScene, SequenceCallbackMayKillOrCompleteItsOwnSequence) {
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  int killedDone = 0, completedDone = 0, after = 0;
  // The sequence needs a name before its callbacks are added, because they call back into it
  // through that variable.
  Sequence killed = tweens.CreateSequence();
  // The second callback sits at the same 0.1 s as the kill, so it would run in the same tick if
  // the kill took effect only afterwards.
  killed.AppendInterval(0.1f)
      .AppendCallback([&] { killed.Kill(); })
      .AppendCallback([&] { ++after; })
      .Append(tweens.LocalMove(a, {1, 0, 0}, 0.5f))
      .OnComplete([&] { ++killedDone; });
  Sequence completed = tweens.CreateSequence();
  // Looping forever, this sequence can complete only through the explicit call, which also carries
  // b to its end value though its move was not yet reached.
  completed.AppendInterval(0.1f)
      .AppendCallback([&] { completed.Complete(); })
      .Append(tweens.LocalMove(b, {1, 0, 0}, 0.5f))
      .SetLoops(-1)
      .OnComplete([&] { ++completedDone; });
  Frames(60);
  EXPECT_EQ(after, 0) << "nothing after the kill runs";
  EXPECT_EQ(killedDone, 0);
  EXPECT_EQ(a->LocalPosition().x, 0);
  EXPECT_EQ(completedDone, 1);
  EXPECT_EQ(b->LocalPosition().x, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenScene, KillAllFromACallbackEndsEverythingSafely) {
  Node* node = scene.CreateNode("n");
  int other = 0;
  tweens.Float(nullptr, 0, 1, 0.1f, [](float) {}).OnComplete([&] {
    // Created just before KillAll in the same callback, this tween has not ticked yet, and it must
    // die too: the scale stays at 1.
    tweens.Scale(node, {3, 3, 3}, 0.1f).OnComplete([&] { ++other; });
    tweens.KillAll();
  });
  tweens.LocalMove(node, {1, 0, 0}, 0.5f).OnComplete([&] { ++other; });
  Frames(60);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(tweens.Count(), 0u);
  EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace sg
