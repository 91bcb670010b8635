// Every shipped level held to the level design guide's measurable rules: it is a valid puzzle the
// solver wins, no piece stands at its door at the start, no two levels share a layout, at most
// half of any ten levels in a row turn on a grey block, hard levels are deeper than the levels
// before them and are followed by a lighter one, the clock follows the time formula, and each
// guide level shows its mechanic (and, where the solver models it, the mechanic changes the
// answer); and the set as a whole meets the guide's ramp, hard levels, deepest levels, grey share
// and variety quotas (GuideRules.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Curriculum.h"
#include "GuideRules.h"
#include "LevelFigures.h"
#include "LevelFile.h"
#include "LevelGenerator.h"
#include "ShippedRecords.h"
#include "data/WallType.h"

namespace sg::levels::test {
namespace {

constexpr int kShipped = 300;
constexpr int kWindow = 10;
constexpr int kMostGreyKeysInWindow = kWindow / 2;
constexpr int kHardLookBack = 5;
constexpr int kTightClockLevel = 8;
constexpr int kLastShapedObstacleFree = 7;  // obstacle ids 8 and on are the shaped ones

struct Shipped {
  int level = 0;
  LevelConfig config;
  std::optional<Puzzle> puzzle;  // nothing: the solver does not model one of its mechanics yet
  std::string unmodelled;
  // Measured once per test run for every check (ShippedRecords.h), read on first use.
  const LevelRecord& Record() const { return ShippedRecord(level); }
  const SolveResult& Solution() const { return Record().figures.solution; }
  bool GreyKey() const { return puzzle && Record().figures.greyKeyMove; }
};

std::string Path(int n) { return ShippedLevelPath(n); }

// Read and solved once for all the tests below.
const std::vector<Shipped>& Levels() {
  static const std::vector<Shipped> levels = [] {
    std::vector<Shipped> out(kShipped + 1);
    for (int n = 1; n <= kShipped; ++n) {
      Shipped& s = out[n];
      s.level = n;
      std::string error;
      const auto config = LoadLevelConfig(Path(n), error);
      EXPECT_TRUE(config) << "level " << n << ": " << error;
      if (!config) continue;
      s.config = *config;
      s.puzzle = Puzzle::FromLevel(s.config, error);
      if (!s.puzzle) {
        // Only a mechanic the model lacks excuses a level from being solved here; the replay of
        // the shipped levels still has to win it.
        EXPECT_TRUE(error.starts_with("unsupported")) << "level " << n << ": " << error;
        s.unmodelled = error;
      }
    }
    return out;
  }();
  return levels;
}

bool Hard(int n) {
  static const std::vector<int> hard = GameHardLevels();
  return std::find(hard.begin(), hard.end(), n) != hard.end();
}

TEST(LevelGuide, EveryLevelIsAValidPuzzleTheSolverWinsWithNoPieceAtItsDoorAtTheStart) {
  for (int n = 1; n <= kShipped; ++n) {
    const Shipped& s = Levels()[n];
    if (!s.puzzle) continue;
    EXPECT_EQ(s.Solution().status, SolveStatus::Solved) << "level " << n;
    const auto& pieces = s.puzzle->Pieces();
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const PuzzlePiece& p) { return p.colour != kNeutralColor; }))
        << "level " << n << " has grey blocks only";
    // Departures are taken as soon as they are possible, so a piece that could leave where it
    // stands leaves first, by a path of one cell.
    for (const SolutionMove& m : s.Solution().moves) {
      if (m.door < 0) break;
      EXPECT_GT(m.path.size(), 1u) << "level " << n << ": piece " << m.piece << " starts at its door";
    }
  }
}

TEST(LevelGuide, NoTwoLevelsShareALayout) {
  std::map<std::string, int> seen;
  for (int n = 1; n <= kShipped; ++n) {
    const auto [it, fresh] = seen.emplace(LevelLayout(Levels()[n].config), n);
    EXPECT_TRUE(fresh) << "levels " << it->second << " and " << n << " share a layout";
  }
}

TEST(LevelGuide, AtMostHalfOfAnyTenLevelsInARowHaveAGreyBlockInTheirKeyMove) {
  for (int first = 1; first + kWindow - 1 <= kShipped; ++first) {
    std::vector<int> grey;
    for (int n = first; n < first + kWindow; ++n)
      if (Levels()[n].GreyKey()) grey.push_back(n);
    EXPECT_LE(static_cast<int>(grey.size()), kMostGreyKeysInWindow)
        << "levels " << first << " to " << first + kWindow - 1 << ": " << ::testing::PrintToString(grey);
  }
}

// The solver takes each departure as soon as it can; with a bomb, a player who puts one off saves
// the bomb's time and may need fewer drags, so a bomb level's depth is searched with every
// departure as a choice. The quick count stays where that search runs out of states.
int FewestDrags(const Shipped& s) {
  if (!s.Record().hasEveryOrder) return s.Solution().repositions;
  const SolveResult& r = s.Record().everyOrder;
  return r.status == SolveStatus::Solved ? std::min(r.repositions, s.Solution().repositions) : s.Solution().repositions;
}

TEST(LevelGuide, HardLevelsAreDeeperThanTheFiveBeforeAndALighterOneFollows) {
  for (int n = kHardLookBack + 1; n <= kShipped; ++n) {
    if (!Hard(n) || !Levels()[n].puzzle) continue;
    std::vector<int> before;
    for (int k = n - kHardLookBack; k < n; ++k)
      if (Levels()[k].puzzle) before.push_back(Levels()[k].Solution().repositions);
    if (before.size() < kHardLookBack) continue;
    std::sort(before.begin(), before.end());
    const int depth = FewestDrags(Levels()[n]);
    EXPECT_GE(depth, before[kHardLookBack / 2] + 1) << "hard level " << n;
    if (n < kShipped && !Hard(n + 1) && Levels()[n + 1].puzzle) {
      EXPECT_LT(Levels()[n + 1].Solution().repositions, depth) << "level " << n + 1 << " after hard level " << n;
    }
  }
}

TEST(LevelGuide, TheClockFollowsTheTimeFormulaAndIsTightOnlyOnTheClockBoostersLevel) {
  for (int n = 1; n <= kShipped; ++n) {
    const Shipped& s = Levels()[n];
    if (!s.puzzle) continue;
    const int formula = RunTimeFor(PlanFor(n, GameHardLevels()), s.Solution(), static_cast<int>(s.config.shapeDatas.size()));
    if (n == kTightClockLevel) {
      EXPECT_LT(s.config.RunTime, formula) << "level " << n;
    } else {
      EXPECT_EQ(s.config.RunTime, formula) << "level " << n;
    }
  }
}

bool SameMoves(const SolveResult& a, const SolveResult& b) {
  return std::equal(a.moves.begin(), a.moves.end(), b.moves.begin(), b.moves.end(),
                    [](const SolutionMove& x, const SolutionMove& y) { return x.piece == y.piece && x.path == y.path; });
}

// What each guide level shows, read off the level file.
bool Shows(const LevelConfig& c, const std::string& what) {
  auto anyShape = [&](auto has) {
    return std::any_of(c.shapeDatas.begin(), c.shapeDatas.end(), [&](const CTreeData& s) {
      return has(s) || std::any_of(s.Children.begin(), s.Children.end(), has);
    });
  };
  auto anyDoor = [&](auto has) { return std::any_of(c.wallDatas.begin(), c.wallDatas.end(), has); };
  if (what == "star pieces") return anyShape([](const CTreeData& s) { return s.Starsign != 0; });
  if (what == "glued groups") return anyShape([](const CTreeData& s) { return s.Embedded == 2; });
  if (what == "embedded pieces") return anyShape([](const CTreeData& s) { return s.Embedded == 1; });
  if (what == "bombs") return anyShape([](const CTreeData& s) { return s.Boom != 0; });
  if (what == "covers") return anyShape([](const CTreeData& s) { return s.CoverCount != 0; });
  if (what == "mechanical doors") return anyDoor([](const CWallData& w) { return IsMechanicalDoor(w.WallType); });
  if (what == "door ice") return anyDoor([](const CWallData& w) { return w.bFreeze != 0; });
  if (what == "travelling locks") return anyDoor([](const CWallData& w) { return w.bLock != 0; });
  if (what == "shaped obstacles")
    return std::any_of(c.obstacles.begin(), c.obstacles.end(),
                       [](const CObstacles& o) { return o.ObstacleID > kLastShapedObstacleFree; });
  const std::vector<std::string> named = MechanicsOf(c);
  return std::find(named.begin(), named.end(), what) != named.end();
}

// The mechanics a level contains, door rules and bombs included.
std::vector<std::string> Mechanics(const LevelConfig& c) {
  std::vector<std::string> out = MechanicsOf(c);
  for (const char* extra : {"bombs", "mechanical doors", "door ice", "travelling locks"})
    if (Shows(c, extra)) out.emplace_back(extra);
  return out;
}

LevelConfig Stripped(const LevelConfig& level, const std::string& mechanic) {
  constexpr int kMechanicalToPlain = 4;  // mechanical doors 13..16 are plain doors 9..12 that switch
  LevelConfig c = Without(level, mechanic);
  for (CWallData& w : c.wallDatas) {
    if (mechanic == "mechanical doors" && IsMechanicalDoor(w.WallType)) w.WallType -= kMechanicalToPlain, w.bOpen = 0;
    if (mechanic == "door ice") w.bFreeze = 0;
    if (mechanic == "travelling locks") w.bLock = 0;
  }
  if (mechanic == "bombs")
    for (CTreeData& s : c.shapeDatas) s.Boom = 0;
  return c;
}

TEST(LevelGuide, EachGuideLevelShowsItsMechanicAndTheMechanicMatters) {
  const std::vector<std::pair<int, std::string>> guide{
      {7, "floor tiles"},      {15, "arrows"},         {25, "ice"},          {35, "locks and keys"},
      {44, "ropes and scissors"}, {52, "glued groups"}, {61, "star pieces"},  {70, "bombs"},
      {85, "embedded pieces"}, {120, "mechanical doors"}, {170, "door ice"}, {220, "travelling locks"},
      {270, "covers"},         {272, "shaped obstacles"}};
  for (const auto& [n, what] : guide) {
    const Shipped& s = Levels()[n];
    EXPECT_TRUE(Shows(s.config, what)) << "level " << n << " does not show " << what;
    if (!s.puzzle) continue;
    // Taken out, each mechanic changes the minimal solution: its depth, or which piece goes
    // where and in what order.
    for (const std::string& name : Mechanics(s.config)) {
      std::string error;
      const auto plain = Puzzle::FromLevel(Stripped(s.config, name), error);
      ASSERT_TRUE(plain) << "level " << n << " without " << name << ": " << error;
      // The record searched the level without each mechanic it names; a travelling lock is a
      // door lock there.
      const std::string named = name == "travelling locks" ? "door locks" : name;
      const auto& figures = s.Record().figures.mechanics;
      const auto measured = std::find_if(figures.begin(), figures.end(), [&](const MechanicFigure& m) { return m.name == named; });
      ASSERT_NE(measured, figures.end()) << "level " << n << ": no figure for " << name;
      const SolveResult& r = measured->solution;
      EXPECT_TRUE(r.status != s.Solution().status || r.repositions != s.Solution().repositions || !SameMoves(r, s.Solution()))
          << "level " << n << ": " << name << " is only decoration";
    }
  }
}

// The rules of the whole set, read off the same figures as the rules of each level: the block
// medians of the ramp, hard levels two above their block's median with a lighter one after, ten
// levels at depth 8 and one at 10, grey blocks' share of the repositions, board sizes, outlines,
// door sides, look-alike neighbours, and the share of levels whose mechanics only reorder play.
TEST(LevelGuide, TheSetMeetsTheRampTheDeepLevelsAndTheVarietyQuotas) {
  std::vector<LevelSummary> summaries;
  for (int n = 1; n <= kShipped; ++n) {
    const Shipped& s = Levels()[n];
    ASSERT_TRUE(s.puzzle) << "level " << n << ": " << s.unmodelled;
    summaries.push_back(Summarise(n, Hard(n), s.config, *s.puzzle, s.Record().figures));
  }
  for (const std::string& fault : SetFaults(summaries)) ADD_FAILURE() << fault;
}

TEST(LevelGuide, TheBoosterLevelsSuitTheirBooster) {
  // 12 teaches the hammer, which cannot hit grey blocks; 16 the hairdryer, which takes every
  // piece of one colour.
  const auto& twelve = Levels()[12].config.shapeDatas;
  EXPECT_TRUE(std::none_of(twelve.begin(), twelve.end(), [](const CTreeData& s) { return s.ColorID == kNeutralColor; }));
  std::map<int, int> colours;
  for (const CTreeData& s : Levels()[16].config.shapeDatas)
    if (s.ColorID != kNeutralColor) ++colours[s.ColorID];
  EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](auto c) { return c.second >= 3; }))
      << "level 16 has no colour on three pieces or more";
}

}  // namespace
}  // namespace sg::levels::test
