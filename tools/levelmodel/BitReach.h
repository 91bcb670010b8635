#pragma once
// BitReach: Reach on cell sets, for the search's inner loop. Where a piece can be dragged, the
// other pieces staying put, is a flood fill of its free anchors, one shift per step for all of
// them at once; a drag that brings the piece onto an anchor where a door fits ends there (the
// piece leaves), so those anchors are reached but not passed through, as in Reach. The door a
// piece leaves by is the one DoorFit finds. Single pieces only: a glued group is GroupReach's.

#include <array>
#include <vector>

#include "Cells.h"
#include "DoorFit.h"

namespace sg::levels {

class BitReach final {
 public:
  BitReach(const Puzzle& puzzle, const RuleSet& rules, const DoorFit& fit);

  /// The cells the piece covers when anchored on cell `anchor` (one of its Anchors()).
  Cells CellsAt(int piece, int anchor) const {
    const Piece& p = pieces_[piece];
    return ShiftCells(p.shape, anchor + p.lowest);
  }
  /// The cells every present piece covers.
  Cells Covered(const BoardState& state) const;
  /// Anchors on which the piece fits the board whatever the other pieces do.
  Cells Anchors(int piece) const { return pieces_[piece].anchors; }
  /// Anchors on which it fits with `others` covered.
  Cells Free(int piece, Cells others) const;
  /// The anchors reached from `seed` within `free` by the piece's allowed steps, not stepping on
  /// from those of `stop`.
  Cells Flood(int piece, Cells seed, Cells free, Cells stop = 0) const;
  /// The door the piece leaves by from `anchor` with `others` covered, in the state's door
  /// states; -1 for none.
  int ExitDoor(const BoardState& state, int piece, int anchor, Cells others) const;
  /// Some door fits it on `anchor` with a free way out, whatever state the doors are in.
  bool FitsSomeDoor(int piece, int anchor, Cells others) const;

  struct Explored {
    Cells reached = 0;  // every anchor reached, the start and the exits included
    Cells exits = 0;    // those where it leaves
    /// The cells of the other pieces that stood in its way (on held anchors, or in the way out
    /// of an anchor reached): only moving one of them can give it more.
    Cells blocked = 0;
  };
  /// Explores from where the piece stands; `covered` is Covered(state).
  void Explore(const BoardState& state, int piece, Cells covered, Explored& out) const;
  /// Whether the piece can reach an anchor where it leaves.
  bool CanLeave(const BoardState& state, int piece, Cells covered) const;
  /// A door it leaves by from an anchor it can reach, -1 for none.
  int LeaveBy(const BoardState& state, int piece, Cells covered) const;
  /// Explores again after other pieces made way (`others` a part of what they covered when it
  /// was `before`), going on from what it reached then. Anchors where a door now fits may be
  /// passed through here: `reached` and `blocked` may be larger than Explore's.
  void Extend(const BoardState& state, int piece, const Explored& before, Cells others, Explored& out) const;
  /// The cells whose covering could change an exploration: those the piece covers on every
  /// anchor reached, and the ways out of the anchors reached.
  Cells Footprint(int piece, const Explored& explored) const;

  /// The fewest steps onto anchors the others cover between the piece on `anchor` and one where
  /// some door may fit it, at most `cap`: how deep it is buried, to order a search's ties.
  int StepsThroughOthers(int piece, int anchor, Cells others, int cap) const;

  int AnchorOf(const BoardState& state, int piece) const { return puzzle_.Index(state.At(piece)); }
  /// The anchors of an exploration in the order Reach finds them (breadth first, the steps up,
  /// down, left, right): where the piece comes to rest (the start left out) and where it leaves.
  void InReachOrder(const BoardState& state, int piece, const Explored& explored, std::vector<int>& resting,
                    std::vector<int>& exits) const;

 private:
  struct Exit {
    int door;
    int side;
    Cells wayOut;  // cells that must be free for the piece to slide out
  };
  struct Piece {
    Cells shape = 0;   // its cells, the lowest numbered one at bit 0
    int lowest = 0;    // the cell number of that cell from the anchor
    std::vector<int> deltas;  // cell number of each cell from the anchor
    Cells anchors = 0;
    Cells doorAnchors = 0;  // anchors with some door that may fit
    std::array<bool, 4> steps{};
  };
  Cells Advance(int piece, Cells from) const;
  Cells Blocked(int piece, Cells reached, Cells exits, Cells free, Cells others) const;  // one step of every anchor, as far as the piece may
  void ExitsOn(const BoardState& state, int piece, Cells from, Cells others, Cells& exits) const;

  const Puzzle& puzzle_;
  const RuleSet& rules_;
  bool doorsStayPut_;
  int height_;
  Cells notTop_ = 0, notBottom_ = 0;
  std::vector<Piece> pieces_;
  std::vector<std::vector<std::vector<Exit>>> exits_;  // [piece][anchor]
};

}  // namespace sg::levels
