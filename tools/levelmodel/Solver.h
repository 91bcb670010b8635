#pragma once
// Solver: breadth-first search over board states for a sequence of drags that wins the level.
// A move drags one piece along a path of single-cell steps; it either repositions the piece or
// ends on a cell where a door fits, and the piece leaves. While every rule is monotone (leaving
// never hurts the pieces that stay), departures are taken as soon as they are possible and the
// search branches only on repositioning moves, so it finds a solution with the fewest of them.

#include <cstddef>
#include <vector>

#include "Puzzle.h"

namespace sg::levels {

struct SolveBudget {
  std::size_t maxStates = 400'000;
  double maxSeconds = 20.0;
};

enum class SolveStatus { Solved = 0, Unsolvable = 1, BudgetExhausted = 2 };

struct SolutionMove {
  int piece = 0;              // index in shapeDatas
  std::vector<Vec2i> path;    // anchor cells, from the start cell to the last one
  int door = -1;              // index in Puzzle::Doors() of the door it leaves by; -1: repositioning
};

struct SolveResult {
  SolveStatus status = SolveStatus::Unsolvable;
  std::vector<SolutionMove> moves;
  std::size_t states = 0;  // distinct states visited
  int repositions = 0;
};

/// A quick necessary condition for a win: every piece that has to leave reaches a door it fits
/// when it is alone on the board.
bool EveryPieceCanLeaveAlone(const Puzzle& puzzle);

/// `greedyDepartures` false makes departures ordinary branches even for monotone rules (a
/// slower, exhaustive check of the same answer).
SolveResult Solve(const Puzzle& puzzle, const SolveBudget& budget = {}, bool greedyDepartures = true);

}  // namespace sg::levels
