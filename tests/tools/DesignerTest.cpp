// The generator that aims at depth: its plan of the levels after the first thirty keeps the
// guide's ramp and variety, the retrograde pass finds the farthest starts of a piece set, and a
// designed level meets the guide and comes out the same for the same seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Designer.h"
#include "GuideRules.h"
#include "LevelFigures.h"
#include "PuzzleFixture.h"
#include "Recipe.h"
#include "Retrograde.h"

namespace sg::levels::test {
namespace {

constexpr int kBlock = 30;

double Median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

bool Hard(int n) {
  static const std::vector<int> hard = GameHardLevels();
  return std::find(hard.begin(), hard.end(), n) != hard.end();
}

// The depth each level of 31..300 aims at; the hand-made ones are taken at their block's median
// (the showcases, two above for a hard one) or one reposition (the guide levels).
std::vector<int> PlannedDepths() {
  std::vector<int> depth(kLevelCount + 1, 0);
  for (int n = kFirstThirty + 1; n <= kLevelCount; ++n) {
    if (IsGuideLevel(n)) depth[n] = 1;
    else if (IsShowcase(n)) depth[n] = BlockMedianDepth(n) + (Hard(n) ? 2 : 0);
    else depth[n] = RecipeFor(n, GameHardLevels()).depth;
  }
  return depth;
}

TEST(Recipes, AimAtTheRampWithHardLevelsTwoAboveTheirMedianAndALighterOneAfter) {
  const std::vector<int> depth = PlannedDepths();
  for (int first = kFirstThirty + 1; first <= kLevelCount; first += kBlock) {
    const std::vector<int> block(depth.begin() + first, depth.begin() + first + kBlock);
    const double median = Median(block);
    EXPECT_EQ(median, BlockMedianDepth(first)) << "levels from " << first << ": exactly the ramp, so hard levels stand out";
    for (int n = first; n < first + kBlock; ++n) {
      if (!Hard(n) || IsShowcase(n)) continue;
      EXPECT_GE(depth[n], median + 2) << "hard level " << n;
      if (n < kLevelCount) {
        EXPECT_LT(depth[n + 1], depth[n]) << "level " << n + 1;
      }
    }
  }
  EXPECT_GE(std::count_if(depth.begin(), depth.end(), [](int d) { return d >= 8; }), 10);
  EXPECT_GE(*std::max_element(depth.begin(), depth.end()), 10);
}

TEST(Recipes, VaryBoardsAndDoorSidesAndBringEachMechanicAfterItsTutorial) {
  std::map<std::pair<int, int>, int> sizes;
  int count = 0, shaped = 0, threeSides = 0, twoSides = 0;
  for (int n = kFirstThirty + 1; n <= kLevelCount; ++n) {
    if (IsGuideLevel(n) || IsShowcase(n)) continue;
    const Recipe r = RecipeFor(n, GameHardLevels());
    ++count;
    ++sizes[{r.width, r.height}];
    shaped += r.outline == Outline::Rectangle ? 0 : 1;
    threeSides += r.doorSides <= 3 ? 1 : 0;
    twoSides += r.doorSides <= 2 ? 1 : 0;
    EXPECT_LE(r.width, 9);
    EXPECT_LE(r.height, 12);
    if (r.headline.empty()) continue;
    EXPECT_LE(IntroducedAt(r.headline), n) << "level " << n << " before its headline's tutorial";
    for (const std::string& e : r.extras) EXPECT_LT(IntroducedAt(e), IntroducedAt(r.headline)) << "level " << n << ": " << e;
  }
  for (const auto& [size, n] : sizes) EXPECT_LE(n, 0.3 * count) << size.first << " x " << size.second;
  EXPECT_GE(sizes.size(), 8u);
  EXPECT_GE(shaped, 0.3 * count);
  EXPECT_GE(threeSides, 0.25 * count);
  EXPECT_GE(twoSides, 0.1 * count);
}

// 3 x 4: the red piece at the bottom of the left column under its door, two grey blocks over it
// and a grey bar beside them: two drags free red as it stands, but the farthest start of the
// same pieces puts the bar in the column too.
LevelSketch Column() {
  LevelSketch s;
  s.width = 3;
  s.height = 4;
  s.doors = {{kUp, 0, 1, 1, false}};
  s.pieces = {Piece(1, 1, {0, 0}), Piece(1, kGrey, {0, 1}), Piece(1, kGrey, {0, 2}), Piece(4, kGrey, {1, 1})};
  return s;
}

TEST(Retrograde, FindsTheStartsFarthestFromAnyDeparture) {
  const Puzzle puzzle = Read(Column());
  const Exploration e = ExploreStarts(puzzle, 100'000, 4);
  ASSERT_TRUE(e.complete);
  std::size_t counted = 0;
  for (std::size_t n : e.byDistance) counted += n;
  EXPECT_EQ(counted, e.states) << "every placement has a distance";
  ASSERT_FALSE(e.farthest.empty());
  EXPECT_EQ(e.farthest.front().distance, 3) << "both blocks and the bar over red";
  for (const FarStart& far : e.farthest) {
    // The distance never exceeds the depth of a level starting there.
    const SolveResult r = Solve(Read(PlacedAt(ToLevelConfig(Column()), puzzle, far.state)));
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_GE(r.repositions, far.distance);
  }
}

TEST(Designer, MakesALevelThatMeetsTheGuideTheSameForTheSameSeed) {
  const Recipe recipe = RecipeFor(59, GameHardLevels());
  DesignOptions options;
  options.seed = 3;
  std::string error;
  const auto first = DesignLevel(recipe, options, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(first->faults.empty()) << ::testing::PrintToString(first->faults);
  EXPECT_EQ(first->figures.depth, recipe.depth);
  const auto again = DesignLevel(recipe, options, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(first->text, again->text);
  options.seed = 4;
  const auto other = DesignLevel(recipe, options, error);
  ASSERT_TRUE(other);
  EXPECT_NE(first->text, other->text);
}

}  // namespace
}  // namespace sg::levels::test
