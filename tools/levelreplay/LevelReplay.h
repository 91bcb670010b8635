#pragma once
// Plays a level's solution through the real game, headless, and says whether it ends in the win.

#include <string>

#include "SolverRun.h"

namespace sg::replay {

struct ReplayResult {
  bool won = false;
  int movesPlayed = 0;
  int frames = 0;   // game frames of 1/60 s from the level's start
  std::string why;  // when not won: the move that went wrong, or what was left
};

/// Builds `levelText` as level `levelNumber` and plays `solution` move by move with the finger.
ReplayResult ReplayLevel(const std::string& levelText, int levelNumber, const Solution& solution);

}  // namespace sg::replay
