#pragma once
// LevelGenerator: lays out random boards to a level's plan and keeps the first one that the
// solver wins with a number of repositioning moves in the plan's range. The same plan and seed
// always give the same level.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Curriculum.h"
#include "LevelSketch.h"
#include "Solver.h"
#include "data/LevelConfig.h"

namespace sg::levels {

struct GeneratedLevel {
  LevelSketch sketch;
  std::string text;  // the level file
  SolveResult solution;
  int attempts = 0;
  bool withinPlan = true;  // false: no layout met the repositioning range; the closest solved one
  std::vector<std::string> stripped;  // mechanics of the plan taken out because they did not matter
};

/// Nothing, with a reason, when no layout was solved within the attempt limit.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, std::uint64_t seed, std::string& error);

/// The time limit for a solution: 6 seconds per drag of the minimal solution and 4 per piece,
/// 0.85 of that on hard levels, rounded up to 5 seconds, at least 30.
int RunTimeFor(const LevelPlan& plan, const SolveResult& solution, int pieces);
/// The clock booster's level: half of that, at least 20.
int TightRunTime(const SolveResult& solution, int pieces);

}  // namespace sg::levels
