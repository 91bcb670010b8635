// Ice, locks and ropes on pieces in the rules model, on small boards solved through level files:
// every departure melts ice, departing keys open locks, departing scissors cut ropes of their
// colour, and a piece with anything left on it cannot be picked up.

#include <ostream>
#include <gtest/gtest.h>

#include "PuzzleFixture.h"

namespace sg::levels::test {
namespace {

// How many departures come before the red piece's in the solution, or -1 when unsolved.
int RedLeavesAt(const LevelSketch& s, bool greedy) {
  const SolveResult r = Solve(Read(s), {}, greedy);
  if (r.status != SolveStatus::Solved) return -1;
  for (std::size_t i = 0; i < r.moves.size(); ++i)
    if (r.moves[i].piece == 0 && r.moves[i].door >= 0) return static_cast<int>(i);
  return -1;
}

struct HazardCase {
  const char* name;
  void (*set)(LevelSketch&);
  int departuresBeforeRed;  // at least; -1: unsolvable
};
void PrintTo(const HazardCase& c, std::ostream* out) { *out << c.name; }

class Hazards : public ::testing::TestWithParam<HazardCase> {};

INSTANTIATE_TEST_SUITE_P(
    Rules, Hazards,
    ::testing::Values(
        HazardCase{"IceThreeMeltsAfterThreeDepartures", [](LevelSketch& s) { s.pieces[0].freeze = 3; }, 3},
        HazardCase{"IceOneMeltsAfterOneDeparture", [](LevelSketch& s) { s.pieces[0].freeze = 1; }, 1},
        HazardCase{"IceFourNeverMeltsWithThreeOthers", [](LevelSketch& s) { s.pieces[0].freeze = 4; }, -1},
        HazardCase{"LockTwoNeedsTwoKeys",
                   [](LevelSketch& s) {
                     s.pieces[0].lock = 2;
                     s.pieces[2].key = true;
                     s.pieces[3].key = true;
                   },
                   3},
        HazardCase{"LockTwoWithOneKeyStaysShut",
                   [](LevelSketch& s) {
                     s.pieces[0].lock = 2;
                     s.pieces[3].key = true;
                   },
                   -1},
        HazardCase{"RopesOfTwoColoursNeedBothScissors",
                   [](LevelSketch& s) {
                     s.pieces[0].ropes = {2, 5};
                     s.pieces[1].scissors = 5;
                     s.pieces[3].scissors = 2;
                   },
                   3},
        HazardCase{"ScissorsOfAnotherColourCutNothing",
                   [](LevelSketch& s) {
                     s.pieces[0].ropes = {2};
                     s.pieces[1].scissors = 3;
                   },
                   -1},
        HazardCase{"AKeyWithScissorsOnlyOpensLocks",
                   [](LevelSketch& s) {
                     s.pieces[0].ropes = {2};
                     s.pieces[1].key = true;
                     s.pieces[1].scissors = 2;
                   },
                   -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(Hazards, HoldTheRedPieceUntilTheirCountIsDone) {
  LevelSketch s = FourColumns();
  GetParam().set(s);
  for (bool greedy : {true, false}) {
    const int before = RedLeavesAt(s, greedy);
    if (GetParam().departuresBeforeRed < 0) {
      EXPECT_EQ(before, -1) << "greedy " << greedy;
    } else {
      EXPECT_GE(before, GetParam().departuresBeforeRed) << "greedy " << greedy;
    }
  }
  // Without the hazard the red piece is free at once.
  EXPECT_EQ(RedLeavesAt(FourColumns(), true), 0);
}

// A key that must leave before the locked piece, and is itself held in a corridor under a grey
// block: the drag that frees the key is the one repositioning drag.
TEST(Hazards, TheKeyLeavesBeforeTheLockedPiece) {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.holes = {{1, 0}, {1, 1}};
  s.doors = {{kUp, 0, 1, 1, false}, {kUp, 2, 1, 2, false}};
  s.pieces = {Piece(1, 1, {0, 0}), Piece(1, 2, {2, 0}), Piece(1, kGrey, {2, 1})};
  s.pieces[0].lock = 1;
  s.pieces[1].key = true;
  const SolveResult r = Solve(Read(s));
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.repositions, 1);
  ASSERT_EQ(r.moves.size(), 3u);
  EXPECT_EQ(r.moves[0].piece, 2);
  EXPECT_EQ(r.moves[1].piece, 1);
  EXPECT_EQ(r.moves[2].piece, 0);
}

TEST(Hazards, OutOfRangeCountsAreRefusedWithTheField) {
  const struct {
    void (*set)(CTreeData&);
    const char* reason;
  } cases[] = {
      {[](CTreeData& t) { t.Freeze = -1; }, "cannot be negative"},
      {[](CTreeData& t) { t.Boom = -5; }, "cannot be negative"},
      {[](CTreeData& t) { t.eRope = {0}; }, "rope colours must be 1..13"},
      {[](CTreeData& t) { t.eRope = {99}; }, "rope colours must be 1..13"},
      {[](CTreeData& t) { t.Scissors = 14; }, "scissors colour"},
  };
  for (const auto& c : cases) {
    LevelConfig level = ToLevelConfig(FourColumns());
    c.set(level.shapeDatas[0]);
    std::string error;
    EXPECT_FALSE(Puzzle::FromLevel(level, error));
    EXPECT_NE(error.find("shapeDatas[0]"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// Ice is counted in bytes, sound only while no level has the departures to melt 127 steps; a
// board of at most 128 cells never has more pieces than that. A full 11 x 11 board reads, and
// one cell column more is refused.
TEST(Hazards, BoardsOfMoreThan128CellsAreRefusedAndAFullOneReads) {
  for (int width : {11, 12}) {
    LevelSketch s;
    s.width = width;
    s.height = 11;
    s.doors = {{kUp, 0, 1, 1, false}};
    for (int i = 0; i < width * 11; ++i) s.pieces.push_back(Piece(1, i == 0 ? 1 : kGrey, {i % width, i / width}));
    s.pieces[0].freeze = 100;
    std::string error;
    EXPECT_EQ(PuzzleFromText(LevelJson(ToLevelConfig(s)), error).has_value(), width == 11) << width << ": " << error;
    if (width == 12) {
      EXPECT_NE(error.find("more than 128 cells"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace sg::levels::test
