// The refining pass: idle mechanics come out unless the level introduces them, bombs are timed
// as tight as a minimal solution allows, and the clock follows the refined level.

#include <gtest/gtest.h>

#include "Curriculum.h"
#include "LevelFigures.h"
#include "LevelGenerator.h"
#include "LevelRefiner.h"
#include "PuzzleFixture.h"

namespace sg::levels::test {
namespace {

RefinedLevel Refine(const LevelSketch& s, int levelNumber) {
  std::string error;
  const auto r = RefineLevel(ToLevelConfig(s), PlanFor(levelNumber, GameHardLevels()), {}, error);
  EXPECT_TRUE(r) << error;
  return r ? *r : RefinedLevel{};
}

TEST(Refiner, TakesOutAnIdleMechanicUnlessTheLevelIntroducesIt) {
  // A red tile where only the red piece would go anyway.
  LevelSketch s = Corridor();
  s.tiles = {{{2, 0}, 1}};
  const RefinedLevel plain = Refine(s, 30);
  EXPECT_TRUE(plain.level.walkDatas.empty());
  EXPECT_EQ(plain.stripped, std::vector<std::string>{"floor tiles"});
  EXPECT_EQ(plain.solution.repositions, 1);
  // Level 7 teaches floor tiles: they stay.
  const RefinedLevel tutorial = Refine(s, 7);
  EXPECT_EQ(tutorial.level.walkDatas.size(), 1u);
  EXPECT_TRUE(tutorial.stripped.empty());
}

TEST(Refiner, TimesABombTightAndKeepsItWhenItThenMatters) {
  // Four pieces that can each leave at once; a generous bomb on the last one changes nothing,
  // ten seconds (one move at a human pace, in whole steps of five) make it go first.
  LevelSketch s = FourColumns();
  s.pieces[3].boom = 95;
  const RefinedLevel r = Refine(s, 30);
  ASSERT_EQ(r.level.shapeDatas.size(), 4u);
  EXPECT_EQ(r.level.shapeDatas[3].Boom, 10);
  EXPECT_TRUE(r.stripped.empty());
  EXPECT_EQ(r.solution.moves.front().piece, 3);
  EXPECT_EQ(r.level.RunTime, RunTimeFor(PlanFor(30, GameHardLevels()), r.solution, 4));
}

TEST(Refiner, RemovesABombThatCannotMatter) {
  // A single piece: no order of moves to get wrong, whatever the fuse.
  LevelSketch s = FourColumns();
  s.pieces.resize(1);
  s.doors.resize(1);
  s.pieces[0].boom = 60;
  const RefinedLevel r = Refine(s, 30);
  ASSERT_EQ(r.level.shapeDatas.size(), 1u);
  EXPECT_EQ(r.level.shapeDatas[0].Boom, 0);
  EXPECT_EQ(r.stripped, std::vector<std::string>{"bombs"});
}

}  // namespace
}  // namespace sg::levels::test
