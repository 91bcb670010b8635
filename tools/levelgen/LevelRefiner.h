#pragma once
// LevelRefiner: holds a level to the design guide without moving anything on its board. Bombs
// are timed as tight as a minimal solution allows, every mechanic that does not change the
// answer is taken out (one at a time, measured again after each), and the clock is set from the
// solve of what is left.

#include <optional>
#include <string>
#include <vector>

#include "Curriculum.h"
#include "Solver.h"
#include "data/LevelConfig.h"

namespace sg::levels {

struct RefinedLevel {
  LevelConfig level;
  SolveResult solution;                 // of the refined level
  std::vector<std::string> stripped;    // the mechanics taken out, in order
  std::vector<std::string> retimed;     // "bomb on piece N: 999 -> 15 s", ...
};

/// The mechanic a guide level introduces, by the figures' name; nothing for other levels and for
/// the guide levels of boosters and shaped obstacles.
std::optional<std::string> TutorialMechanic(int level);

/// Nothing, with a reason, when the level does not solve within the budget.
std::optional<RefinedLevel> RefineLevel(const LevelConfig& level, const LevelPlan& plan, const SolveBudget& budget,
                                        std::string& error);

}  // namespace sg::levels
