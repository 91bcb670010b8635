// The solver on hand-made puzzles, in both search modes: departures taken as soon as possible,
// and departures as ordinary branches (exhaustive); the two must agree.

#include <algorithm>
#include <atomic>
#include <ostream>
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "SolutionFormat.h"
#include "data/WallType.h"

namespace sg::levels::test {
namespace {

Puzzle ShippedLevel(int n) {
  std::string error;
  auto p = LoadPuzzle(std::string(SLIDEGATE_RESOURCES) + "/Config/level" + std::to_string(n) + ".json", error);
  EXPECT_TRUE(p) << n << ": " << error;
  return std::move(p).value();
}

class SolverModes : public ::testing::TestWithParam<bool> {
 protected:
  SolveResult Run(const Puzzle& p) { return Solve(p, {}, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Search, SolverModes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Greedy" : "Exhaustive"; });

TEST_P(SolverModes, NeedsARepositioningMoveFirst) {
  const Puzzle p = Read(Corridor());
  const SolveResult r = Run(p);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.repositions, 1);
  ASSERT_EQ(r.moves.size(), 2u);
  EXPECT_EQ(r.moves[0].door, -1);
  const SolutionMove& last = r.moves.back();
  EXPECT_EQ(last.piece, 0);
  EXPECT_EQ(last.path.front(), (Vec2i{0, 0}));
  EXPECT_EQ(last.path.back(), (Vec2i{0, 2}));
  ASSERT_GE(last.door, 0);
  EXPECT_EQ(p.Doors()[last.door].side, kUp);
  // Whatever moved aside, it left the door column free.
  EXPECT_NE(r.moves[0].path.back().x, 0);
}

TEST_P(SolverModes, ProvesAnUnwinnableLevel) {
  // The L piece (shape 8) under a three-cell top door: its arm would sweep through the grey
  // block on the top row, and the block can only ever stand on the top row.
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kUp, 0, 3, 1, false}};
  s.pieces = {Piece(8, 1, {0, 1}), Piece(1, kGrey, {1, 2})};
  const SolveResult r = Run(Read(s));
  EXPECT_EQ(r.status, SolveStatus::Unsolvable);
  EXPECT_TRUE(r.moves.empty());
}

TEST_P(SolverModes, OnlyGreyBlocksLeftIsAWin) {
  LevelSketch s = Corridor();
  s.pieces = {Piece(1, kGrey, {0, 0}), Piece(4, kGrey, {1, 1})};
  // The game tests the win when a piece leaves: grey blocks alone never win, so no such level.
  std::string error;
  EXPECT_FALSE(PuzzleFromText(LevelJson(ToLevelConfig(s)), error));
  EXPECT_NE(error.find("no coloured piece"), std::string::npos) << error;
  // The grey blocks stay: the coloured piece leaves and nothing else has to.
  s.pieces.push_back(Piece(1, 1, {2, 2}));
  const SolveResult r = Run(Read(s));
  ASSERT_EQ(r.status, SolveStatus::Solved);
  for (const SolutionMove& m : r.moves) {
    if (m.door >= 0) {
      EXPECT_EQ(m.piece, 2);
    }
  }
}

struct FitCase {
  const char* name;
  LevelSketch sketch;
  SolveStatus expected;
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

LevelSketch Open(int width, int height, SketchDoor door, SketchPiece piece) {
  LevelSketch s;
  s.width = width;
  s.height = height;
  s.doors = {door};
  s.pieces = {piece};
  return s;
}

LevelSketch WithTiles(LevelSketch s, int colour) {
  for (int x = 0; x < s.width; ++x) s.tiles.push_back({{x, 1}, colour});
  return s;
}

LevelSketch WithObstacle(LevelSketch s, int obstacleId, Vec2i cell) {
  s.obstacles.push_back({obstacleId, cell});
  return s;
}

class DoorFitCases : public ::testing::TestWithParam<FitCase> {};

// The door is always at the far end of the board from the piece, so it has to travel.
INSTANTIATE_TEST_SUITE_P(
    Rules, DoorFitCases,
    ::testing::Values(
        FitCase{"WideThroughNarrowDoor", Open(3, 4, {kUp, 0, 1, 1, false}, Piece(4, 1, {0, 0})), SolveStatus::Unsolvable},
        FitCase{"WideThroughWideDoor", Open(3, 4, {kUp, 0, 2, 1, false}, Piece(4, 1, {0, 0})), SolveStatus::Solved},
        FitCase{"TallThroughNarrowSideDoor", Open(4, 3, {kRight, 0, 1, 1, false}, Piece(3, 1, {0, 0})), SolveStatus::Unsolvable},
        FitCase{"OtherColour", Open(3, 3, {kDown, 1, 1, 2, false}, Piece(1, 1, {1, 2})), SolveStatus::Unsolvable},
        FitCase{"StarPieceAtPlainDoor", Open(3, 3, {kLeft, 1, 1, 1, false}, Piece(1, 1, {2, 1}, 0, true)), SolveStatus::Unsolvable},
        FitCase{"StarPieceAtStarDoor", Open(3, 3, {kLeft, 1, 1, 1, true}, Piece(1, 1, {2, 1}, 0, true)), SolveStatus::Solved},
        FitCase{"PlainPieceAtStarDoor", Open(3, 3, {kLeft, 1, 1, 1, true}, Piece(1, 1, {2, 1})), SolveStatus::Solved},
        FitCase{"LeftRightPieceToTopDoor", Open(3, 3, {kUp, 1, 1, 1, false}, Piece(1, 1, {1, 0}, 1)), SolveStatus::Unsolvable},
        FitCase{"UpDownPieceToTopDoor", Open(3, 3, {kUp, 1, 1, 1, false}, Piece(1, 1, {1, 0}, 2)), SolveStatus::Solved},
        FitCase{"OtherArrowValueIsFree", Open(3, 3, {kUp, 0, 1, 1, false}, Piece(1, 1, {2, 0}, 3)), SolveStatus::Solved},
        FitCase{"TileOfAnotherColourBars", WithTiles(Open(3, 3, {kUp, 1, 1, 1, false}, Piece(1, 1, {1, 0})), 2),
                SolveStatus::Unsolvable},
        FitCase{"TileOfItsColourLetsThrough", WithTiles(Open(3, 3, {kUp, 1, 1, 1, false}, Piece(1, 1, {1, 0})), 1),
                SolveStatus::Solved},
        // An L (13) wedged under a two-cell top door: its edge is on the door line, but its short
        // arm would slide up through the obstacle.
        FitCase{"LShapeAtItsDoor", Open(2, 3, {kUp, 0, 2, 1, false}, Piece(13, 1, {0, 0})), SolveStatus::Solved},
        FitCase{"LShapeArmSweepsAnObstacle",
                WithObstacle(Open(2, 3, {kUp, 0, 2, 1, false}, Piece(13, 1, {0, 0})), 1, {1, 2}), SolveStatus::Unsolvable},
        // A vertical bar (obstacle 2) closes the middle column but the top row stays open.
        FitCase{"ObstacleToGoRound", WithObstacle(Open(3, 3, {kUp, 2, 1, 1, false}, Piece(1, 1, {0, 0})), 2, {1, 0}),
                SolveStatus::Solved},
        FitCase{"ObstacleWallsOffTheDoor", WithObstacle(Open(3, 3, {kUp, 2, 1, 1, false}, Piece(1, 1, {0, 0})), 4, {1, 0}),
                SolveStatus::Unsolvable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DoorFitCases, Solves) {
  for (bool greedy : {true, false}) {
    EXPECT_EQ(Solve(Read(GetParam().sketch), {}, greedy).status, GetParam().expected) << "greedy " << greedy;
  }
}

TEST(Obstacles, CoverTheirCellsFromTheFloorOfTheirPoint) {
  // A three-cell bar (obstacle 5) across the middle row of a 3 x 3 board: placed from column 0
  // it closes the row and the piece below never reaches its door above; shifted left by one it
  // leaves the right column open.
  const struct {
    const char* x;
    SolveStatus expected;
  } cases[] = {{"0", SolveStatus::Unsolvable},
               {"0.6", SolveStatus::Unsolvable},  // not rounded to column 1
               {"-0.4", SolveStatus::Solved},     // floored to -1, not truncated to 0
               {"1", SolveStatus::Solved}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    LevelConfig level = ToLevelConfig(WithObstacle(Open(3, 3, {kUp, 0, 1, 1, false}, Piece(1, 1, {0, 0})), 5, {0, 1}));
    level.obstacles[0].Point.x = c.x;
    EXPECT_EQ(Solve(Read(level)).status, c.expected);
  }
}

TEST(DoorChoice, TheLaterOfTwoFittingDoorsOnASideIsTaken) {
  // A wide top door over all three columns and, later in the file, a one-cell top door over
  // the middle column: a one-cell piece under the middle column fits both.
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kUp, 0, 3, 1, false}};
  s.pieces = {Piece(1, 1, {1, 0})};
  LevelConfig level = ToLevelConfig(s);
  level.wallDatas.push_back(ExtraDoor(static_cast<int>(WallType::TopDoor), 1, {{1, 2}}));
  const Puzzle p = Read(level);
  const SolveResult r = Solve(p);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  ASSERT_EQ(r.moves.size(), 1u);
  const PuzzleDoor& door = p.Doors()[r.moves[0].door];
  EXPECT_EQ(door.sideIndex, 1);
  EXPECT_EQ(door.wall, static_cast<int>(level.wallDatas.size()) - 1);
  EXPECT_EQ(r.moves[0].path, (std::vector<Vec2i>{{1, 0}, {1, 1}, {1, 2}}));
}

TEST(DoorChoice, OnlyTheLaterDoorWorksWhenTheFirstIsTooNarrow) {
  // Two doors of the piece's colour on the top side: the first spans one cell, too narrow for a
  // two-wide piece; the later one spans two.
  LevelSketch s;
  s.width = 4;
  s.height = 3;
  s.doors = {{kUp, 0, 1, 1, false}, {kUp, 2, 2, 1, false}};
  s.pieces = {Piece(4, 1, {0, 0})};
  const Puzzle p = Read(s);
  const SolveResult r = Solve(p);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  ASSERT_EQ(r.moves.size(), 1u);
  EXPECT_EQ(p.Doors()[r.moves[0].door].sideIndex, 1);
  EXPECT_EQ(r.moves[0].path.back(), (Vec2i{2, 2}));
}

TEST(DoorChoice, TheUpperSideWinsOverALaterSide) {
  // In the top-left corner a piece fits both the left door (first in the file) and the top door.
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kLeft, 2, 1, 1, false}, {kUp, 0, 1, 1, false}};
  s.pieces = {Piece(1, 1, {0, 2})};
  const Puzzle p = Read(s);
  const SolveResult r = Solve(p);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  ASSERT_EQ(r.moves.size(), 1u);
  EXPECT_EQ(r.moves[0].path.size(), 1u);  // a tap: it already stands where a door fits
  EXPECT_EQ(p.Doors()[r.moves[0].door].side, kUp);
}

TEST(Budget, RunningOutIsNotAProof) {
  const Puzzle p = Read(Corridor());
  const SolveResult r = Solve(p, {1, 60.0});
  EXPECT_EQ(r.status, SolveStatus::BudgetExhausted);
  EXPECT_EQ(r.limit, "states");
}

// Budgets of states from one to plenty, with the first moves measured: a search cut short
// names its limit, never calls a win it found the fewest drags unless that is proven, leaves the
// first moves unmeasured, and says so in its answer; the proven floor never passes the truth.
TEST(Budget, ACutShortSearchNamesItsLimitAndWhatItLeftUnmeasured) {
  LevelSketch s = Corridor();
  s.pieces.push_back(Piece(1, 2, {2, 0}));
  s.doors.push_back({kRight, 2, 1, 2, false});
  const Puzzle p = Read(s);
  SolveOptions figures;
  figures.firstMoves = true;
  const SolveResult full = Solve(p, {}, figures);
  ASSERT_EQ(full.status, SolveStatus::Solved);
  ASSERT_TRUE(full.minimal && full.first.measured && full.limit.empty());
  // A flag raised before the start stops the first moves at once (the answer, on a board this
  // small, is found before the search first looks at the flag).
  const std::atomic<bool> stop{true};
  bool cutShortWin = false;
  for (std::size_t states = 0; states <= 4 * full.states + 16; ++states) {
    SCOPED_TRACE(states);
    const SolveResult r =
        states == 0 ? Solve(p, {full.states, 60.0, std::size_t{1} << 30, &stop}, figures) : Solve(p, {states, 60.0}, figures);
    const bool cut = !r.limit.empty();
    EXPECT_EQ(cut, !(r.first.measured && r.status == SolveStatus::Solved && r.minimal));
    EXPECT_LE(r.atLeast, full.repositions);
    if (r.status == SolveStatus::Solved) {
      EXPECT_GE(r.repositions, full.repositions);
      if (r.minimal) {
        EXPECT_EQ(r.repositions, full.repositions);
      }
      cutShortWin = cutShortWin || cut;
    }
    LevelFigures f;
    f.solution = r;
    const auto json = SolutionJson(p, r);
    EXPECT_EQ(json.contains("limit"), cut);
    if (r.status == SolveStatus::Solved) {
      EXPECT_EQ(json["minimal"], r.minimal);
      const auto missing = FiguresJson(f)["notMeasured"];
      EXPECT_EQ(std::find(missing.begin(), missing.end(), "first moves") != missing.end(), !r.first.measured);
      EXPECT_EQ(std::find(missing.begin(), missing.end(), "depth") != missing.end(), !r.minimal);
    }
  }
  EXPECT_TRUE(cutShortWin) << "no budget stopped the search between its first win and its last first move";
}

// 8 x 6: the red piece in the bottom-left corner, its door above the top-right corner, behind two
// walls of grey blocks across the board; every grey block can go almost anywhere, so the
// search's tables grow well past a few kilobytes before the two drags are found.
LevelSketch WalledIn() {
  LevelSketch s;
  s.width = 8;
  s.height = 6;
  s.doors = {{kUp, 7, 1, 1, false}};
  s.pieces = {Piece(1, 1, {0, 0})};
  for (int y : {2, 4})
    for (int x = 0; x < 8; ++x) s.pieces.push_back(Piece(1, kGrey, {x, y}));
  return s;
}

TEST(Budget, TheMemoryCapEndsTheSearchBeforeItsTablesPassIt) {
  const Puzzle p = Read(WalledIn());
  SolveBudget budget;
  budget.maxBytes = 64 * 1024;
  const SolveResult r = Solve(p, budget);
  EXPECT_EQ(r.status, SolveStatus::BudgetExhausted);
  EXPECT_EQ(r.limit, "memory");
  EXPECT_LE(r.bytes, budget.maxBytes);
  EXPECT_GT(r.states, 0u);
  EXPECT_EQ(Solve(p).status, SolveStatus::Solved);
}

// The lower bound and the canonical order of look-alike pieces only change how much is searched:
// the fewest repositioning drags stay the same as with a search by depth alone, and with
// departures as branches.
TEST(SearchOrder, TheBoundedSearchFindsAsFewDragsAsTheSearchByDepth) {
  for (int level : {10, 14, 22, 24, 31}) {
    SCOPED_TRACE(level);
    const Puzzle p = ShippedLevel(level);
    SolveOptions byDepth;
    byDepth.lowerBound = false;
    const SolveResult bounded = Solve(p, {});
    const SolveResult plain = Solve(p, {}, byDepth);
    ASSERT_EQ(bounded.status, SolveStatus::Solved);
    ASSERT_EQ(plain.status, SolveStatus::Solved);
    EXPECT_EQ(bounded.repositions, plain.repositions);
  }
}

// A one-cell corridor with two side pockets: the red piece at the bottom, its door above, two
// grey blocks stacked over it. Each block alone already shuts every way out, so the search
// starts from a bound of two, and two drags are indeed needed (the upper block into a pocket
// first).
TEST(SearchOrder, GreyBlocksInEveryWayOutAreEachDraggedOnce) {
  LevelSketch s;
  s.width = 2;
  s.height = 4;
  s.holes = {{1, 0}, {1, 3}};
  s.doors = {{kUp, 0, 1, 1, false}};
  s.pieces = {Piece(1, 1, {0, 0}), Piece(1, kGrey, {0, 1}), Piece(1, kGrey, {0, 2})};
  const Puzzle p = Read(s);
  SolveOptions byDepth;
  byDepth.lowerBound = false;
  for (const SolveOptions& o : {SolveOptions{}, byDepth, SolveOptions{false, false, true}}) {
    const SolveResult r = Solve(p, {}, o);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_EQ(r.repositions, 2);
    ASSERT_EQ(r.moves.size(), 3u);
    EXPECT_EQ(r.moves[0].piece, 2);
    EXPECT_EQ(r.moves[0].path.back().x, 1);
  }
}

}  // namespace
}  // namespace sg::levels::test
