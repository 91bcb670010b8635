/*
 * Works out where a piece can go by holding sets of anchors as bits, so that one shift moves them
 * all. The constructor turns the puzzle and the rules into tables for each piece: the anchors that
 * fit the board, the allowed steps, and the doors for each anchor with their ways out. The
 * searches mask those tables with the cells other pieces cover and grow a frontier until nothing
 * new turns up. The tables are not refreshed, and puzzle and rules are held by reference, so both
 * must outlive the object and stay unchanged.
 */
#include "BitReach.h"

#include <algorithm>

namespace sg::levels {
namespace {

// True where the door's edge runs vertically; a piece leaving there slides sideways, so its width
// sets the distance.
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

BitReach::BitReach(const Puzzle& puzzle, const RuleSet& rules, const DoorFit& fit)
    : puzzle_(puzzle), rules_(rules), doorsStayPut_(rules.DoorsStayPut()), height_(puzzle.Height()) {
  const int cells = puzzle.Width() * puzzle.Height();
  for (int i = 0; i < cells; ++i) {
    // Cells are numbered column by column. With height 4, cell 3 tops column 0 and cell 4 starts
    // column 1, so the masks stop a shift by one from crossing between columns.
    const int y = i % height_;
    if (y < height_ - 1) notTop_ |= CellBit(i);
    if (y > 0) notBottom_ |= CellBit(i);
  }
  const int n = static_cast<int>(puzzle.Pieces().size());
  pieces_.resize(static_cast<std::size_t>(n));
  exits_.resize(static_cast<std::size_t>(n));
  for (int p = 0; p < n; ++p) {
    const PuzzlePiece& piece = puzzle.Pieces()[p];
    Piece& out = pieces_[p];
    for (Vec2i o : piece.offsets) out.deltas.push_back(o.x * height_ + o.y);
    // Needs at least one offset. The lowest delta may be negative, so the shape is stored relative
    // to it.
    out.lowest = *std::min_element(out.deltas.begin(), out.deltas.end());
    for (int d : out.deltas) out.shape |= CellBit(d - out.lowest);
    for (int s = 0; s < 4; ++s) {
      bool allowed = true;
      // Steps and blocked cells are asked for once, without a board state, so a rule's answer to
      // either must hold for the whole game.
      for (const auto& rule : rules.Rules()) allowed = allowed && rule->AllowsStep(puzzle, p, static_cast<Step>(s));
      out.steps[s] = allowed;
    }
    exits_[p].resize(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
      const Vec2i a{i / height_, i % height_};
      bool ok = true;
      for (Vec2i o : piece.offsets) {
        const Vec2i c = a + o;
        bool open = puzzle.Inside(c) && puzzle.IsCell(c) && !puzzle.IsObstacle(c);
        for (const auto& rule : rules.Rules()) open = open && !rule->BlocksCell(puzzle, p, c);
        ok = ok && open;
      }
      if (!ok) continue;
      out.anchors |= CellBit(i);
      for (int door : fit.Candidates(p, a)) {
        const int side = puzzle.Doors()[door].side;
        const int span = Vertical(side) ? piece.width : piece.height;
        Cells wayOut = 0;
        // A piece two wide leaving to the right needs the cells one and two columns over. These
        // can include its own cells, so `others` must leave the piece itself out.
        for (int k = 1; k <= span; ++k) {
          for (Vec2i o : piece.offsets) {
            const Vec2i c = a + o + Vec2i{Outward(side).x * k, Outward(side).y * k};
            if (puzzle.Inside(c)) wayOut |= CellBit(puzzle.Index(c));
          }
        }
        exits_[p][i].push_back({door, side, wayOut});
        out.doorAnchors |= CellBit(i);
      }
    }
  }
}

Cells BitReach::Covered(const BoardState& state) const {
  Cells covered = 0;
  for (int p = 0; p < state.PieceCount(); ++p)
    if (state.Present(p)) covered |= CellsAt(p, AnchorOf(state, p));
  return covered;
}

// Shifts the covered cells back by each delta to get the anchors they rule out: with cell 12
// covered, a delta of 5 rules out anchor 7.
Cells BitReach::Free(int piece, Cells others) const {
  Cells blocked = 0;
  for (int d : pieces_[piece].deltas) blocked |= ShiftCells(others, -d);
  return pieces_[piece].anchors & ~blocked;
}

// A step right can set bits past the last column; callers clear them by masking with free or
// fitting anchors.
Cells BitReach::Advance(int piece, Cells from) const {
  const std::array<bool, 4>& steps = pieces_[piece].steps;
  Cells to = 0;
  if (steps[static_cast<int>(Step::Up)]) to |= (from & notTop_) << 1;
  if (steps[static_cast<int>(Step::Down)]) to |= (from & notBottom_) >> 1;
  if (steps[static_cast<int>(Step::Left)]) to |= from >> height_;
  if (steps[static_cast<int>(Step::Right)]) to |= from << height_;
  return to;
}

// The seed is taken as reached without being checked against `free`.
Cells BitReach::Flood(int piece, Cells seed, Cells free, Cells stop) const {
  Cells reached = seed, frontier = seed;
  while (frontier != 0) {
    frontier = Advance(piece, frontier & ~stop) & free & ~reached;
    reached |= frontier;
  }
  return reached;
}

int BitReach::StepsThroughOthers(int piece, int anchor, Cells others, int cap) const {
  const Piece& p = pieces_[piece];
  Cells free = Free(piece, others);
  Cells reached = Flood(piece, CellBit(anchor), free);
  // Each round adds one layer of covered anchors, then floods on at no cost, so `steps` is the
  // fewest covered anchors entered. Ways out are not checked, and a piece with nowhere left to
  // step gets `cap`.
  for (int steps = 0;; ++steps) {
    if ((reached & p.doorAnchors) != 0 || steps == cap) return steps;
    // One step further onto any anchor, then on through the free ones.
    const Cells stepped = Advance(piece, reached) & p.anchors & ~reached;
    if (stepped == 0) return cap;
    free |= stepped;
    reached = Flood(piece, reached | stepped, free);
  }
}

// Settles on the first side with a usable door and returns the last usable one there, so the order
// of the candidates matters.
int BitReach::ExitDoor(const BoardState& state, int piece, int anchor, Cells others) const {
  int found = -1, foundSide = 0;
  for (const Exit& e : exits_[piece][anchor]) {
    if (found >= 0 && e.side != foundSide) break;
    if ((e.wayOut & others) != 0) continue;
    if (!doorsStayPut_ && !std::all_of(rules_.Rules().begin(), rules_.Rules().end(),
                                       [&](const auto& r) { return r->DoorOpen(puzzle_, state, e.door); }))
      continue;
    found = e.door;
    foundSide = e.side;
  }
  return found;
}

bool BitReach::FitsSomeDoor(int piece, int anchor, Cells others) const {
  const auto& list = exits_[piece][anchor];
  return std::any_of(list.begin(), list.end(), [others](const Exit& e) { return (e.wayOut & others) == 0; });
}

void BitReach::ExitsOn(const BoardState& state, int piece, Cells from, Cells others, Cells& exits) const {
  ForEachCell(from & pieces_[piece].doorAnchors, [&](int a) {
    if (ExitDoor(state, piece, a, others) >= 0) exits |= CellBit(a);
  });
}

void BitReach::Explore(const BoardState& state, int piece, Cells covered, Explored& out) const {
  const int start = AnchorOf(state, piece);
  const Cells others = covered & ~CellsAt(piece, start);
  const Cells free = Free(piece, others);
  Cells reached = CellBit(start), frontier = reached, exits = 0;
  while (frontier != 0) {
    ExitsOn(state, piece, frontier, others, exits);
    // Exits are found before the frontier advances, so a drag ends on them; if the start is an
    // exit, nothing else is reached.
    frontier = Advance(piece, frontier & ~exits) & free & ~reached;
    reached |= frontier;
  }
  out.reached = reached;
  out.exits = exits;
  out.blocked = Blocked(piece, reached, exits, free, others);
}

// The cells of others on anchors one step on that only they keep it from, and in the ways out
// of the anchors reached where no door fitted.
Cells BitReach::Blocked(int piece, Cells reached, Cells exits, Cells free, Cells others) const {
  // Held anchors fit the board and are one step away, but other pieces cover them.
  const Cells held = Advance(piece, reached & ~exits) & pieces_[piece].anchors & ~free;
  Cells blocked = 0;
  for (int d : pieces_[piece].deltas) blocked |= ShiftCells(held, d);
  ForEachCell(reached & ~exits & pieces_[piece].doorAnchors, [&](int a) {
    for (const Exit& e : exits_[piece][a]) blocked |= e.wayOut;
  });
  return blocked & others;
}

int BitReach::LeaveBy(const BoardState& state, int piece, Cells covered) const {
  const int start = AnchorOf(state, piece);
  const Cells others = covered & ~CellsAt(piece, start);
  const Cells free = Free(piece, others);
  Cells reached = CellBit(start), frontier = reached;
  while (frontier != 0) {
    int door = -1;
    // Goes through the frontier lowest cell first, so the door comes from an anchor the fewest
    // steps away.
    for (Cells c = frontier & pieces_[piece].doorAnchors; c != 0 && door < 0; c &= c - 1)
      door = ExitDoor(state, piece, LowestCell(c), others);
    if (door >= 0) return door;
    frontier = Advance(piece, frontier) & free & ~reached;
    reached |= frontier;
  }
  return -1;
}

bool BitReach::CanLeave(const BoardState& state, int piece, Cells covered) const {
  return LeaveBy(state, piece, covered) >= 0;
}

void BitReach::Extend(const BoardState& state, int piece, const Explored& before, Cells others, Explored& out) const {
  const Cells free = Free(piece, others);
  Cells exits = 0;
  // Anchors reached before are tested again, since a cleared way out can turn one into an exit.
  ExitsOn(state, piece, before.reached, others, exits);
  Cells reached = before.reached;
  Cells frontier = Advance(piece, reached) & free & ~reached;
  while (frontier != 0) {
    reached |= frontier;
    ExitsOn(state, piece, frontier, others, exits);
    frontier = Advance(piece, frontier & ~exits) & free & ~reached;
  }
  out.reached = reached;
  out.exits = exits;
  out.blocked = Blocked(piece, reached, exits, free, others);
}

// Counts anchors reached; cells that kept the piece off further anchors are in `blocked` instead.
Cells BitReach::Footprint(int piece, const Explored& explored) const {
  Cells cells = 0;
  for (int d : pieces_[piece].deltas) cells |= ShiftCells(explored.reached, d);
  ForEachCell(explored.reached & pieces_[piece].doorAnchors, [&](int a) {
    for (const Exit& e : exits_[piece][a]) cells |= e.wayOut;
  });
  return cells;
}

// Walks again inside the explored set, so the other pieces need not be passed in. It does not go
// on from exits, so anchors that Extend reached only through one are not listed.
void BitReach::InReachOrder(const BoardState& state, int piece, const Explored& explored, std::vector<int>& resting,
                            std::vector<int>& exits) const {
  resting.clear();
  exits.clear();
  const int start = AnchorOf(state, piece);
  const int width = puzzle_.Width();
  const std::array<bool, 4>& steps = pieces_[piece].steps;
  Cells seen = CellBit(start);
  // Anchors are marked seen when queued, so each takes at most one slot.
  int queue[kMostCells];
  int tail = 0;
  queue[tail++] = start;
  for (int head = 0; head < tail; ++head) {
    const int at = queue[head];
    if (explored.exits & CellBit(at)) {
      exits.push_back(at);
      continue;
    }
    if (at != start) resting.push_back(at);
    const int x = at / height_, y = at % height_;
    // The order must match the numbering of Step, because `s` indexes both arrays; -1 marks a step
    // off the board.
    const int next[4] = {y + 1 < height_ ? at + 1 : -1, y > 0 ? at - 1 : -1, x > 0 ? at - height_ : -1,
                         x + 1 < width ? at + height_ : -1};
    for (int s = 0; s < 4; ++s) {
      if (!steps[s] || next[s] < 0 || !(explored.reached & CellBit(next[s])) || (seen & CellBit(next[s]))) continue;
      seen |= CellBit(next[s]);
      queue[tail++] = next[s];
    }
  }
}

}  // namespace sg::levels
