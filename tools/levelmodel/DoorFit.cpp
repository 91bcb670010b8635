/*
 * Splits the door test into a part fixed by the level and a part that depends on the state. The
 * constructor runs StaticFit once for each piece, anchor cell and door and keeps the doors that
 * pass in door order. Find then checks just those candidates against the other pieces and the
 * rules' door states. The puzzle and the rules are held by reference, so both must outlive this
 * object.
 */
#include "DoorFit.h"

#include <algorithm>

namespace sg::levels {
namespace {

bool Vertical(int side) { return side == kSideLeft || side == kSideRight; }

Vec2i Outward(int side) {
  switch (side) {
    case kSideUp: return {0, 1};
    case kSideDown: return {0, -1};
    case kSideLeft: return {-1, 0};
    default: return {1, 0};
  }
}

}  // namespace

// Present pieces must lie wholly on the board, as the index is not checked. Where two pieces share
// a cell, the one with the higher index is recorded.
Occupancy BuildOccupancy(const Puzzle& puzzle, const BoardState& state) {
  Occupancy owner(static_cast<std::size_t>(puzzle.Width() * puzzle.Height()), -1);
  for (int i = 0; i < state.PieceCount(); ++i) {
    if (!state.Present(i)) continue;
    for (Vec2i d : puzzle.Pieces()[i].offsets) owner[puzzle.Index(state.At(i) + d)] = static_cast<short>(i);
  }
  return owner;
}

DoorFit::DoorFit(const Puzzle& puzzle, const RuleSet& rules) : puzzle_(puzzle), rules_(rules) {
  const int cells = puzzle.Width() * puzzle.Height();
  const int doors = static_cast<int>(puzzle.Doors().size());
  candidates_.resize(puzzle.Pieces().size());
  for (std::size_t p = 0; p < puzzle.Pieces().size(); ++p) {
    candidates_[p].resize(static_cast<std::size_t>(cells));
    for (int x = 0; x < puzzle.Width(); ++x) {
      for (int y = 0; y < puzzle.Height(); ++y) {
        for (int d = 0; d < doors; ++d) {
          if (StaticFit(static_cast<int>(p), {x, y}, d)) candidates_[p][puzzle.Index({x, y})].push_back(d);
        }
      }
    }
  }
}

// The cheap tests on colour, width and anchor line come first, then the rules, then the
// cell-by-cell tests. For a top door in row 8, a piece of height 2 must have its anchor at y = 8 -
// 2 + 1 = 7, so that it fills rows 7 and 8.
bool DoorFit::StaticFit(int piece, Vec2i a, int door) const {
  const PuzzlePiece& p = puzzle_.Pieces()[piece];
  const PuzzleDoor& d = puzzle_.Doors()[door];
  const Vec2i d0 = d.cells.front();
  const int n = static_cast<int>(d.cells.size());
  if (d.colour != p.colour) return false;
  if (n < (Vertical(d.side) ? p.height : p.width)) return false;
  switch (d.side) {
    case kSideUp: if (a.y != d0.y - p.height + 1) return false; break;
    case kSideDown: if (a.y != d0.y) return false; break;
    case kSideLeft: if (a.x < d0.x) return false; break;
    default: if (a.x > d0.x) return false; break;
  }
  for (const auto& rule : rules_.Rules()) {
    if (!rule->DoorKindAdmits(puzzle_, piece, door)) return false;
  }
  int minX = a.x, maxX = a.x, minY = a.y, maxY = a.y;
  for (Vec2i o : p.offsets) {
    const Vec2i c = a + o;
    const int along = Vertical(d.side) ? c.y : c.x;
    if (along < d.spanMin || along > d.spanMax) return false;
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  // The edge at the door is worked out from the opposite edge and the piece's stated size. At a
  // top door with minY 7 and height 2, 7 + 2 - 1 = 8 must be the door's row.
  switch (d.side) {
    case kSideUp: if (minY + p.height - 1 != d0.y) return false; break;
    case kSideDown: if (maxY - p.height + 1 != d0.y) return false; break;
    case kSideLeft: if (maxX - p.width + 1 != d0.x) return false; break;
    default: if (minX + p.width - 1 != d0.x) return false; break;
  }
  // The obstacle half of the way-out test never changes.
  const int span = Vertical(d.side) ? p.width : p.height;
  // The piece is moved outward by its full depth, since that many steps take its last row or
  // column past the door line. A piece of height 3 at a top door is tested at 1, 2 and 3 steps.
  for (int k = 1; k <= span; ++k) {
    for (Vec2i o : p.offsets) {
      const Vec2i c{a.x + o.x + Outward(d.side).x * k, a.y + o.y + Outward(d.side).y * k};
      if (puzzle_.IsObstacle(c)) return false;
    }
  }
  return true;
}

// Returns at the first other piece it meets, so one call reports at most one blocking piece.
bool DoorFit::WayOutFree(const Occupancy& owner, int piece, Vec2i a, int door, std::uint64_t& blockers) const {
  const PuzzlePiece& p = puzzle_.Pieces()[piece];
  const int side = puzzle_.Doors()[door].side;
  const int span = Vertical(side) ? p.width : p.height;
  for (int k = 1; k <= span; ++k) {
    for (Vec2i o : p.offsets) {
      const Vec2i c{a.x + o.x + Outward(side).x * k, a.y + o.y + Outward(side).y * k};
      // Cells past the edge of the board have no entry in the occupancy.
      if (!puzzle_.Inside(c)) continue;
      const short who = owner[puzzle_.Index(c)];
      if (who >= 0 && who != piece) {
        blockers |= PieceBit(who);
        return false;
      }
    }
  }
  return true;
}

// Keeps going after a door fits, so the last open one on that side wins, and stops when the side
// changes. With candidates 2 and 5 on top and 7 on the left, 5 wins if open, else 2, and 7 is
// tried only when both fail. This relies on the doors of one side standing together in the list.
// Blockers may be set even when a door is returned.
int DoorFit::Find(const BoardState& state, const Occupancy& owner, int piece, Vec2i anchor,
                  std::uint64_t& blockers) const {
  int found = -1;
  for (int door : candidates_[piece][puzzle_.Index(anchor)]) {
    if (found >= 0 && puzzle_.Doors()[door].side != puzzle_.Doors()[found].side) break;
    bool open = WayOutFree(owner, piece, anchor, door, blockers);
    for (const auto& rule : rules_.Rules()) open = open && rule->DoorOpen(puzzle_, state, door);
    if (open) found = door;
  }
  return found;
}

}  // namespace sg::levels
