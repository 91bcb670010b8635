#pragma once
// LevelRecord: everything the checks of the shipped levels read off one level, measured once per
// test run (`levelsolve --record FILE`, every level in parallel) and kept as one JSON line per
// level in a file of the build tree, which the level checks and levelreplay read instead of
// solving again. A new figure a check needs goes into LevelFigures (measured by MeasureLevel)
// with its JSON in SolutionFormat: it is then measured here and read back by every check.

#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "LevelFigures.h"
#include "TextHash.h"

namespace sg::levels {

/// The budgets of the checks, in states only, so that the answers are the same on a slow
/// machine: one for a level and its first moves, one for a mechanic that the figures' smaller
/// search left unmeasured (a tight bomb proven too tight by trying every play within it), and
/// one for a bomb level searched with every departure a choice.
inline constexpr double kNoTimeLimit = std::numeric_limits<double>::max();
inline constexpr SolveBudget kRecordLevelBudget{10'000'000, kNoTimeLimit, std::size_t{1} << 31};
inline constexpr SolveBudget kRecordMechanicBudget{20'000'000, kNoTimeLimit, std::size_t{1} << 31};
inline constexpr SolveBudget kRecordEveryOrderBudget{10'000'000, kNoTimeLimit, std::size_t{1} << 31};

struct LevelRecord {
  int level = 0;
  std::string hash;      // of the level file's text: a record of another text is stale
  std::string error;     // set when the text is no level the rules model can play
  double seconds = 0;    // wall time the record took
  LevelFigures figures;  // the solution with its first moves; every mechanic, unmeasured ones searched again
  /// Bomb levels only: searched with every departure a choice (a player may put one off to save
  /// a bomb's time). Status Unsolvable with no states on other levels.
  SolveResult everyOrder;
  bool hasEveryOrder = false;
  /// Measured in the pairs' order (SolveOptions::pairBound): the grey blocks' order ran out of
  /// the level budget.
  bool pairs = false;
  /// The solution as `levelsolve --json` prints it (record indices, sides and walls), for
  /// levelreplay, which plays it through the game.
  nlohmann::ordered_json solutionJson;
};

struct RecordBudgets {
  SolveBudget level = kRecordLevelBudget;
  SolveBudget mechanic = kRecordMechanicBudget;
  SolveBudget everyOrder = kRecordEveryOrderBudget;
};

/// Measures one level from its text.
LevelRecord MeasureRecord(int level, const std::string& text, const RecordBudgets& budgets = {});

nlohmann::ordered_json RecordJson(const LevelRecord& record);
/// Nothing when the line is not a record.
std::optional<LevelRecord> RecordFromJson(const nlohmann::json& j);

/// The records of a file, by level number; empty when it cannot be read.
std::map<int, LevelRecord> ReadRecords(const std::filesystem::path& file);

}  // namespace sg::levels
