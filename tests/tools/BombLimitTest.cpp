// Bombs in the solver: a bomb of B seconds allows B / kSecondsPerMove moves from the first touch
// until its piece has left or the level is won. Within that the solver proves a win; past it the
// answer is never "unsolvable" unless the level cannot be won even without the bomb.

#include <gtest/gtest.h>

#include "PuzzleFixture.h"

namespace sg::levels::test {
namespace {

// The four columns with ice 2 on the red piece (piece 0): it can leave only as the third move.
LevelSketch IcedRed(int boom) {
  LevelSketch s = FourColumns();
  s.pieces[0].freeze = 2;
  s.pieces[0].boom = boom;
  return s;
}

int MoveOf(const SolveResult& r, int piece) {
  for (std::size_t i = 0; i < r.moves.size(); ++i)
    if (r.moves[i].piece == piece && r.moves[i].door >= 0) return static_cast<int>(i) + 1;
  return -1;
}

TEST(Bombs, AreALimitOnTheMovesBeforeTheirPieceLeaves) {
  for (bool greedy : {true, false}) {
    const SolveResult enough = Solve(Read(IcedRed(3 * kSecondsPerMove)), {}, greedy);
    ASSERT_EQ(enough.status, SolveStatus::Solved) << "greedy " << greedy;
    EXPECT_EQ(MoveOf(enough, 0), 3) << "greedy " << greedy;

    const SolveResult tooShort = Solve(Read(IcedRed(3 * kSecondsPerMove - 1)), {}, greedy);
    EXPECT_EQ(tooShort.status, SolveStatus::BudgetExhausted) << "greedy " << greedy;
    EXPECT_EQ(tooShort.limit, "bombs") << "not a proof either way: a faster player might make it";
  }
}

TEST(Bombs, TheBombPieceGoesFirstWhenItsTimeIsShort) {
  LevelSketch s = IcedRed(kSecondsPerMove);
  s.pieces[0].freeze = 0;
  s.pieces[3].boom = 2 * kSecondsPerMove;
  for (bool greedy : {true, false}) {
    const SolveResult r = Solve(Read(s), {}, greedy);
    ASSERT_EQ(r.status, SolveStatus::Solved) << "greedy " << greedy;
    EXPECT_EQ(MoveOf(r, 0), 1) << "greedy " << greedy;
    EXPECT_LE(MoveOf(r, 3), 2) << "greedy " << greedy;
  }
}

TEST(Bombs, AFreePieceIsPutOffWhenLeavingAtOnceWouldCostTheBombsTime) {
  // 3 x 2: the red bomb piece under its door behind a grey block, the blue piece free to go up
  // its own column. Blue leaving first spends the second move; the block first, then red, wins.
  LevelSketch s;
  s.width = 3;
  s.height = 2;
  s.doors = {{kUp, 0, 1, 1, false}, {kUp, 2, 1, 2, false}};
  s.pieces = {Piece(1, 1, {0, 0}), Piece(1, kGrey, {0, 1}), Piece(1, 2, {2, 0})};
  s.pieces[0].boom = 2 * kSecondsPerMove;
  const SolveResult r = Solve(Read(s));
  ASSERT_EQ(r.status, SolveStatus::Solved) << "not \"budget exhausted\": the game wins it";
  EXPECT_EQ(r.repositions, 1);
  EXPECT_EQ(MoveOf(r, 0), 2);
  EXPECT_EQ(MoveOf(r, 2), 3);
}

TEST(Bombs, OnAGreyBlockTheWinMustComeInTime) {
  LevelSketch s = IcedRed(0);
  s.pieces[0].freeze = 0;
  s.width = 5;  // the grey block stands in a column of its own
  s.pieces.push_back(Piece(1, kGrey, {4, 0}));
  s.pieces.back().boom = 4 * kSecondsPerMove;
  EXPECT_EQ(Solve(Read(s)).status, SolveStatus::Solved) << "four pieces, four moves";
  s.pieces.back().boom = 4 * kSecondsPerMove - 1;
  EXPECT_EQ(Solve(Read(s)).status, SolveStatus::BudgetExhausted);
}

TEST(Bombs, ALevelUnwinnableWithoutItsBombIsProvenUnsolvable) {
  LevelSketch s = IcedRed(kSecondsPerMove);
  s.pieces[0].freeze = 4;  // three other pieces: the ice never melts
  EXPECT_EQ(Solve(Read(s)).status, SolveStatus::Unsolvable);
}

TEST(Bombs, LookAlikePiecesWithAndWithoutABombAreNotSwapped) {
  // Two red one-cell pieces, only the second with a bomb of one move; the red door takes either.
  LevelSketch s;
  s.width = 3;
  s.height = 2;
  s.doors = {{kUp, 0, 1, 1, false}};
  s.pieces = {Piece(1, 1, {1, 1}), Piece(1, 1, {2, 1})};
  s.pieces[1].boom = kSecondsPerMove;
  const SolveResult r = Solve(Read(s));
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.moves.front().piece, 1);
}

}  // namespace
}  // namespace sg::levels::test
