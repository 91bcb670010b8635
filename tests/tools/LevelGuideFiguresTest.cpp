// The level design guide's rules that need the solver's figures, held over every shipped level:
// few first moves work (normal levels below one half, hard levels below one fifth), every hard
// level has a tempting wrong move, every mechanic a level contains matters, and every other rule
// of one level that levelgen holds its levels to (GuideRules.h: opening departures, the headline
// adding depth, binding bombs, colours told apart, visible floor tiles, small guide boards). Each level is
// measured once per test run for all the checks (ShippedRecords.h); they are read five levels a
// test, in the release build only (the sanitizer build runs the same searches on the solver's own
// fixtures and on a sample of the shipped levels).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "Curriculum.h"
#include "GuideRules.h"
#include "LevelFigures.h"
#include "LevelFile.h"
#include "Puzzle.h"
#include "ShippedRecords.h"

namespace sg::levels::test {
namespace {

constexpr int kShipped = 300;
constexpr int kPerTest = 5;
constexpr double kNormalShare = 0.5;
constexpr double kHardShare = 0.2;
// The hand-made levels that teach one thing each: their first move is meant to be plain.
constexpr std::array kTutorials{7, 8, 12, 15, 16, 25, 35, 44, 52, 61, 70, 85, 120, 170, 220, 270, 272};

bool Tutorial(int n) { return std::find(kTutorials.begin(), kTutorials.end(), n) != kTutorials.end(); }

bool Hard(int n) {
  static const std::vector<int> hard = GameHardLevels();
  return std::find(hard.begin(), hard.end(), n) != hard.end();
}

class LevelGuideFigures : public ::testing::TestWithParam<int> {};

TEST_P(LevelGuideFigures, FewFirstMovesWorkHardLevelsTemptAWrongOneAndEveryMechanicMatters) {
#ifdef SLIDEGATE_SANITIZED
  GTEST_SKIP() << "measured in the release build";
#endif
  const int first = GetParam();
  for (int n = first; n < first + kPerTest && n <= kShipped; ++n) {
    const LevelRecord& record = ShippedRecord(n);
    ASSERT_TRUE(record.error.empty()) << "level " << n << ": " << record.error;
    // Measured with the budgets kRecordLevelBudget and, for a mechanic left unmeasured by it,
    // kRecordMechanicBudget.
    const LevelFigures& f = record.figures;
    ASSERT_EQ(f.solution.status, SolveStatus::Solved) << "level " << n;
    const FirstMoveFigures& moves = f.solution.first;
    // A level won without repositioning has no first drag to choose; a tutorial's is meant to
    // be found at once.
    if (!Tutorial(n) && f.solution.repositions > 0) {
      EXPECT_TRUE(moves.measured) << "level " << n << ": the first moves were not searched to the end";
      EXPECT_LT(moves.Share(), Hard(n) ? kHardShare : kNormalShare)
          << (Hard(n) ? "hard level " : "level ") << n << ": " << moves.working << " of " << moves.firstMoves
          << " first moves work";
      if (Hard(n)) {
        EXPECT_TRUE(moves.temptingWrongMove) << "hard level " << n << " tempts no wrong move";
      }
    }
    for (const MechanicFigure& m : f.mechanics) {
      EXPECT_TRUE(m.matters) << "level " << n << ": " << m.name << " is idle (without it: " << m.without << ")";
    }
  }
}

// The generator keeps a level only when GuideRules finds no fault in it; the shipped files, made
// by it or by hand, are held to the same rules with the same figures.
TEST_P(LevelGuideFigures, EachLevelBreaksNoRuleOfTheGuide) {
#ifdef SLIDEGATE_SANITIZED
  GTEST_SKIP() << "measured in the release build";
#endif
  const int first = GetParam();
  for (int n = first; n < first + kPerTest && n <= kShipped; ++n) {
    const LevelRecord& record = ShippedRecord(n);
    ASSERT_TRUE(record.error.empty()) << "level " << n << ": " << record.error;
    std::string error;
    const auto config = LoadLevelConfig(ShippedLevelPath(n), error);
    ASSERT_TRUE(config) << "level " << n << ": " << error;
    const auto puzzle = Puzzle::FromLevel(*config, error);
    ASSERT_TRUE(puzzle) << "level " << n << ": " << error;
    for (const std::string& fault : LevelFaults(n, Hard(n), *config, *puzzle, record.figures)) ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelGuideFigures, ::testing::Range(1, kShipped + 1, kPerTest),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "levels_" + std::to_string(info.param) + "_to_" +
                                  std::to_string(std::min(info.param + kPerTest - 1, kShipped));
                         });

}  // namespace
}  // namespace sg::levels::test
