// Leaving through doors, played with the finger: door width, the way out, star doors, two
// doors that fit at once, and the slide out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/LevelsEntity.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kColour = 1;
constexpr int kOther = 2;
constexpr int kSquare = 2;     // 2 x 2
constexpr int kCorner = 21;    // (0,0) (1,0) (0,1): the top right of its box is empty
constexpr int kSingle = 1;

const nlohmann::ordered_json kStar = {{"Starsign", 1}};

TEST(DoorExit, ATwoWidePieceNeedsADoorAtLeastTwoCellsWide) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    std::vector<Vec2i> door;
    MoveOutcome outcome;
  };
  // The square fills columns 1 and 2, so the narrow door covers half of it, the next fits exactly
  // and the widest has a cell to spare.
  const Case cases[] = {
      {"1-cell door", {{1, 3}}, MoveOutcome::Stayed},
      {"2-cell door", {{1, 3}, {2, 3}}, MoveOutcome::Left},
      {"3-cell door", {{0, 3}, {1, 3}, {2, 3}}, MoveOutcome::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(4, 4);
    level.Door(LevelJson::Up, c.door, kColour).Piece(kSquare, kColour, {1, 0});
    Playthrough play(level.Text());
    // The path ends at y = 2 because the piece is 2 high: its top row is then row 3, where the
    // door is.
    const MoveResult r = play.Play({0, {{1, 0}, {1, 1}, {1, 2}}});
    EXPECT_EQ(r.outcome, c.outcome) << r.why;
    // The piece reaches the same cell in every case, so the outcome depends on the door's width
    // and not on a blocked drag.
    EXPECT_EQ(r.cell, (Vec2i{1, 2}));
    EXPECT_EQ(play.OnBoard(play.Piece(0)), c.outcome == MoveOutcome::Stayed);
  }
}

TEST(DoorExit, ALeavingPieceIsOffTheListAtOnceAndSlidesSpanPlusHalfACellInItsTime) {
  Log::SetEcho(false);
  // A 2-high piece leaving upward: 2.5 cells in 0.7 s.
  LevelJson level(4, 4);
  // The second piece stays behind, so the list goes from two entries to one rather than to none.
  level.Door(LevelJson::Up, {{1, 3}, {2, 3}}, kColour).Piece(kSquare, kColour, {1, 0}).Piece(kSingle, kOther, {3, 0});
  Playthrough play(level.Text());
  ShapeEntity* piece = play.Piece(0);
  // This reference turns false once the node is destroyed, which the loop and the last check rely
  // on.
  const Ref<Node> node = piece->GetNode();
  play.Press({1, 0});
  HeadlessHost& host = play.Host();
  // The finger climbs a quarter cell per frame, reaches y = 2 at step 8 and holds there, leaving
  // up to 12 more frames for the piece to fit and go off the list.
  for (int i = 1; i <= 20 && play.OnBoard(piece); ++i) {
    host.MoveWorld({1, std::min(2.f, 0.25f * static_cast<float>(i))});
    host.Frame();
  }
  ASSERT_FALSE(play.OnBoard(piece));
  EXPECT_EQ(play.Board()->cShapeObject.size(), 1u);
  // It left from (1, 2): follow it frame by frame to the end of its slide.
  const std::uint64_t left = host.FrameCount();
  float lastY = node->Position().y;
  // The slide ends at 2 + 2.5 = 4.5. The frame cap keeps a piece that stops short from looping
  // forever, and the node is tested first because a frame may destroy it.
  while (node && node->Position().y < 4.5f - 1e-4f && host.FrameCount() - left < 120) {
    host.Frame();
    if (!node) break;
    EXPECT_GE(node->Position().y, lastY);
    EXPECT_NEAR(node->Position().x, 1, 1e-4);
    lastY = node->Position().y;
  }
  ASSERT_TRUE(node) << "destroyed before the end of its slide";
  // The added 1 counts the frame in which the piece went off the list, which had already run when
  // `left` was read.
  const double slideSeconds = static_cast<double>(host.FrameCount() - left + 1) * HeadlessHost::kFrameSeconds;
  EXPECT_NEAR(slideSeconds, 0.7, 1.5 * HeadlessHost::kFrameSeconds);
  EXPECT_NEAR(node->Position().y, 2 + 2.5f, 1e-3);
  play.Frames(2);
  EXPECT_FALSE(node) << "the piece is destroyed right after its slide";
  // The finger is down until here, so the slide and the removal did not wait for a release.
  play.Release();
}

TEST(DoorExit, APieceWhoseWayOutSweepsThroughAnotherPieceStays) {
  Log::SetEcho(false);
  // The corner piece stands with its top cell in the door row; its right cell would pass
  // through (2, 3) on the way out.
  for (const bool blocker : {true, false}) {
    SCOPED_TRACE(blocker ? "another piece in the notch" : "notch empty");
    LevelJson level(4, 4);
    level.Door(LevelJson::Up, {{1, 3}, {2, 3}}, kColour).Piece(kCorner, kColour, {1, 1});
    // On (1, 2) the corner piece fills (1, 2), (2, 2) and (1, 3). The blocker on (2, 3) sits in
    // its empty corner without overlapping, so it hinders only the way out.
    if (blocker) level.Piece(kSingle, kOther, {2, 3});
    Playthrough play(level.Text());
    const MoveResult r = play.Play({0, {{1, 1}, {1, 2}}});
    EXPECT_EQ(r.outcome, blocker ? MoveOutcome::Stayed : MoveOutcome::Left) << r.why;
    // The same cell with and without the blocker shows that the drag itself was free and only the
    // exit was refused.
    EXPECT_EQ(r.cell, (Vec2i{1, 2}));
  }
}

TEST(DoorExit, StarPiecesLeaveOnlyByStarDoorsWhileAnyPieceMayUseAStarDoor) {
  Log::SetEcho(false);
  using Kind = LevelJson::DoorKind;
  struct Case {
    const char* name;
    bool star;
    Kind door;
    MoveOutcome outcome;
  };
  // Piece and door share a colour and the door is wide enough in every row, so the star flags
  // alone decide.
  const Case cases[] = {
      {"star piece, plain door", true, Kind::Plain, MoveOutcome::Stayed},
      {"star piece, star door", true, Kind::Star, MoveOutcome::Left},
      {"plain piece, star door", false, Kind::Star, MoveOutcome::Left},
      {"plain piece, plain door", false, Kind::Plain, MoveOutcome::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(3, 3);
    level.Door(LevelJson::Up, {{1, 2}}, kColour, c.door).Piece(kSingle, kColour, {1, 0}, c.star ? kStar : nlohmann::ordered_json{});
    Playthrough play(level.Text());
    const MoveResult r = play.Play({0, {{1, 0}, {1, 1}, {1, 2}}});
    EXPECT_EQ(r.outcome, c.outcome) << r.why;
  }
}

TEST(DoorExit, OfTwoFittingDoorsOnOneSideTheLaterInTheListWins) {
  Log::SetEcho(false);
  // Both doors contain (1, 2), so a single in column 1 fits either of them.
  const std::vector<Vec2i> narrow{{1, 2}}, wide{{1, 2}, {2, 2}};
  // Both orders are played, so a rule that preferred the narrower or the wider door would fail one
  // of them.
  for (const bool narrowFirst : {true, false}) {
    SCOPED_TRACE(narrowFirst ? "narrow door first" : "wide door first");
    LevelJson level(4, 3);
    level.Door(LevelJson::Up, narrowFirst ? narrow : wide, kColour)
        .Door(LevelJson::Up, narrowFirst ? wide : narrow, kColour)
        .Piece(kSingle, kColour, {1, 0});
    Playthrough play(level.Text());
    ShapeEntity* piece = play.Piece(0);
    const Ref<Node> node = piece->GetNode();
    play.Press({1, 0});
    play.MoveTo({1, 2}, 8);
    // Stops at the first frame in which the fit is committed, so the chosen door is read before
    // the piece goes on its way.
    for (int i = 0; i < 20 && !piece->bOverTouch; ++i) play.Frames(1);
    ASSERT_TRUE(piece->bOverTouch);
    const std::vector<Ref<Node>>& upDoors = play.Board()->cDoorObject.at(LevelsEntity::kSideUp);
    ASSERT_EQ(upDoors.size(), 2u);
    // Index 1 is the later door on the up side, wide in the first round and narrow in the second.
    EXPECT_EQ(piece->uDoor.get(), upDoors[1].get());
    EXPECT_EQ(piece->exitShape, ExitShapeDirection::UpExit);
    play.Release();
  }
}

}  // namespace
}  // namespace sg::play
