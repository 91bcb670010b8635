// The level generator: the same seed gives the same files, every file it writes reads back as a
// level, solves, and names only wall and door templates the game has.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Curriculum.h"
#include "LevelFigures.h"
#include "LevelGenerator.h"
#include "PuzzleFixture.h"
#include "art/Art.h"
#include "data/GameLevelConfigVorn.h"
#include "data/LevelConfigReader.h"
#include "data/WallType.h"
#include "platform/Resources.h"

namespace sg::levels::test {
namespace {

constexpr std::uint64_t kSeed = 7;

std::string Generate(int level, std::uint64_t seed) {
  // Several tests read the same levels; generate each once.
  static std::map<std::pair<int, std::uint64_t>, std::string> made;
  if (auto it = made.find({level, seed}); it != made.end()) return it->second;
  std::string error;
  const auto g = GenerateLevel(PlanFor(level, GameHardLevels()), seed, error);
  EXPECT_TRUE(g) << "level " << level << ": " << error;
  return made[{level, seed}] = g ? g->text : std::string();
}

TEST(Generator, SameSeedSameLevels) {
  for (int level : {1, 4, 7}) {
    std::string error;
    const auto first = GenerateLevel(PlanFor(level, GameHardLevels()), kSeed, error);
    const auto second = GenerateLevel(PlanFor(level, GameHardLevels()), kSeed, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->text, second->text) << "level " << level;
  }
  EXPECT_NE(Generate(4, kSeed), Generate(4, kSeed + 1));
}

// Straight obstacles only, as many as planned, from level 5 on, each on free board cells: no
// piece, door cell or floor tile under it.
void CheckObstacles(const LevelConfig& level, const Puzzle& puzzle, const LevelPlan& plan) {
  EXPECT_EQ(level.obstacles.size(), static_cast<std::size_t>(plan.obstacles));
  if (plan.level < 5) {
    EXPECT_TRUE(level.obstacles.empty());
  }
  std::set<std::pair<int, int>> used;
  for (const PuzzlePiece& p : puzzle.Pieces())
    for (Vec2i o : p.offsets) used.insert({p.start.x + o.x, p.start.y + o.y});
  for (const PuzzleDoor& d : puzzle.Doors())
    for (Vec2i c : d.cells) used.insert({c.x, c.y});
  for (const CWalkData& t : level.walkDatas) used.insert({std::stoi(t.Point.x), std::stoi(t.Point.y)});
  for (const CObstacles& o : level.obstacles) {
    EXPECT_GE(o.ObstacleID, 1);
    EXPECT_LE(o.ObstacleID, 7);
    const Vec2i at{std::stoi(o.Point.x), std::stoi(o.Point.y)};
    for (Vec2i d : GameLevelConfigVorn::FindObstacle(o.ObstacleID)->lisPos) {
      EXPECT_TRUE(puzzle.IsCell(at + d)) << o.ObstacleID << " at " << at.x << "," << at.y;
      EXPECT_FALSE(used.count({at.x + d.x, at.y + d.y})) << o.ObstacleID << " at " << at.x << "," << at.y;
    }
  }
}

class GeneratedLevel : public ::testing::TestWithParam<int> {};

// The first levels and the ones that introduce something.
INSTANTIATE_TEST_SUITE_P(Curriculum, GeneratedLevel, ::testing::Values(1, 2, 3, 4, 5, 7, 9, 10, 14, 15));

TEST_P(GeneratedLevel, ReadsBackSolvesAndFollowsThePlan) {
  const int n = GetParam();
  const LevelPlan plan = PlanFor(n, GameHardLevels());
  const std::string text = Generate(n, kSeed);
  std::string error;
  const auto level = ParseLevelConfig(text, error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->ID, n);
  EXPECT_LE(level->Width, 9);
  EXPECT_LE(level->Height, 12);
  const Puzzle puzzle = Read(*level);
  const SolveResult solved = Solve(puzzle);
  ASSERT_EQ(solved.status, SolveStatus::Solved);
  EXPECT_GE(solved.repositions, plan.minRepositions);
  EXPECT_EQ(level->RunTime, RunTimeFor(plan, solved, static_cast<int>(level->shapeDatas.size())));
  EXPECT_GT(level->RunTime, 0);

  int arrows = 0;
  for (const CTreeData& s : level->shapeDatas) arrows += s.Arrow != 0;
  EXPECT_EQ(arrows > 0, n >= 15) << "arrows come with level 15";
  EXPECT_EQ(!level->walkDatas.empty(), plan.tiles > 0);
  EXPECT_EQ(std::count(level->MapData.begin(), level->MapData.end(), '0'), plan.holes);
  if (n == 10) {
    EXPECT_GE(level->Height, 11);
  }
  EXPECT_EQ(level->bGuide != 0, n == 1);
  for (const PuzzleDoor& d : puzzle.Doors()) EXPECT_LE(d.cells.size(), static_cast<std::size_t>(plan.maxDoorLength));
  CheckObstacles(*level, puzzle, plan);
}

// A small plan with a bomb and each door rule: each lands where it may, and the bomb is timed
// from the solution, long enough for the solver's pace and in whole steps of 5 seconds.
TEST(Generator, PlacesTheBombAndTheDoorRulesOfItsPlan) {
  LevelPlan plan = PlanFor(25, GameHardLevels());
  plan.level = 300;
  plan.width = 6;
  plan.height = 7;
  plan.pieces = 5;
  plan.doors = 5;
  plan.ice = 0;
  plan.greyBlocks = plan.obstacles = plan.tiles = plan.arrows = 0;
  plan.bombs = 1;
  plan.mechanicalDoors = 1;
  plan.doorIce = 1;
  plan.doorLocks = 1;
  std::string error;
  const auto g = GenerateLevel(plan, kSeed, error);
  ASSERT_TRUE(g) << error;
  const auto level = ParseLevelConfig(g->text, error);
  ASSERT_TRUE(level) << error;
  int mechanical = 0, iced = 0, locked = 0;
  for (const CWallData& w : level->wallDatas) {
    mechanical += IsMechanicalDoor(w.WallType);
    iced += w.bFreeze > 0;
    if (w.bLock > 0) {
      ++locked;
      EXPECT_TRUE(CanCarryLock(w.WallType));
    }
  }
  EXPECT_EQ(mechanical, 1);
  EXPECT_EQ(iced, 1);
  EXPECT_EQ(locked, 1);
  const SolveResult solved = Solve(Read(*level));
  ASSERT_EQ(solved.status, SolveStatus::Solved);
  int bombs = 0;
  for (std::size_t i = 0; i < level->shapeDatas.size(); ++i) {
    const int seconds = level->shapeDatas[i].Boom;
    if (seconds == 0) continue;
    ++bombs;
    EXPECT_EQ(seconds % 5, 0) << seconds;
    int leaves = static_cast<int>(solved.moves.size());
    for (std::size_t m = 0; m < solved.moves.size(); ++m)
      if (solved.moves[m].piece == static_cast<int>(i) && solved.moves[m].door >= 0) leaves = static_cast<int>(m) + 1;
    EXPECT_GE(seconds, leaves * kSecondsPerMove);
  }
  EXPECT_EQ(bombs, 1);
}

// The boards that introduce the bomb and the door rules carry that one mechanic and nothing
// else, and solve.
TEST(Generator, IntroducingBoardsShowTheirMechanicAlone) {
  const struct {
    int level;
    const char* mechanic;
  } cases[] = {{70, "bombs"}, {120, "mechanical doors"}, {170, "door ice"}, {220, "door locks"}};
  for (const auto& c : cases) {
    std::string error;
    const auto level = ParseLevelConfig(Generate(c.level, kSeed), error);
    ASSERT_TRUE(level) << c.level << ": " << error;
    EXPECT_EQ(MechanicsOf(*level), std::vector<std::string>{c.mechanic}) << c.level;
    EXPECT_EQ(Solve(Read(*level)).status, SolveStatus::Solved) << c.level;
  }
}

TEST_P(GeneratedLevel, NamesOnlyTemplatesTheArtRegisters) {
  Resources resources;
  RegisterArt(resources);
  std::string error;
  const auto level = ParseLevelConfig(Generate(GetParam(), kSeed), error);
  ASSERT_TRUE(level) << error;
  std::set<std::string> corners;
  for (const CWallData& w : level->wallDatas) {
    const std::string folder = w.ObjName.find("door") != std::string::npos ? "door/" : "wall/";
    EXPECT_NE(resources.LoadTemplate(folder + w.ObjName), nullptr) << w.ObjName;
    if (w.ObjName.find("wall-left") == 0 || w.ObjName.find("wall-Right") == 0) {
      if (w.ObjName.find('_') == std::string::npos) corners.insert(w.ObjName);
    }
  }
  EXPECT_EQ(corners.size(), 4u);
}

TEST(Generator, PlacesGluedGroupsCarriersAndCoversAsTheCurriculumSays) {
  EXPECT_EQ(PlanFor(51, GameHardLevels()).glued, 0);
  EXPECT_EQ(PlanFor(52, GameHardLevels()).glued, 1);
  EXPECT_EQ(PlanFor(84, GameHardLevels()).carriers, 0);
  EXPECT_EQ(PlanFor(85, GameHardLevels()).carriers, 1);
  EXPECT_EQ(PlanFor(269, GameHardLevels()).covers, 0);
  EXPECT_GE(PlanFor(270, GameHardLevels()).covers, 1);
  // A small board of a later level with one of each, so that it is quick to make.
  LevelPlan plan = PlanFor(271, GameHardLevels());
  plan.width = 6, plan.height = 6, plan.pieces = 5, plan.greyBlocks = 1, plan.doors = 4, plan.colours = 4;
  plan.holes = 0, plan.tiles = 0, plan.arrows = 0, plan.ice = 0, plan.locks = 0, plan.ropes = 0, plan.obstacles = 0;
  plan.glued = 1, plan.carriers = 1, plan.covers = 1, plan.minRepositions = 0, plan.maxRepositions = 2;
  plan.starDoorChance = 0;
  std::string error;
  const auto made = GenerateLevel(plan, kSeed, error);
  ASSERT_TRUE(made) << error;
  const auto level = ParseLevelConfig(made->text, error);
  ASSERT_TRUE(level) << error;
  int glued = 0, carriers = 0, covers = 0;
  for (const CTreeData& s : level->shapeDatas) {
    glued += s.Embedded == 2 && !s.Children.empty();
    carriers += s.Embedded == 1 && !s.Children.empty();
    covers += s.ShapeID >= 24 && s.CoverCount >= 1;
  }
  // Each is on the board, or was placed and taken out again because it changed nothing.
  auto stripped = [&](const char* name) {
    return static_cast<int>(std::count(made->stripped.begin(), made->stripped.end(), name));
  };
  EXPECT_EQ(glued + stripped("glued groups"), 1);
  EXPECT_EQ(carriers + stripped("embedded pieces"), 1);
  EXPECT_EQ(covers + stripped("covers"), 1);
  const Puzzle puzzle = Read(*level);
  EXPECT_EQ(Solve(puzzle).status, SolveStatus::Solved);
  // The tutorials of the three use them in their key moves: without them the answer changes.
  for (const auto& [n, mechanic] : {std::pair{52, "glued groups"}, {85, "embedded pieces"}, {270, "covers"}}) {
    SCOPED_TRACE(n);
    const auto tutorial = ParseLevelConfig(Generate(n, kSeed), error);
    ASSERT_TRUE(tutorial) << error;
    const LevelFigures f = MeasureLevel(*tutorial, Read(*tutorial), {});
    ASSERT_EQ(f.mechanics.size(), 1u);
    EXPECT_EQ(f.mechanics[0].name, mechanic);
    EXPECT_TRUE(f.mechanics[0].matters);
  }
}

}  // namespace
}  // namespace sg::levels::test
