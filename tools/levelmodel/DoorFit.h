#pragma once
// DoorFit: which door, if any, a piece leaves by when it stands on a given anchor cell: the
// game's door-fit test with its nine conditions (ice, colour, width, anchor row or column,
// lock, kind, span, edge on the door line, free way out), trying the sides up, down, left,
// right and, within the first side that has a fitting door, taking the last one in file order.

#include <cstdint>
#include <vector>

#include "BoardState.h"
#include "Puzzle.h"
#include "RuleSet.h"

namespace sg::levels {

/// Which piece covers each board cell (Puzzle::Index), -1 for none.
using Occupancy = std::vector<short>;
Occupancy BuildOccupancy(const Puzzle& puzzle, const BoardState& state);
/// The bit that stands for a piece in a set of blockers.
inline std::uint64_t PieceBit(int piece) { return piece < 64 ? std::uint64_t{1} << piece : ~std::uint64_t{0}; }

class DoorFit final {
 public:
  DoorFit(const Puzzle& puzzle, const RuleSet& rules);

  /// Index into Puzzle::Doors() of the door the piece leaves by from `anchor`, or -1. Every
  /// other piece found in the way is added to `blockers` (bit i for piece i; all bits from 64 on).
  int Find(const BoardState& state, const Occupancy& owner, int piece, Vec2i anchor, std::uint64_t& blockers) const;
  /// The doors that fit the piece on `anchor` whatever the other pieces and the door states are,
  /// in the order the game tries them.
  const std::vector<int>& Candidates(int piece, Vec2i anchor) const { return candidates_[piece][puzzle_.Index(anchor)]; }

 private:
  bool StaticFit(int piece, Vec2i anchor, int door) const;
  bool WayOutFree(const Occupancy& owner, int piece, Vec2i anchor, int door, std::uint64_t& blockers) const;

  const Puzzle& puzzle_;
  const RuleSet& rules_;
  // Per piece and anchor cell: the doors that fit whatever the other pieces and the door states
  // are, in the order the game tries them.
  std::vector<std::vector<std::vector<int>>> candidates_;
};

}  // namespace sg::levels
