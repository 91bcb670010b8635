#pragma once
// LevelFigures: what the design guide reads off a level. Depth, the fewest repositioning drags of
// a minimal solution, and its coloured depth (the repositions of coloured pieces); the opening
// departures (pieces that can leave before any reposition); how many first moves work; whether
// a tempting wrong move exists; whether the key move is a grey block's; the headline mechanic
// (the newest the level uses) and what taking out each mechanic does to depth; and, for every
// bomb, how many drags its fuse allows at human pace against the drags of the solution. A
// mechanic matters when, taken out, it changes the fewest drags or the pieces free to leave
// before the first drag, makes the level unsolvable, or gives a minimal solution that does not
// play in the level as it is (a drag it cannot make, a departure that does not happen, a bomb
// that goes off). Each of these proves that the minimal solutions differ; a mechanic none of
// them catches is called idle.

#include <string>
#include <vector>

#include "Solver.h"
#include "data/LevelConfig.h"

namespace sg::levels {

struct MechanicFigure {
  std::string name;      // "floor tiles", "arrows", "star doors", "ice", ...
  bool matters = false;
  /// Without it the level needs at least one reposition less for certain, or cannot be won.
  bool addsDepth = false;
  std::string without;   // what the level is without it: "solved in N", "unsolvable", "not measured"
  SolveResult solution;  // the level without it, as the solver answers it (no first moves)
};

struct BombFigure {
  int piece = 0;     // index in Puzzle::Pieces()
  int seconds = 0;   // the fuse
  int drags = 0;     // drags it allows at human pace, from the first touch
  int leavesAt = 0;  // the drag of the minimal solution that takes its piece out; 0 if it never leaves (a grey block)
};

struct LevelFigures {
  SolveResult solution;  // with its first-move figures
  /// The fewest repositions (with bombs: found with every departure a choice where that needs
  /// fewer) and the coloured pieces' share of them, in the minimal solution `play`.
  int depth = 0;
  int colouredDepth = 0;
  SolveResult play;
  /// `depth` is proven the fewest, departures put off included: a search with every departure
  /// a choice would answer no fewer.
  bool depthProven = false;
  int openingDepartures = 0;
  bool greyKeyMove = false;  // the first repositioning drag of the solution moves a grey block
  std::string headline;      // the newest mechanic the level uses, "" for none
  std::vector<MechanicFigure> mechanics;
  std::vector<BombFigure> bombs;
  /// The headline's figure, or null for a level without mechanics.
  const MechanicFigure* Headline() const;
};

/// The mechanics a level contains, by the names the figures use.
std::vector<std::string> MechanicsOf(const LevelConfig& level);
/// Every mechanic name, in the order the game introduces them (floor tiles first, covers last).
const std::vector<std::string>& MechanicsByIntroduction();
/// The newest mechanic the level uses, "" for none.
std::string HeadlineOf(const LevelConfig& level);
/// Pieces that can leave at the start, one after another, before any reposition.
int OpeningDepartures(const Puzzle& puzzle);
/// A bomb binds when a player who leaves its piece to the end loses: its fuse allows fewer drags
/// than the whole minimal solution (a bomb on a grey block, which never leaves, allows no spare
/// drag at all). A longer fuse is decoration.
bool Binds(const BombFigure& bomb, const SolveResult& play);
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
                               const std::string& name, const SolveBudget& budget, bool pairs = false);
/// MeasureMechanic within `budget` for each mechanic of `figures` left "not measured", the
/// level's own fewest drags reckoned once for all of them.
void MeasureUnmeasured(const LevelConfig& level, const Puzzle& puzzle, LevelFigures& figures, const SolveBudget& budget,
                       bool pairs = false);

/// Solves the level (it must read as a puzzle) and measures it; without `firstMoves` the share
/// of working first moves and the tempting wrong move are left unmeasured (a much shorter search
/// on deep levels). `threads` share out the first moves' layers and the mechanics (the figures
/// are the same for any number). With `pairs`, every search is ordered by the pairs' bound
/// (SolveOptions::pairBound): far faster where coloured pieces stand in each other's way, and
/// the figures that follow a solution (the grey key move, a mechanic whose minimal solution
/// plays without it) are read off the minimal solutions that order finds.
LevelFigures MeasureLevel(const LevelConfig& level, const Puzzle& puzzle, const SolveBudget& budget, bool firstMoves = true,
                          int threads = 1, bool pairs = false);

}  // namespace sg::levels
