#pragma once
// LevelFigures: what the design guide reads off a level: the fewest repositioning drags, how
// many first moves work, whether a tempting wrong move exists, whether the key move is a grey
// block's, and which of the level's mechanics matter (with the mechanic taken out, the fewest
// drags, the answer itself, or the pieces free to leave before the first drag change).

#include <string>
#include <vector>

#include "Solver.h"
#include "data/LevelConfig.h"

namespace sg::levels {

struct MechanicFigure {
  std::string name;      // "floor tiles", "arrows", "star doors", "ice", ...
  bool matters = false;
  std::string without;   // what the level is without it: "solved in N", "unsolvable", "not measured"
};

struct LevelFigures {
  SolveResult solution;  // with its first-move figures
  bool greyKeyMove = false;  // the first repositioning drag of the solution moves a grey block
  std::vector<MechanicFigure> mechanics;
};

/// The mechanics a level contains, by the names the figures use.
std::vector<std::string> MechanicsOf(const LevelConfig& level);
/// The level with one mechanic taken out (tiles off, arrows off, star doors plain, ice 0, ...).
LevelConfig Without(const LevelConfig& level, const std::string& mechanic);

/// Solves the level (it must read as a puzzle) and measures it.
LevelFigures MeasureLevel(const LevelConfig& level, const Puzzle& puzzle, const SolveBudget& budget);

}  // namespace sg::levels
