#pragma once
// LevelGenerator: lays out random boards to a level's plan and keeps the first one that the
// solver wins with a number of repositioning moves in the plan's range. The same plan and seed
// always give the same level.

#include <cstdint>
#include <optional>
#include <string>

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
};

/// Nothing, with a reason, when no layout was solved within the attempt limit.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, std::uint64_t seed, std::string& error);

/// The time limit for a solution: a base, seconds per drag, and a little per cell dragged.
int RunTimeFor(const LevelPlan& plan, const SolveResult& solution);

}  // namespace sg::levels
