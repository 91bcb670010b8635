// The design guide's figures of a level: the share of first moves that begin a minimal
// solution, the tempting wrong move, the grey key move, and which mechanics matter.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "LevelFigures.h"
#include "PuzzleFixture.h"
#include "data/WallType.h"

namespace sg::levels::test {
namespace {

LevelFigures Measure(const LevelSketch& s) {
  const LevelConfig level = ToLevelConfig(s);
  return MeasureLevel(level, Read(level), {});
}

// In Corridor() eight first drags exist (the block to three cells, the bar down, up, or up and
// left, the red piece right by one or two); only the block's two drags off the left column work.
TEST(Figures, CountTheFirstMovesThatBeginAMinimalSolution) {
  const LevelFigures f = Measure(Corridor());
  ASSERT_EQ(f.solution.status, SolveStatus::Solved);
  ASSERT_TRUE(f.solution.first.measured);
  EXPECT_EQ(f.solution.first.firstMoves, 8);
  EXPECT_EQ(f.solution.first.working, 2);
  EXPECT_FALSE(f.solution.first.temptingWrongMove);
  EXPECT_TRUE(f.greyKeyMove);
  EXPECT_TRUE(f.mechanics.empty());
}

TEST(Figures, AMechanicMattersWhenTakingItOutChangesTheFewestDrags) {
  // The red piece may only move up and down: the grey block over it must go. Without the arrow
  // it walks round the block and leaves with no drag at all.
  LevelSketch arrow;
  arrow.width = 3;
  arrow.height = 3;
  arrow.doors = {{kUp, 0, 1, 1, false}};
  arrow.pieces = {Piece(1, 1, {0, 0}, 2), Piece(1, kGrey, {0, 1})};
  const LevelFigures f = Measure(arrow);
  ASSERT_EQ(f.solution.status, SolveStatus::Solved);
  EXPECT_EQ(f.solution.repositions, 1);
  ASSERT_EQ(f.mechanics.size(), 1u);
  EXPECT_EQ(f.mechanics[0].name, "arrows");
  EXPECT_TRUE(f.mechanics[0].matters);
  EXPECT_TRUE(f.mechanics[0].addsDepth);
  EXPECT_EQ(f.mechanics[0].without, "solved in 0");
  ASSERT_NE(f.Headline(), nullptr);
  EXPECT_EQ(f.Headline()->name, "arrows");

  // A floor tile of the red colour where nothing else would go changes nothing.
  LevelSketch tile = Corridor();
  tile.tiles = {{{2, 0}, 1}};
  const LevelFigures t = Measure(tile);
  ASSERT_EQ(t.mechanics.size(), 1u);
  EXPECT_EQ(t.mechanics[0].name, "floor tiles");
  EXPECT_FALSE(t.mechanics[0].matters);
}

// Corridor() with a blue piece beside the red one that leaves by a door of its own on the right:
// blue can go at once, then the grey block is moved and red leaves up. With a bomb on red that
// allows two drags, blue must wait: the block first, red, then blue.
LevelSketch CorridorWithAFreePiece(int redBoom) {
  LevelSketch s = Corridor();
  s.doors.push_back({kRight, 0, 1, 2, false});
  s.pieces.push_back(Piece(1, 2, {1, 0}));
  s.pieces[0].boom = redBoom;
  return s;
}

TEST(Figures, DepthCountsEveryRepositionColouredDepthOnlyTheColouredPiecesAndOpeningDeparturesWhatGoesAtOnce) {
  const LevelFigures f = Measure(CorridorWithAFreePiece(0));
  ASSERT_EQ(f.solution.status, SolveStatus::Solved);
  EXPECT_EQ(f.depth, 1);
  EXPECT_EQ(f.colouredDepth, 0) << "the only reposition is the grey block's";
  EXPECT_EQ(f.openingDepartures, 1);
  EXPECT_EQ(f.play.moves.size(), 3u);
  EXPECT_TRUE(f.headline.empty());
  EXPECT_TRUE(f.bombs.empty());
}

TEST(Figures, ABombBindsOnlyWhenLeavingItsPieceToTheEndLoses) {
  const LevelFigures tight = Measure(CorridorWithAFreePiece(2 * kSecondsPerMove));
  ASSERT_EQ(tight.solution.status, SolveStatus::Solved);
  EXPECT_EQ(tight.depth, 1);
  EXPECT_EQ(tight.openingDepartures, 1) << "blue could go at once; the bomb makes that a mistake";
  ASSERT_EQ(tight.bombs.size(), 1u);
  EXPECT_EQ(tight.bombs[0].drags, 2);
  EXPECT_EQ(tight.bombs[0].leavesAt, 2);
  EXPECT_TRUE(Binds(tight.bombs[0], tight.play));
  ASSERT_NE(tight.Headline(), nullptr);
  EXPECT_EQ(tight.Headline()->name, "bombs");
  EXPECT_TRUE(tight.Headline()->matters) << "blue first, the answer without the bomb, sets it off";
  EXPECT_FALSE(tight.Headline()->addsDepth) << "one reposition either way";

  // Three drags allowed where three win: no order of play sets it off.
  const LevelFigures loose = Measure(CorridorWithAFreePiece(3 * kSecondsPerMove));
  ASSERT_EQ(loose.bombs.size(), 1u);
  EXPECT_FALSE(Binds(loose.bombs[0], loose.play));
}

TEST(Figures, EachDoorRuleAndTheBombComeOutOneByOne) {
  LevelSketch s;
  s.width = 4;
  s.height = 4;
  s.doors = {{kUp, 0, 1, 1, false}, {kUp, 2, 1, 2, false}, {kRight, 1, 1, 3, false}, {kDown, 2, 1, 4, false}};
  s.doors[0].mechanical = true;
  s.doors[1].freeze = 1;
  s.doors[2].lock = 2;
  s.pieces = {Piece(1, 1, {0, 1}), Piece(1, 2, {2, 1}), Piece(1, 3, {1, 1}), Piece(1, 4, {2, 2})};
  s.pieces[3].boom = 30;
  LevelConfig level = ToLevelConfig(s);
  // A lock written on the mechanical door is nothing the board shows; made plain, the door
  // must not gain it.
  for (CWallData& w : level.wallDatas)
    if (IsMechanicalDoor(w.WallType)) w.bLock = 1;
  const std::vector<std::string> all{"bombs", "mechanical doors", "door ice", "door locks"};
  ASSERT_EQ(MechanicsOf(level), all);
  for (const std::string& name : all) {
    const LevelConfig without = Without(level, name);
    std::vector<std::string> rest = all;
    rest.erase(std::find(rest.begin(), rest.end(), name));
    EXPECT_EQ(MechanicsOf(without), rest) << name;
    std::string error;
    const auto p = Puzzle::FromLevel(without, error);
    ASSERT_TRUE(p) << name << ": " << error;
    const auto locks = std::count_if(p->Doors().begin(), p->Doors().end(), [](const PuzzleDoor& d) { return d.lock > 0; });
    EXPECT_EQ(locks, name == "door locks" ? 0 : 1) << name;
  }
}


// Each case: a level, one of its mechanics, and whether taking that mechanic out changes the
// minimal solutions. The first ones keep the fewest drags and the pieces free to leave before
// the first drag, so only replaying the answer found without the mechanic tells.
struct MattersCase {
  const char* name;
  LevelSketch level;
  std::string mechanic;
  bool matters;
};

void PrintTo(const MattersCase& c, std::ostream* out) { *out << c.name; }

LevelSketch WithIce(int piece) {
  LevelSketch s = FourColumns();
  s.pieces[piece].freeze = 1;
  return s;
}

LevelSketch WithBomb(int piece, int seconds) {
  LevelSketch s = FourColumns();
  s.pieces[piece].boom = seconds;
  return s;
}

LevelSketch WithLock() {
  LevelSketch s = FourColumns();
  s.pieces[0].lock = 1;
  s.pieces[3].key = true;
  return s;
}

// The red carrier leaves by the top door from the top cell and frees a blue child there. On a
// 1 x 3 board the child then leaves by the right-hand door without a repositioning drag; on a
// 2 x 3 board a grey block stands where the child would leave, and has to be moved first.
LevelSketch Carrier(bool blocked) {
  LevelSketch s;
  s.width = blocked ? 2 : 1;
  s.height = 3;
  s.doors = {{kUp, 0, 1, 1, false}, {kRight, 0, 1, 2, false}};
  s.pieces = {Piece(1, 1, {0, 1})};
  s.pieces[0].embedded = 1;
  s.pieces[0].children = {Piece(1, 2, {0, 0})};
  if (blocked) s.pieces.push_back(Piece(1, kGrey, {1, 0}));
  return s;
}

// Corridor() with a bomb that allows two moves on the red piece and a blue piece free to leave by
// a door of its own on the right. Drag the block, the red piece leaves, then the blue one: blue
// must not go first. Ice on the blue piece keeps it from doing so, but a player would wait
// anyway, so the ice is idle.
LevelSketch BombUnderABlock(bool iceOnTheFreePiece) {
  LevelSketch s = Corridor();
  s.doors.push_back({kRight, 0, 1, 2, false});
  s.pieces.push_back(Piece(1, 2, {2, 0}));
  s.pieces[0].boom = 2 * kSecondsPerMove;
  s.pieces[3].freeze = iceOnTheFreePiece ? 1 : 0;
  return s;
}

class MechanicMatters : public ::testing::TestWithParam<MattersCase> {};

TEST_P(MechanicMatters, OnlyWhenTakingItOutChangesTheMinimalSolution) {
  const MattersCase& c = GetParam();
  const LevelFigures f = Measure(c.level);
  ASSERT_EQ(f.solution.status, SolveStatus::Solved);
  const auto m = std::find_if(f.mechanics.begin(), f.mechanics.end(), [&](const MechanicFigure& x) { return x.name == c.mechanic; });
  ASSERT_NE(m, f.mechanics.end());
  EXPECT_EQ(m->matters, c.matters) << m->without;
  EXPECT_NE(m->without, "not measured");
}

INSTANTIATE_TEST_SUITE_P(
    Figures, MechanicMatters,
    ::testing::Values(
        // Without it the first piece would leave first; here it waits for a departure.
        MattersCase{"IceOnTheFirstPieceToLeave", WithIce(0), "ice", true},
        MattersCase{"LockOnTheFirstPieceToLeave", WithLock(), "locks and keys", true},
        // One move allowed: the bomb's piece must go before the three others.
        MattersCase{"BombThatAllowsOneMove", WithBomb(3, kSecondsPerMove), "bombs", true},
        // Five moves allowed where four win: no order of departures sets it off.
        MattersCase{"BombWithTimeToSpare", WithBomb(3, 5 * kSecondsPerMove), "bombs", false},
        MattersCase{"ChildThatLeavesWhereItIsFreed", Carrier(false), "embedded pieces", false},
        MattersCase{"ChildThatWaitsForAGreyBlock", Carrier(true), "embedded pieces", true},
        // Without the ice, a search that lets every piece leave at once loses the bomb; the
        // player who waits does not.
        MattersCase{"IceThatOnlyStopsAnEarlyDeparture", BombUnderABlock(true), "ice", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::levels::test
