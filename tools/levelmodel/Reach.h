#pragma once
// Reach: every cell one piece can be dragged to from where it stands, one cell at a time, the
// other pieces staying put. A drag that brings the piece onto a cell where a door fits ends
// there: the piece leaves, so the search never passes through such a cell.

#include <array>
#include <vector>

#include "DoorFit.h"

namespace sg::levels {

struct ReachExit {
  Vec2i anchor;
  int door = -1;
};

/// The cells from `start` to `to` along a breadth-first search's parents (cell indices, -1 for
/// unreached, `start` its own parent); empty when `to` was not reached.
std::vector<Vec2i> TracePath(const Puzzle& puzzle, const std::vector<int>& parent, int start, Vec2i to);

class Reach final {
 public:
  /// Static per-piece passability (board cells, obstacles, rule-blocked cells), computed once.
  Reach(const Puzzle& puzzle, const RuleSet& rules, const DoorFit& fit);

  /// Explores from the piece's cell in `state`. Exits come in breadth-first order, nearest first.
  void Explore(const BoardState& state, const Occupancy& owner, int piece);

  const std::vector<Vec2i>& Resting() const { return resting_; }
  const std::vector<ReachExit>& Exits() const { return exits_; }
  /// The other pieces that stood in the way of the last exploration (DoorFit's PieceBit set):
  /// only moving one of them can open a new exit for this piece.
  std::uint64_t Blockers() const { return blockers_; }
  /// Anchor cells from the start of the last exploration to `to` (both included).
  std::vector<Vec2i> PathTo(Vec2i to) const;

 private:
  bool Fits(int piece, Vec2i anchor, const Occupancy& owner);

  const Puzzle& puzzle_;
  const DoorFit& fit_;
  std::vector<std::vector<char>> open_;    // [piece][cell]: the piece may cover this cell
  std::vector<std::vector<char>> anchor_;  // [piece][cell]: every cell of the piece anchored here is open
  std::vector<std::array<bool, 4>> steps_;  // [piece][step]: the rules allow that direction
  std::vector<int> parent_;              // per anchor cell of the last exploration; -1 unreached
  std::vector<int> queue_;
  std::vector<Vec2i> resting_;
  std::vector<ReachExit> exits_;
  int start_ = -1;
  std::uint64_t blockers_ = 0;
};

}  // namespace sg::levels
