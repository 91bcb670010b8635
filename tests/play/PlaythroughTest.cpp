// The play-through helper itself: it boots the real game around a level record and finds the
// pieces the moves name, and says plainly when a move names none.

#include <gtest/gtest.h>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

LevelJson TwoPieces() {
  LevelJson level(4, 4);
  level.Door(LevelJson::Up, {{1, 3}}, 1).Piece(1, 1, {1, 0}).Piece(2, 2, {2, 1});
  return level;
}

TEST(Playthrough, BuildsTheLevelThroughTheLevelRunAndKeepsShapeDataOrder) {
  Log::SetEcho(false);
  Playthrough play(TwoPieces().Text(), {.level = 7});
  ASSERT_NE(play.Board(), nullptr);
  EXPECT_EQ(play.Config().GameLevelID(), 7);
  EXPECT_TRUE(play.Map().bStart);
  ASSERT_EQ(play.PieceCount(), 2u);
  ASSERT_NE(play.Piece(1), nullptr);
  EXPECT_EQ(play.Piece(1)->cTree->ShapeID, 2);
  // Every cell of the 2 x 2 piece finds it, and an empty cell finds nothing.
  for (Vec2i cell : {Vec2i{2, 1}, Vec2i{3, 1}, Vec2i{2, 2}, Vec2i{3, 2}}) EXPECT_EQ(play.PieceAt(cell), play.Piece(1));
  EXPECT_EQ(play.PieceAt({0, 3}), nullptr);
  EXPECT_EQ(Playthrough::CellOf(*play.Piece(0)), (Vec2i{1, 0}));
  EXPECT_FALSE(play.Won());
}

TEST(Playthrough, AMoveThatNamesNoPieceOnItsFirstCellIsRefusedWithoutTouchingTheBoard) {
  Log::SetEcho(false);
  Playthrough play(TwoPieces().Text());
  struct Case {
    const char* name;
    Move move;
  };
  const Case cases[] = {
      {"empty path", {0, {}}},
      {"index past the list", {5, {{1, 0}, {1, 1}}}},
      {"piece elsewhere", {0, {{0, 0}, {0, 1}}}},
      {"empty cell", {-1, {{0, 3}, {0, 2}}}},
  };
  for (const Case& c : cases) {
    const MoveResult r = play.Play(c.move);
    EXPECT_EQ(r.outcome, MoveOutcome::NoPiece) << c.name;
    EXPECT_FALSE(r.why.empty()) << c.name;
    EXPECT_EQ(r.frames, 0) << c.name;
  }
  EXPECT_FALSE(play.Map().bPlay);
}

}  // namespace
}  // namespace sg::play
