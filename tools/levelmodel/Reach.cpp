/*
 * Answers where one piece can be dragged while the others stand still. The constructor boils the
 * board, the obstacles and the rules down to tables of permitted anchors and directions, so that a
 * search tests only those tables, the door fit and the current occupancy. Explore floods outward
 * breadth first and leaves its results in members that the accessors and PathTo read; the next
 * Explore overwrites them.
 */
#include "Reach.h"

#include <algorithm>

namespace sg::levels {

// Keeps references to the puzzle and the door fit, which must outlive this object; the rules are
// read only here.
Reach::Reach(const Puzzle& puzzle, const RuleSet& rules, const DoorFit& fit)
    : puzzle_(puzzle), fit_(fit) {
  const int cells = puzzle.Width() * puzzle.Height();
  open_.resize(puzzle.Pieces().size());
  for (std::size_t p = 0; p < puzzle.Pieces().size(); ++p) {
    open_[p].assign(static_cast<std::size_t>(cells), 0);
    for (int x = 0; x < puzzle.Width(); ++x) {
      for (int y = 0; y < puzzle.Height(); ++y) {
        const Vec2i c{x, y};
        bool open = puzzle.IsCell(c) && !puzzle.IsObstacle(c);
        for (const auto& rule : rules.Rules()) open = open && !rule->BlocksCell(puzzle, static_cast<int>(p), c);
        open_[p][puzzle.Index(c)] = open;
      }
    }
  }
  anchor_.resize(puzzle.Pieces().size());
  steps_.resize(puzzle.Pieces().size());
  for (std::size_t p = 0; p < puzzle.Pieces().size(); ++p) {
    anchor_[p].assign(static_cast<std::size_t>(cells), 0);
    for (int i = 0; i < cells; ++i) {
      // Cells are numbered column by column, so this undoes Index: with height 5, cell 13 is x =
      // 2, y = 3.
      const Vec2i a{i / puzzle.Height(), i % puzzle.Height()};
      bool ok = true;
      for (Vec2i o : puzzle.Pieces()[p].offsets) ok = ok && puzzle.Inside(a + o) && open_[p][puzzle.Index(a + o)];
      anchor_[p][i] = ok;
    }
    for (int s = 0; s < 4; ++s) {
      bool allowed = true;
      for (const auto& rule : rules.Rules()) allowed = allowed && rule->AllowsStep(puzzle, static_cast<int>(p), static_cast<Step>(s));
      steps_[p][s] = allowed;
    }
  }
  parent_.assign(static_cast<std::size_t>(cells), -1);
}

// The piece's own cells in the occupancy do not count, since a one-cell step usually overlaps
// them. Only a rejection caused by another piece adds to the blockers; walls and rule-blocked
// cells add none.
bool Reach::Fits(int piece, Vec2i anchor, const Occupancy& owner) {
  if (!puzzle_.Inside(anchor) || !anchor_[piece][puzzle_.Index(anchor)]) return false;
  for (Vec2i o : puzzle_.Pieces()[piece].offsets) {
    const int i = puzzle_.Index(anchor + o);
    if (owner[i] >= 0 && owner[i] != piece) {
      blockers_ |= PieceBit(owner[i]);
      return false;
    }
  }
  return true;
}

void Reach::Explore(const BoardState& state, const Occupancy& owner, int piece) {
  std::fill(parent_.begin(), parent_.end(), -1);
  resting_.clear();
  exits_.clear();
  queue_.clear();
  blockers_ = 0;
  const Vec2i start = state.At(piece);
  start_ = puzzle_.Index(start);
  // Being its own parent marks the start as visited, so no step returns to it.
  parent_[start_] = start_;
  queue_.push_back(start_);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int at = queue_[head];
    const Vec2i a{at / puzzle_.Height(), at % puzzle_.Height()};
    // The start is tested too, so a piece already at a fitting door gets an exit with a one-cell
    // path.
    if (const int door = fit_.Find(state, owner, piece, a, blockers_); door >= 0) {
      exits_.push_back({a, door});
      continue;
    }
    if (at != start_) resting_.push_back(a);
    for (int s = 0; s < 4; ++s) {
      const Vec2i next = a + kStepDelta[s];
      // Inside must come before the parent lookup; an anchor off the board goes on to Fits, which
      // rejects it.
      if (!steps_[piece][s] || (puzzle_.Inside(next) && parent_[puzzle_.Index(next)] >= 0)) continue;
      if (!Fits(piece, next, owner)) continue;
      const int ni = puzzle_.Index(next);
      // Marked when queued rather than when taken out, so an anchor enters the queue once and
      // keeps a shortest way back.
      parent_[ni] = at;
      queue_.push_back(ni);
    }
  }
}

std::vector<Vec2i> TracePath(const Puzzle& puzzle, const std::vector<int>& parent, int start, Vec2i to) {
  std::vector<Vec2i> path;
  if (!puzzle.Inside(to)) return path;
  int at = puzzle.Index(to);
  if (parent[at] < 0) return path;
  while (true) {
    path.push_back({at / puzzle.Height(), at % puzzle.Height()});
    if (at == start) break;
    at = parent[at];
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Vec2i> Reach::PathTo(Vec2i to) const { return TracePath(puzzle_, parent_, start_, to); }

}  // namespace sg::levels
