/*
 * Checks when the parts of a sequence and the cycles of a loop start, end and report. Each test
 * builds tweens through the fixture's manager, then steps the scene with Frames, where 60 frames
 * make one second. Expected values follow from the frame count, so durations are chosen to end on
 * whole frames. Callbacks write to captured locals, which the test reads between steps.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace sg {
namespace {

TEST_F(TweenScene, SequencePlacesAppendJoinIntervalAndCallbackOnItsTimeline) {
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  std::uint64_t callbackFrame = 0, completeFrame = 0;
  // Timeline: a moves over 0 to 0.5 s with its scale joined at 0, the wait lasts until 0.75 s, the
  // callback sits there, and b moves from 0.75 to 1 s.
  Sequence seq = tweens.CreateSequence()
                     .Append(tweens.LocalMove(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
                     .Join(tweens.Scale(a, {2, 2, 2}, 0.25f).SetEase(Ease::Linear))
                     .AppendInterval(0.25f)
                     .AppendCallback([&] { callbackFrame = scene.FrameCount(); })
                     .Append(tweens.LocalMove(b, {5, 0, 0}, {6, 0, 0}, 0.25f).SetEase(Ease::Linear))
                     .OnComplete([&] { completeFrame = scene.FrameCount(); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
  EXPECT_EQ(tweens.Count(), 1u) << "items run as part of the sequence only";

  Frames(15);  // 0.25 s
  EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-4);
  EXPECT_EQ(a->LocalScale(), (Vec3{2, 2, 2})) << "the joined item ran beside the first";
  Frames(15);
  EXPECT_EQ(a->LocalPosition().x, 1);
  EXPECT_EQ(b->LocalPosition().x, 0) << "an item not yet reached leaves its target alone";
  Frames(15);  // 0.75 s: the wait is over
  EXPECT_EQ(callbackFrame, 45u);
  Frames(7);
  // Frame 52 is 0.8667 s, so b is 0.1167 s into its 0.25 s move, or about 5.467.
  EXPECT_NEAR(b->LocalPosition().x, 5 + (52.f / 60 - 0.75f) / 0.25f, 1e-3);
  Frames(7);
  // This is frame 59, one short of the full second, so completion must not come early.
  EXPECT_EQ(completeFrame, 0u);
  Frames(1);
  EXPECT_EQ(completeFrame, 60u);
  EXPECT_EQ(b->LocalPosition().x, 6);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenScene, EndlessRestartLoopBeginsEveryCycleFromTheSameStartValues) {
  Node* node = scene.CreateNode("n");
  int done = 0;
  tweens.LocalMove(node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
    ++done;
  });
  // Had the second cycle started from 1, where the first ended, x would stay at 1 instead of
  // reading 0.5.
  Frames(45);  // 1.5 cycles
  EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-3) << "restarts from 0, not from where it ended";
  Frames(600);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweenScene, FiniteLoopsCompleteOnceOnTheEndValue) {
  Node* node = scene.CreateNode("n");
  int done = 0;
  tweens.LocalMove(node, {0, 0, 0}, {1, 0, 0}, 0.25f).SetLoops(3).OnComplete([&] { ++done; });
  // Three cycles of 0.25 s end at frame 45, so frame 44 is the last one before completion.
  Frames(44);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(node->LocalPosition().x, 1);
}

TEST_F(TweenScene, PulseSequenceRepeatsTheSameCurveEveryCycle) {
  // Up to 1.2 in 0.4 s, hold 0.1 s, back to 1 in 0.4 s, hold 0.1 s, forever.
  Node* button = scene.CreateNode("start");
  tweens.CreateSequence()
      .Append(tweens.Scale(button, {1.2f, 1.2f, 1.2f}, 0.4f))
      .AppendInterval(0.1f)
      .Append(tweens.Scale(button, {1, 1, 1}, 0.4f))
      .AppendInterval(0.1f)
      .SetLoops(-1);
  std::vector<float> first, later;
  for (int f = 1; f <= 60 * 3; ++f) {
    Frames(1);
    if (f <= 60) first.push_back(button->LocalScale().x);
    // Frames 121 to 180 are the third cycle, so later[i] and first[i] are the same moment two
    // cycles apart.
    if (f > 120) later.push_back(button->LocalScale().x);
  }
  // The way down starts from 1.2, read when that item is reached: at 0.6 s it is a quarter in.
  EXPECT_NEAR(first[35], 1.2f - 0.2f * EaseValue(Ease::OutQuad, 0.25f), 1e-4);
  // Index 29 is frame 30, or 0.5 s, where the hold ends and the way down is about to start.
  EXPECT_EQ(first[29], 1.2f) << "held at the top";
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(later[i], first[i], 1e-3) << i;
}

TEST_F(TweenScene, NestedSequenceCallbacksRunOncePerCycle) {
  Node* node = scene.CreateNode("n");
  int ticks = 0, done = 0;
  Sequence inner = tweens.CreateSequence()
                       .Append(tweens.LocalMove(node, {1, 0, 0}, 0.25f))
                       .AppendCallback([&] { ++ticks; });
  // A cycle is 0.25 s of inner plus 0.25 s of waiting, so three take 90 frames; running 200 would
  // expose extra ticks or a second completion.
  tweens.CreateSequence().Append(inner).AppendInterval(0.25f).SetLoops(3).OnComplete([&] {
    ++done;
  });
  Frames(200);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenScene, SequenceRefusesItemsThatAlreadyRunOrLoopForever) {
  Node* node = scene.CreateNode("n");
  // Drops lines logged earlier, so the count below covers only the four refusals.
  Log::TakeLines();
  TweenHandle running = tweens.LocalMove(node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Sequence ran = tweens.CreateSequence().AppendInterval(0.5f);
  // One frame starts both the move and ran, which is what makes them unfit for the appends that
  // follow.
  Frames(1);
  ran.Append(tweens.Scale(node, {2, 2, 2}, 0.5f));
  Sequence seq = tweens.CreateSequence();
  seq.Append(running);
  seq.Append(tweens.Scale(node, {2, 2, 2}, 0.5f).SetLoops(-1));
  // A sequence can't hold itself either; this is the fourth error.
  seq.Append(seq);
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) EXPECT_EQ(line.level, LogLine::Level::Error);
  EXPECT_EQ(seq.Duration(), 0);
  EXPECT_FLOAT_EQ(ran.Duration(), 0.5f);
  // With the frame above this makes 30, the full 0.5 s of the refused move.
  Frames(29);
  EXPECT_EQ(node->LocalPosition().x, 1) << "the refused tween ran on by itself";
}

}  // namespace
}  // namespace sg
