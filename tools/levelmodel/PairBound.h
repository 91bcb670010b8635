#pragma once
// PairBound: a lower bound on the repositioning drags still needed, from every pair of pieces
// taken alone. For a pair (x, y) on an otherwise empty board, with every door open and no hazard
// holding either, a table gives for each place of the two the fewest drags of x itself after
// which both (those that have to: grey blocks stay) can be gone, y moving and leaving for free.
// Any play of the level, seen through two of its pieces, is such a play of the pair (other
// pieces and shut doors only take moves away), so x needs at least that many drags of its own,
// whatever y; the bound sums, over the pieces, the largest such count. A drag of x lowers only
// x's term, by one at most, and a departure lowers none, so the bound never drops by more than
// one per drag; a pair that can never both be gone proves the state lost.
//
// Glued pieces move with their group (which may cross floor tiles its members could not), covers
// never move and an embedded child is not on the board yet: none of them takes part, which only
// leaves the others more room.

#include <cstdint>
#include <vector>

#include "BitReach.h"

namespace sg::levels {

class PairBound final {
 public:
  static constexpr int kLost = 255;

  /// Builds the tables of every pair that needs one, unless they would pass `maxBytes`, in which
  /// case the bound is 0 everywhere. With `conflicts`, pairs that need drags neither of the two
  /// needs alone (each could make way for the other, but one must) add them: a stronger bound
  /// that costs more to reckon.
  PairBound(const Puzzle& puzzle, const BitReach& reach, std::size_t maxBytes, bool conflicts = true);

  bool Active() const { return active_; }
  std::size_t Bytes() const { return bytes_; }
  /// The bound for a state, kLost when some pair cannot both be gone.
  int Bound(const BoardState& state) const;

  /// Each piece's largest count in a state, and the next largest, so that the bound of a state
  /// one drag away looks up only the pairs of the piece dragged.
  struct Base {
    std::vector<std::uint8_t> most, next;
    std::vector<int> mostWith;  // the partner of the largest
    int total = 0;
  };
  void Prepare(const BoardState& state, Base& base) const;
  /// Bound() of `state`, which is the prepared one with only `moved` dragged elsewhere.
  int AfterDrag(const BoardState& state, int moved, const Base& base) const;

 private:
  static constexpr int kGone = kMostCells;         // the place of a piece that has left
  static constexpr int kPlaces = kMostCells + 1;   // anchors 0..127, and gone
  static constexpr std::uint8_t kNever = 255;

  /// The pieces a piece's drag count is compared with, each with its table.
  struct Partner {
    int piece;
    const std::uint8_t* table;  // [place of x * kPlaces + place of y]
  };
  struct Tables {
    std::vector<std::uint8_t> forX, forY;    // x's drags with x's place first, y's with y's first
    std::vector<std::uint8_t> bothX, bothY;  // the drags both need beyond those, in either order
  };
  void BuildPair(int x, int y, Tables& out) const;
  /// Adds to `counts` (each piece's largest count) what pairs in conflict ask beyond them: a
  /// disjoint choice of such pairs, the largest first.
  int Conflicts(const BoardState& state, const std::uint8_t* counts) const;

  const Puzzle& puzzle_;
  const BitReach& reach_;
  bool active_ = false;
  std::size_t bytes_ = 0;
  std::vector<std::vector<std::uint8_t>> tables_;
  std::vector<std::vector<Partner>> partners_;  // per piece
  std::vector<const std::uint8_t*> tableOf_;    // [x * pieces + y]: x's table against y, or null
  struct Conflict {
    int x, y;  // x < y
    const std::uint8_t* both;  // [place of x * kPlaces + place of y]
    const std::uint8_t* forX;  // the same
    const std::uint8_t* forY;  // [place of y * kPlaces + place of x]
  };
  static constexpr int kMostPieces = 128;
  static constexpr int kMostConflicts = 1024;
  std::vector<Conflict> conflicts_;
  int pieces_ = 0;
};

}  // namespace sg::levels
