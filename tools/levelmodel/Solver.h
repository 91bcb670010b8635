#pragma once
// Solver: a search, by the number of repositioning drags, for a sequence of drags that wins the
// level. A move drags one piece along a path of single-cell steps; it either repositions the
// piece or ends on a cell where a door fits, and the piece leaves. While every rule is monotone
// (leaving never hurts the pieces that stay), departures are taken as soon as they are possible
// and the search branches only on repositioning moves, so it finds a solution with the fewest of
// them. States are taken in the order of their depth plus a lower bound on the drags still
// needed, deepest first among equals: a goal-directed search that still proves the fewest drags,
// since the bound never overestimates and never drops by more than one per drag. A piece's moves
// are found on cell sets (BitReach), states are packed into a byte per piece and one per hazard
// counter, interchangeable pieces (grey blocks of one shape, say) are kept in a canonical order,
// a piece is never dragged twice in a row when nothing left in between (its second drag reaches
// nothing its first could not), and the search ends cleanly at a state, time or memory limit or
// when told to stop. A glued group or a carrier leaves something behind where it lets go
// (members, a freed child), so its departures are branches of the search, at no drag cost, never
// taken greedily. Boards have at most 128 cells.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "BoardState.h"
#include "Puzzle.h"

namespace sg::levels {

/// Bombs are a limit on moves: a player is taken to make each drag (a piece leaving through a door
/// included), with the wait for the slide before it, within this many seconds, the one human pace
/// the level clocks are set by too, so a bomb of B seconds allows B / kSecondsPerMove moves
/// (rounded down) from the first touch until its piece has left or the level is won. A solution
/// is proven only within that limit; when none is found there, the answer is unsolvable only if
/// the level is unsolvable even without its bombs, else the search counts as ended by its "bombs"
/// limit (a faster player might still win).
inline constexpr int kSecondsPerMove = 6;

struct SolveBudget {
  std::size_t maxStates = 30'000'000;
  double maxSeconds = 60.0;
  std::size_t maxBytes = std::size_t{1} << 30;  // the search's own tables, counted before they grow
  /// Set from another thread to end the search at its next look (within a few hundred states):
  /// the answer is then cut short by the "cancelled" limit.
  const std::atomic<bool>* cancel = nullptr;
};

enum class SolveStatus { Solved = 0, Unsolvable = 1, BudgetExhausted = 2 };

struct SolutionMove {
  int piece = 0;              // index in Puzzle::Pieces() (for a top-level record, its index in shapeDatas)
  std::vector<Vec2i> path;    // anchor cells, from the start cell to the last one
  int door = -1;              // index in Puzzle::Doors() of the door it leaves by; -1: it stays
  /// Nothing left by this drag (a glued group that stays may still have let a member go).
  bool reposition = false;
};

/// How the first move of a level plays, measured over the level's whole shortest layer.
struct FirstMoveFigures {
  bool measured = false;
  int firstMoves = 0;     // distinct first moves from the start (repositioning drags; departures too where they may hurt)
  int working = 0;        // of those, the ones some minimal solution begins with
  /// A first move that lets a piece leave at once (it looks like progress) yet begins no minimal
  /// solution.
  bool temptingWrongMove = false;
  double Share() const { return firstMoves > 0 ? static_cast<double>(working) / firstMoves : 1.0; }
};

struct SolveResult {
  SolveStatus status = SolveStatus::Unsolvable;
  std::vector<SolutionMove> moves;
  std::size_t states = 0;  // distinct states stored
  int repositions = 0;
  std::size_t bytes = 0;   // the largest the search's tables grew
  /// The limit that ended the search before it had its answer: "states", "seconds", "memory",
  /// "cancelled", or "bombs" (no win within a bomb's time, and none proven impossible). Empty
  /// when the search ended by itself.
  std::string limit;
  /// Solved: the repositions are proven the fewest. A limit reached after a win was found leaves
  /// a solution that may not be the shortest.
  bool minimal = false;
  /// The fewest repositioning drags are proven to be at least this (BudgetExhausted included).
  int atLeast = 0;
  FirstMoveFigures first;
};

/// No coloured piece is left on the board.
bool Won(const Puzzle& puzzle, const BoardState& state);
/// Pieces that have left by a door: not a used-up cover, nor a child still hidden in its carrier.
int Departed(const Puzzle& puzzle, const BoardState& state);

/// A quick necessary condition for a win: every piece that has to leave reaches a door it fits
/// when it is alone on the board.
bool EveryPieceCanLeaveAlone(const Puzzle& puzzle);

struct SolveOptions {
  /// false makes departures ordinary branches even for monotone rules (a slower, exhaustive
  /// check of the same answer).
  bool greedyDepartures = true;
  /// Also measure the first moves (finishes the whole layer of the shortest solutions).
  bool firstMoves = false;
  /// Order the search by depth plus a lower bound on the drags still needed (the grey blocks that
  /// stand in every way out of some coloured piece); false searches by depth alone.
  bool lowerBound = true;
  /// With lowerBound: the bound of every pair of pieces alone (PairBound), far stronger than the
  /// grey blocks' and dropping states no play can win from, instead of the grey blocks in every
  /// way out. It leads the search to another of the minimal solutions.
  bool pairBound = false;
  /// Threads the first-move figures may take (each a search of its own; the figures are the
  /// same for any number).
  int threads = 1;
};

SolveResult Solve(const Puzzle& puzzle, const SolveBudget& budget, const SolveOptions& options);
inline SolveResult Solve(const Puzzle& puzzle, const SolveBudget& budget = {}, bool greedyDepartures = true) {
  return Solve(puzzle, budget, SolveOptions{greedyDepartures, false, true});
}

}  // namespace sg::levels
