#pragma once
// LevelFigures: what the design guide reads off a level: the fewest repositioning drags, how
// many first moves work, whether a tempting wrong move exists, whether the key move is a grey
// block's, and which of the level's mechanics matter: taken out, the mechanic changes the fewest
// drags or the pieces free to leave before the first drag, makes the level unsolvable, or gives
// a minimal solution that does not play in the level as it is (a drag it cannot make, a
// departure that does not happen, a bomb that goes off). Each of these proves that the minimal
// solutions differ; a mechanic none of them catches is called idle.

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

enum class Replay { Plays, Fails, Unknown };
/// Plays `solution`, found for `from` (the level with a mechanic taken out), in `puzzle`, the
/// level as it is. Pieces are matched by shape, colour and start cell. Each move must pick its
/// piece, reach its last cell, and leave there exactly when it left in `from`; bombs must hold
/// and the level must be won at the end. Pieces that `from` lacks (an embedded child) may leave
/// at no drag. Unknown when only such a departure, taken too early or too late under rules
/// where leaving can hurt, could be to blame.
Replay PlayIn(const Puzzle& puzzle, const Puzzle& from, const SolveResult& solution);

/// Whether one mechanic matters, given the level's own minimal solution; the level without it is
/// searched within `budget` ("not measured" beyond it). With bombs, a count of drags is taken as
/// known only where the level without its bombs needs as many (else the level is searched once
/// more with every departure a choice); "no win within the bombs" when every play within their
/// moves was tried.
MechanicFigure MeasureMechanic(const LevelConfig& level, const Puzzle& puzzle, const SolveResult& solution,
                               const std::string& name, const SolveBudget& budget);

/// Solves the level (it must read as a puzzle) and measures it; without `firstMoves` the share
/// of working first moves and the tempting wrong move are left unmeasured (a much shorter search
/// on deep levels).
LevelFigures MeasureLevel(const LevelConfig& level, const Puzzle& puzzle, const SolveBudget& budget, bool firstMoves = true);

}  // namespace sg::levels
