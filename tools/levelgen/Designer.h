#pragma once
// Designer: makes a level to a recipe by aiming at depth rather than filtering random boards
// for it. It grows a tight board from the recipe (outline, doors on the recipe's sides, few
// pieces that fill it but for a few cells, the recipe's mechanics on them), then climbs: one
// small change at a time (a piece moved, reshaped or recoloured, a door moved, a hazard handed
// to another piece, a block added or taken away), kept when the level comes closer to the
// recipe's depth and coloured depth while keeping the guide's other rules, with now and then a
// retrograde jump to the start of the same pieces that lies farthest from any departure. The
// guide's full figures are measured only for boards that already meet the quick ones. The same
// recipe and seed always give the same level.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LevelFigures.h"
#include "LevelSketch.h"
#include "Recipe.h"

namespace sg::levels {

struct DesignOptions {
  std::uint64_t seed = 1;
  int restarts = 12;              // fresh boards grown before giving up
  int stepsPerBoard = 600;        // changes tried on each
  std::size_t quickStates = 150'000;     // the solver's budget for one tried change
  std::size_t figureStates = 4'000'000;  // and for the guide's full figures of a finished board
  // How the boards are looked for, to measure what each way is worth: without climbing every
  // grown board is scored once and the next one grown; without the retrograde jumps the climb
  // takes small changes only. 0 evaluations: no limit but the restarts and steps.
  bool climb = true;
  bool retrograde = true;
  int maxEvaluations = 0;
};

struct Design {
  LevelSketch sketch;
  std::string text;  // the level file
  LevelFigures figures;
  std::vector<std::string> faults;  // the guide's rules it breaks (empty: it meets them)
  int evaluations = 0;              // boards solved on the way
  int retrogradeJumps = 0;          // of the changes kept, those that were retrograde jumps
  std::string found;                // "grown", "climbed" or "retrograde": the last step to the result
};

/// The best board found; nothing with a reason when no board solved at all.
std::optional<Design> DesignLevel(const Recipe& recipe, const DesignOptions& options, std::string& error);

}  // namespace sg::levels
