// The design guide's measurable rules (GuideRules.h), as the generator and the level checks read
// them: the colour distance, each level's rules on small boards, and the set's rules on made-up
// figures of 300 levels.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ColourDistance.h"
#include "GuideRules.h"
#include "LevelFigures.h"
#include "PuzzleFixture.h"
#include "Recipe.h"

namespace sg::levels::test {
namespace {

TEST(ColourDistance, IsCiede2000AndTellsTheGamesConfusableTintsApart) {
  // Published CIEDE2000 test pairs (Sharma, Wu and Dalal, 2005).
  EXPECT_NEAR(CieDe2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
  EXPECT_NEAR(CieDe2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
  EXPECT_NEAR(CieDe2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
  EXPECT_NEAR(CieDe2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644, 1e-4);
  // As the board draws them: the two greens, and the light green beside the grey block, cannot
  // share a board; the sky blue and the cobalt can.
  EXPECT_FALSE(TellApart(3, 8));
  EXPECT_FALSE(TellApart(3, kGrey));
  EXPECT_TRUE(TellApart(1, 7));
  EXPECT_DOUBLE_EQ(ColourDistance(2, 5), ColourDistance(5, 2));
}

// Corridor() is a clean little level: one grey block to move, then the red piece leaves.
LevelSketch Clean() {
  LevelSketch s = Corridor();
  s.runTime = RunTimeFor(false, 2, 3);
  return s;
}

struct FaultCase {
  const char* name;
  std::function<LevelSketch()> level;
  int number;
  bool hard;
  std::vector<std::string> faults;  // a part of each fault expected, in order
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class LevelRules : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelRules, NameTheRuleALevelBreaks) {
  const FaultCase& c = GetParam();
  const LevelConfig config = ToLevelConfig(c.level());
  const Puzzle puzzle = Read(config);
  const LevelFigures f = MeasureLevel(config, puzzle, {});
  const std::vector<std::string> faults = LevelFaults(c.number, c.hard, config, puzzle, f);
  ASSERT_EQ(faults.size(), c.faults.size()) << ::testing::PrintToString(faults);
  for (std::size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
}

LevelSketch Recoloured(int a, int b) {
  LevelSketch s = FourColumns();
  for (int i : {0, 1}) s.doors[i].colour = s.pieces[i].colour = i == 0 ? a : b;
  s.pieces[2].colour = s.doors[2].colour = 6, s.pieces[3].colour = s.doors[3].colour = 9;
  // Each piece one cell below its door's row, so nothing stands at its door.
  for (SketchPiece& p : s.pieces) p.anchor.y = 0;
  s.height = 2;
  s.runTime = RunTimeFor(false, 4, 4);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    GuideRules, LevelRules,
    ::testing::Values(
        FaultCase{"ACleanLevelBreaksNothing", Clean, 40, false, {}},
        FaultCase{"TwoGreens", [] { return Recoloured(3, 8); }, 20, false, {"look alike"}},
        // Four pieces free to go at once: fine in the first thirty, busywork after.
        FaultCase{"FourOpeningDeparturesEarly", [] { return Recoloured(1, 2); }, 20, false, {}},
        FaultCase{"FourOpeningDeparturesLater", [] { return Recoloured(1, 2); }, 40, false, {"before any reposition"}},
        FaultCase{"ABombThatNeverGoesOff",
                  [] {
                    LevelSketch s = Clean();
                    s.pieces[0].boom = 3 * kSecondsPerMove;
                    return s;
                  },
                  20, false, {"adds no depth", "bombs is idle", "decoration"}},
        FaultCase{"ABombThatBindsButAddsNoDepth",
                  [] {
                    // Red, the bomb piece, waits behind the block; blue must not go first.
                    LevelSketch s = Clean();
                    s.doors.push_back({kRight, 0, 1, 2, false});
                    s.pieces.push_back(Piece(1, 2, {1, 0}));
                    s.pieces[0].boom = 2 * kSecondsPerMove;
                    s.runTime = RunTimeFor(false, 3, 4);
                    return s;
                  },
                  20, false, {"adds no depth"}},
        FaultCase{"AClockOffTheFormula",
                  [] {
                    LevelSketch s = Clean();
                    s.runTime += 5;
                    return s;
                  },
                  40, false, {"RunTime"}},
        // A quarter of the first moves work, and none tempts.
        FaultCase{"AHardLevelWithManyWorkingFirstMoves",
                  [] {
                    LevelSketch s = Clean();
                    s.runTime = RunTimeFor(true, 2, 3);
                    return s;
                  },
                  41, true, {"first moves work", "no tempting wrong first move"}},
        FaultCase{"AShowcaseOnALargeBoard",
                  [] {
                    LevelSketch s = Recoloured(1, 2);
                    s.width = 8;
                    return s;
                  },
                  13, false, {"showcase on a 8 x 2 board"}},
        FaultCase{"APieceAtItsDoor",
                  [] {
                    LevelSketch s = Clean();
                    s.doors.push_back({kRight, 2, 1, 2, false});
                    s.pieces.push_back(Piece(1, 2, {2, 2}));
                    s.runTime = RunTimeFor(false, 3, 4);
                    return s;
                  },
                  20, false, {"fits a door at the start"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Made-up figures of 300 levels that meet every rule of the set: each block at its medians,
// hard levels two above with a lighter level after, twelve levels of depth 8 or more, one of 10,
// boards of ten sizes dealt in turn, every other one shaped, door sides 4, 3, 2 in turn.
std::vector<LevelSummary> GoodSet() {
  std::vector<LevelSummary> set;
  for (int n = 1; n <= kLevelCount; ++n) {
    LevelSummary s;
    s.number = n;
    s.hard = n % 10 == 5;
    const int median = BlockMedianDepth(n);
    s.depth = s.hard ? median + 2 : n % 10 == 6 ? median - 1 : n % 10 < 5 ? median : median + 1;
    if (s.hard && n > 180) s.depth = 8;
    if (n == 295) s.depth = 10;
    s.colouredDepth = s.depth;
    s.solved = true;
    s.width = 5 + n % 5;
    s.height = 6 + n % 2;
    s.outline = std::string(static_cast<std::size_t>(s.width * s.height), '1');
    if (n % 2) s.outline[0] = '0';
    s.shaped = n % 2 == 1;
    s.doorSides = n % 3 == 0 ? std::vector<int>{1, 2} : n % 3 == 1 ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2, 3, 4};
    s.layout = "layout " + std::to_string(n);
    s.greyBlocks = n >= 5;
    s.greyRepositioned = n == 5;
    s.mechanics = n > 30 ? 1 : 0;
    set.push_back(s);
  }
  return set;
}

struct SetCase {
  const char* name;
  std::function<void(std::vector<LevelSummary>&)> change;
  std::string fault;
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

class SetRules : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetRules, NameTheRuleTheSetBreaks) {
  const SetCase& c = GetParam();
  std::vector<LevelSummary> set = GoodSet();
  c.change(set);
  const std::vector<std::string> faults = SetFaults(set);
  if (c.fault.empty()) {
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    return;
  }
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults[0].find(c.fault), std::string::npos) << ::testing::PrintToString(faults);
}

auto Level(int n) { return static_cast<std::size_t>(n - 1); }

INSTANTIATE_TEST_SUITE_P(
    GuideRules, SetRules,
    ::testing::Values(
        SetCase{"AGoodSetBreaksNothing", [](auto&) {}, ""},
        SetCase{"AFlatBlock",
                [](auto& set) {
                  for (int n = 121; n <= 150; ++n)
                    if (!set[Level(n)].hard) set[Level(n)].depth = set[Level(n)].colouredDepth = 3;
                },
                "levels 121-150: median depth 3.00 below 4"},
        SetCase{"GreyShuffling",
                [](auto& set) {
                  for (int n = 181; n <= 210; ++n) set[Level(n)].colouredDepth = 0;
                },
                "median coloured depth"},
        SetCase{"AHardLevelOnlyOneAbove", [](auto& set) { set[Level(65)].depth = 4; }, "hard level 65: depth 4"},
        SetCase{"NoBreatherAfterAHardLevel", [](auto& set) { set[Level(66)].depth = 9; }, "level 66 after hard level 65"},
        SetCase{"TwoHardLevelsInARowTheSecondDeeper",
                [](auto& set) {
                  set[Level(64)].hard = true;
                  set[Level(64)].depth = set[Level(64)].colouredDepth = set[Level(65)].depth;
                },
                ""},
        SetCase{"NoBreatherAfterTwoHardLevels",
                [](auto& set) {
                  set[Level(64)].hard = true;
                  set[Level(64)].depth = set[Level(64)].colouredDepth = set[Level(65)].depth;
                  set[Level(66)].depth = set[Level(65)].depth;
                },
                "level 66 after hard level 65"},
        SetCase{"TooFewDeepLevels",
                [](auto& set) {
                  for (int n : {185, 195, 205}) set[Level(n)].depth = set[Level(n)].colouredDepth = 7;
                },
                "levels reach depth 8"},
        SetCase{"OneBoardSizeEverywhere",
                [](auto& set) {
                  for (int n = 31; n <= 300; n += 3) set[Level(n)].width = 9, set[Level(n)].height = 12;
                },
                "are 9 x 12"},
        SetCase{"FewShapedOutlines",
                [](auto& set) {
                  for (int n = 31; n <= 300; n += 4) set[Level(n)].shaped = false;
                },
                "shaped outline"},
        SetCase{"DoorsOnEverySide",
                [](auto& set) {
                  for (int n = 31; n <= 300; ++n) set[Level(n)].doorSides = {1, 2, 3, 4};
                },
                "at most three door sides"},
        SetCase{"ACopiedLayout", [](auto& set) { set[Level(200)].layout = set[Level(100)].layout; }, "levels 100 and 200 share"},
        SetCase{"TwoLookAlikesInARow",
                [](auto& set) {
                  set[Level(101)].width = set[Level(100)].width;
                  set[Level(101)].height = set[Level(100)].height;
                  set[Level(101)].outline = set[Level(100)].outline;
                  set[Level(101)].doorSides = set[Level(100)].doorSides;
                },
                "levels 100 and 101 look alike"},
        SetCase{"GreyBlocksFirstOnALargeBoard", [](auto& set) { set[Level(5)].width = 9; }, "the first with grey blocks"},
        SetCase{"MechanicsThatOnlyReorder",
                [](auto& set) {
                  for (int n = 31; n <= 200; ++n) set[Level(n)].weakMechanics = 1;
                },
                "only changes the order of play"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::levels::test
