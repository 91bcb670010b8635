// The bound of every pair of pieces never asks for more drags than a level needs: held against
// the exact fewest drags (a search by depth alone) on a table of small random boards with grey
// blocks, arrows, floor tiles and obstacles; the search it orders finds the same depth and the
// same first-move figures; and on a tunnel of coloured blockers it counts every blocker.

#include <gtest/gtest.h>

#include "BitReach.h"
#include "PairBound.h"
#include "PuzzleFixture.h"
#include "Rng.h"

namespace sg::levels::test {
namespace {

struct Bounded {
  int bound = 0;
  SolveResult exact;
};

// The bound at the start, and the level solved by depth alone or, with `pairs`, ordered by it.
Bounded Measure(const Puzzle& p, bool pairs = false) {
  const RuleSet rules = RuleSet::For(p);
  const DoorFit fit(p, rules);
  const BitReach bits(p, rules, fit);
  const PairBound bound(p, bits, std::size_t{1} << 28);
  SolveOptions options;
  options.lowerBound = pairs;
  options.pairBound = pairs;
  return {bound.Bound(rules.InitialState(p)), Solve(p, {2'000'000, 60.0}, options)};
}

// A crowded board: a door for each colour, small pieces on free cells, a grey block in three.
LevelSketch RandomBoard(Rng& rng) {
  LevelSketch s;
  s.width = rng.Between(3, 5);
  s.height = rng.Between(3, 5);
  const int colours = rng.Between(1, 3);
  for (int colour = 1; colour <= colours; ++colour) {
    SketchDoor door;
    door.side = rng.Between(kUp, kRight);
    const int along = door.side <= kDown ? s.width : s.height;
    door.first = rng.Between(0, along - 1);
    door.length = rng.Between(1, std::min(2, along - door.first));
    door.colour = colour;
    s.doors.push_back(door);
  }
  std::vector<std::vector<char>> taken(static_cast<std::size_t>(s.width), std::vector<char>(static_cast<std::size_t>(s.height), 0));
  auto free = [&](Vec2i c) { return c.x >= 0 && c.y >= 0 && c.x < s.width && c.y < s.height && !taken[c.x][c.y]; };
  const std::vector<int> shapes{1, 1, 1, 3, 4};
  const int pieces = rng.Between(3, 6);
  for (int i = 0; i < pieces; ++i) {
    const int shape = rng.Pick(shapes);
    const Vec2i at{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)};
    const Vec2i other = shape == 3 ? Vec2i{at.x, at.y + 1} : shape == 4 ? Vec2i{at.x + 1, at.y} : at;
    if (!free(at) || !free(other)) continue;
    taken[at.x][at.y] = taken[other.x][other.y] = 1;
    SketchPiece piece = Piece(shape, rng.Chance(35) ? kGrey : rng.Between(1, colours), at);
    if (rng.Chance(15)) piece.arrow = rng.Between(1, 2);
    s.pieces.push_back(piece);
  }
  if (rng.Chance(15)) s.tiles.push_back({{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)}, rng.Between(1, colours)});
  if (rng.Chance(15)) {
    const Vec2i at{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)};
    if (free(at)) s.obstacles.push_back({1, at});
  }
  return s;
}

TEST(PairBound, NeverPassesTheFewestDragsOnSmallBoardsAndLeavesTheAnswersAsTheyAre) {
  Rng rng(25);
  int boards = 0, deep = 0, counted = 0, lost = 0;
  for (int attempt = 0; attempt < 40000 && deep < 200; ++attempt) {
    std::string error;
    const std::string text = LevelJson(ToLevelConfig(RandomBoard(rng)));
    const auto p = PuzzleFromText(text, error);
    if (!p) continue;
    const Bounded b = Measure(*p);
    if (b.exact.status == SolveStatus::BudgetExhausted) continue;
    ++boards;
    SCOPED_TRACE(text);
    if (b.exact.status == SolveStatus::Solved) {
      EXPECT_LE(b.bound, b.exact.repositions) << "board " << attempt;
      counted += b.bound > 0 ? 1 : 0;
      deep += b.exact.repositions > 0 ? 1 : 0;
    } else {
      lost += b.bound == PairBound::kLost ? 1 : 0;
    }
    // Ordered by the bound, the search proves the same depth and measures the same first moves.
    SolveOptions grey, pairs;
    grey.firstMoves = pairs.firstMoves = true;
    pairs.pairBound = true;
    const SolveResult g = Solve(*p, {}, grey), q = Solve(*p, {}, pairs);
    ASSERT_EQ(g.status, b.exact.status) << "board " << attempt;
    ASSERT_EQ(q.status, b.exact.status) << "board " << attempt;
    if (b.exact.status != SolveStatus::Solved) continue;
    EXPECT_EQ(q.repositions, b.exact.repositions) << "board " << attempt;
    EXPECT_EQ(q.first.firstMoves, g.first.firstMoves) << "board " << attempt;
    EXPECT_EQ(q.first.working, g.first.working) << "board " << attempt;
    EXPECT_EQ(q.first.temptingWrongMove, g.first.temptingWrongMove) << "board " << attempt;
  }
  // Not a bound of zero everywhere: it asks for drags on many of the boards that need them, and
  // proves some lost.
  EXPECT_EQ(deep, 200);
  EXPECT_GE(counted, deep / 2) << boards << " boards, " << deep << " need a drag";
  EXPECT_GE(lost, 100) << boards << " boards";
}

// Six one-cell blue blockers in a one-wide tunnel over the red piece; the only blue door lies
// under red at the tunnel's foot, red's door at the far corner of the room above. Each blocker
// has to go up into the room before red can leave, and none can leave before it: six drags.
LevelSketch Tunnel(int greys) {
  LevelSketch s;
  s.width = 9;
  s.height = 12;
  for (int x = 0; x < s.width; ++x)
    for (int y = 0; y < 7; ++y)
      if (x != 4) s.holes.push_back({x, y});
  s.doors = {{kUp, 8, 1, 1, false}, {kDown, 4, 1, 2, false}};
  s.pieces = {Piece(1, 1, {4, 0})};
  for (int y = 1; y <= 6; ++y) s.pieces.push_back(Piece(1, y <= greys ? kGrey : 2, {4, y}));
  return s;
}

TEST(PairBound, CountsEveryBlockerOfATunnelGreyOrColoured) {
  for (int greys : {0, 3, 6}) {
    SCOPED_TRACE(greys);
    const Puzzle p = Read(Tunnel(greys));
    const RuleSet rules = RuleSet::For(p);
    const DoorFit fit(p, rules);
    const BitReach bits(p, rules, fit);
    EXPECT_EQ(PairBound(p, bits, std::size_t{1} << 28).Bound(rules.InitialState(p)), 6);
  }
  // Six drags it is: with grey blocks the grey blocks' own bound proves it at once.
  const SolveResult r = Solve(Read(Tunnel(6)));
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.repositions, 6);
}

// Two tunnels of five coloured blockers, each over its own piece (ten drags). The bound is ten at
// the start and on every good drag, so it cannot tell the dive where to put the blockers: three
// of them round the top of a tunnel wall its piece in, which only a third piece shows. Within
// the level checks' budget the search has to find the ten drags, and prove them the fewest.
TEST(PairBound, OrdersTheSearchSoThatBlockersDoNotWallInThePieceTheyFree) {
  LevelSketch s;
  s.width = 9;
  s.height = 12;
  for (int x = 0; x < s.width; ++x)
    for (int y = 0; y < 6; ++y)
      if (x != 1 && x != 7) s.holes.push_back({x, y});
  s.doors = {{kUp, 0, 1, 1, false}, {kUp, 8, 1, 3, false}, {kDown, 1, 1, 2, false}, {kDown, 7, 1, 4, false}};
  s.pieces = {Piece(1, 1, {1, 0}), Piece(1, 3, {7, 0})};
  for (int y = 1; y <= 5; ++y) s.pieces.push_back(Piece(1, 2, {1, y}));
  for (int y = 1; y <= 5; ++y) s.pieces.push_back(Piece(1, 4, {7, y}));
  SolveOptions pairs;
  pairs.pairBound = true;
  const SolveResult r = Solve(Read(s), {1'000'000, 600.0}, pairs);
  ASSERT_EQ(r.status, SolveStatus::Solved) << r.states << " states, " << r.limit;
  EXPECT_TRUE(r.minimal);
  EXPECT_EQ(r.repositions, 10);
}

}  // namespace
}  // namespace sg::levels::test
