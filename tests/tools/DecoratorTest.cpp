// The decorator: a board without a tempting wrong move gets one from a change of its rules, the
// level it writes solves as it reports, and the same board always gets the same answer.

#include <gtest/gtest.h>

#include "Curriculum.h"
#include "LevelDecorator.h"
#include "LevelGenerator.h"
#include "PuzzleFixture.h"
#include "data/WallType.h"

namespace sg::levels::test {
namespace {

constexpr int kMechanicalDoorsLevel = 150;  // mechanical doors, no door ice or locks yet

// 3 x 3: blue leaves up its column at once; red, under its door above the left column, waits
// for the grey block on it to be pushed aside. Every order of play wins.
LevelSketch TwoColumns() {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kUp, 0, 1, 1, false}, {kUp, 2, 1, 2, false}};
  s.pieces = {Piece(1, 1, {0, 0}), Piece(1, kGrey, {0, 1}), Piece(1, 2, {2, 0})};
  return s;
}

TEST(Decorator, GivesABoardATemptingWrongMoveAndWritesWhatItReports) {
  const LevelConfig board = ToLevelConfig(TwoColumns());
  SolveOptions figures;
  figures.firstMoves = true;
  ASSERT_FALSE(Solve(Read(board), {}, figures).first.temptingWrongMove);

  LevelPlan plan = PlanFor(kMechanicalDoorsLevel, GameHardLevels());
  plan.hard = true;
  DecorTargets targets;
  targets.minRepositions = 1;
  targets.maxShare = 0.5;
  targets.tempting = true;
  std::string error;
  const auto once = DecorateLevel(board, plan, targets, {}, error);
  ASSERT_TRUE(once) << error;
  ASSERT_TRUE(once->meetsGuide) << once->missed;
  ASSERT_FALSE(once->changes.empty());

  // Read back from its text, the level is what the figures say.
  const SolveResult r = Solve(Read(once->level), {}, figures);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_TRUE(r.first.temptingWrongMove);
  EXPECT_LT(r.first.Share(), targets.maxShare);
  EXPECT_EQ(r.repositions, once->figures.solution.repositions);
  EXPECT_GE(r.repositions, targets.minRepositions);
  EXPECT_EQ(once->level.RunTime, RunTimeFor(plan, r, static_cast<int>(board.shapeDatas.size())));
  for (const MechanicFigure& m : once->figures.mechanics) EXPECT_TRUE(m.matters) << m.name << ": " << m.without;

  const auto again = DecorateLevel(board, plan, targets, {}, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(LevelJson(again->level), LevelJson(once->level));
  EXPECT_EQ(again->changes, once->changes);

  // A level that meets the guide is left as it is.
  const auto kept = DecorateLevel(once->level, plan, targets, {}, error);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->meetsGuide);
  EXPECT_TRUE(kept->changes.empty());
  EXPECT_EQ(LevelJson(kept->level), LevelJson(once->level));
}

TEST(Decorator, TargetsFollowTheNeighbours) {
  LevelPlan hard = PlanFor(kMechanicalDoorsLevel, GameHardLevels());
  hard.hard = true;
  LevelPlan normal = hard;
  normal.hard = false;
  std::vector<bool> clear(19, false);
  std::vector<bool> greyHalf = clear;  // five grey levels just before this one
  for (int k = 4; k < 9; ++k) greyHalf[static_cast<std::size_t>(k)] = true;
  std::vector<bool> greySpread = clear;  // four in every ten
  for (int k : {0, 3, 6, 12, 15, 18}) greySpread[static_cast<std::size_t>(k)] = true;

  struct Case {
    const LevelPlan& plan;
    std::vector<int> before;
    int next;
    const std::vector<bool>& grey;
    int minRepositions;
    double maxShare;
    bool tempting;
    bool greyKey;
  };
  const Case cases[] = {
      {hard, {1, 2, 3, 3, 4}, -1, clear, 4, 0.2, true, true},
      {hard, {9, 9, 1, 2, 3, 3, 4}, 1, clear, 4, 0.2, true, true},  // only the last five count
      {hard, {1, 1, 1, 1, 1}, 5, clear, 6, 0.2, true, true},        // deeper than the level after it
      {hard, {3, 3}, -1, clear, 0, 0.2, true, true},                // too few levels before
      {normal, {1, 2, 3, 3, 4}, 1, greyHalf, 0, 0.5, false, false},
      {normal, {}, -1, greySpread, 0, 0.5, false, true},
  };
  for (const Case& c : cases) {
    const DecorTargets t = TargetsFor(c.plan, c.before, c.next, c.grey);
    EXPECT_EQ(t.minRepositions, c.minRepositions);
    EXPECT_EQ(t.maxShare, c.maxShare);
    EXPECT_EQ(t.tempting, c.tempting);
    EXPECT_EQ(t.greyKeyAllowed, c.greyKey);
  }
}

}  // namespace
}  // namespace sg::levels::test
