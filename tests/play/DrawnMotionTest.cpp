// What the screen shows of a piece's jumps, apart from where the game puts it: the settle on
// release (onto its cell and off its lift) and the step onto a door's cell are eased over a few frames, and a leaving piece is
// drawn sliding out under the wall for its whole slide. The game's own positions jump as before.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/DrawList.h"
#include "platform/DrawStyle.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kColour = 1;
constexpr int kSingle = 1;
// The eased jump is over within this many frames (0.08 s, and the frame it starts on).
constexpr int kJumpFrames = 6;

Vec2 Drawn(const ShapeEntity& piece) { return PlaceSprite(*piece.spriteRenderer).centre; }

TEST(DrawnMotion, OnReleaseThePieceIsOnItsCellAtOnceAndGlidesThereAndDownOnScreen) {
  Log::SetEcho(false);
  LevelJson level(5, 3);
  level.Piece(kSingle, kColour, {0, 1});
  Playthrough play(level.Text());
  ShapeEntity* piece = play.Piece(0);
  play.Press({0, 1});
  play.MoveTo({1.4f, 1}, 6);
  play.Frames(3);
  const float before = Drawn(*piece).x;
  ASSERT_NEAR(before, 1.4f, 0.05f);
  const float held = DrawStyle::DrawnDepth(*piece->GetNode());
  ASSERT_LT(held, -0.05f) << "a held piece stands nearer the camera";

  play.Release();
  EXPECT_EQ(piece->GetNode()->Position(), (Vec3{1, 1, 0})) << "the game settles the piece at once";
  std::vector<float> xs{Drawn(*piece).x}, depths{DrawStyle::DrawnDepth(*piece->GetNode())};
  for (int i = 0; i < kJumpFrames; ++i) {
    play.Frames(1);
    xs.push_back(Drawn(*piece).x);
    depths.push_back(DrawStyle::DrawnDepth(*piece->GetNode()));
  }
  // Its lift (and the shadow it casts) comes down the same way.
  EXPECT_LT(depths.front(), 0.5f * held);
  for (std::size_t i = 1; i < depths.size(); ++i) EXPECT_GE(depths[i], depths[i - 1]) << "frame " << i;
  EXPECT_EQ(depths.back(), 0.f);
  // The first frame after the release shows it on the way, not yet there; then it closes in
  // every frame and lands exactly on the cell.
  EXPECT_LT(xs.front(), before - 0.02f);
  EXPECT_GT(xs.front(), 1.1f);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i], xs[i - 1]) << "frame " << i;
  EXPECT_EQ(xs.back(), 1.f);
  EXPECT_EQ(Drawn(*piece).y, 1.f);
}

// A 1 x 1 piece pushed up into a one-cell top door on a 3 x 4 board: the game puts it on the
// door's cell the frame it fits (a step of up to half a cell), then slides it 1.5 cells up in
// 0.5 s. On screen it never steps back and never jumps, and its last sliver passes the board's
// top edge as the slide ends.
TEST(DrawnMotion, AtTheDoorThePieceStepsOntoItsCellSmoothlyAndSlidesOutUnderTheWall) {
  Log::SetEcho(false);
  LevelJson level(3, 4);
  level.Door(LevelJson::Up, {{1, 3}}, kColour).Piece(kSingle, kColour, {1, 0});
  Playthrough play(level.Text());
  ShapeEntity* piece = play.Piece(0);
  const Ref<Node> node = piece->GetNode();
  const Ref<SpriteRenderer> body = piece->spriteRenderer;
  HeadlessHost& host = play.Host();
  play.Press({1, 0});
  float finger = 0;
  float lastReal = node->Position().y, lastDrawn = Drawn(*piece).y;
  float biggestRealStep = 0, drawnStepThen = 0;
  while (play.OnBoard(piece) && finger < 3) {
    finger += 0.15f;
    host.MoveWorld({1, finger});
    host.Frame();
    const float real = node->Position().y, drawn = Drawn(*piece).y;
    if (real - lastReal > biggestRealStep) biggestRealStep = real - lastReal, drawnStepThen = drawn - lastDrawn;
    lastReal = real, lastDrawn = drawn;
  }
  ASSERT_FALSE(play.OnBoard(piece)) << "the piece did not take the door";
  ASSERT_GT(biggestRealStep, 0.3f) << "the test wants a real jump onto the door's cell";
  EXPECT_LT(drawnStepThen, 0.6f * biggestRealStep) << "the jump is drawn as one step";

  const DrawStyle* clip = DrawStyle::ClipOf(*body->GetNode());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->clipSide, DrawStyle::ClipSide::Up);
  EXPECT_EQ(clip->clipLine, 3.5f) << "cut off at the board's top edge";

  float trailing = Drawn(*piece).y - 0.5f, lastTrailing = trailing;
  int frames = 0;
  while (node && frames < 60) {
    lastTrailing = trailing;
    trailing = Drawn(*piece).y - 0.5f;
    EXPECT_GE(trailing, lastTrailing - 1e-5f) << "frame " << frames;
    if (frames == 15) {
      EXPECT_LT(trailing, 3.5f - 0.05f) << "a quarter of a second in, part of it still shows";
    }
    host.Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2) << "the slide lasts its 0.5 s";
  EXPECT_NEAR(lastTrailing, 3.5f, 0.02f) << "the piece's last sliver passes the edge as the slide ends";
  play.Release();
}

}  // namespace
}  // namespace sg::play
