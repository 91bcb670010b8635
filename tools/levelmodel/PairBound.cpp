#include "PairBound.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

namespace sg::levels {
namespace {

struct Component {
  Cells anchors;
  bool exit;  // from some anchor of it the piece leaves
};

// The ways one piece can be dragged with the other at each of its places: components of free
// anchors (drags are reversible, so a piece goes anywhere within its component), and whether a
// door takes it from somewhere in each.
struct Moves {
  std::vector<int> label;  // [place of the other * kMostCells + anchor]: component, -1 none
  std::vector<Component> components;
  std::vector<std::vector<int>> leaving;  // [place of the other]: the components with an exit
};

Moves MovesOf(const BitReach& reach, int piece, int other, int places, int gone) {
  Moves m;
  m.label.assign(static_cast<std::size_t>(places) * kMostCells, -1);
  m.leaving.resize(static_cast<std::size_t>(places));
  auto fill = [&](int place, Cells others) {
    const Cells free = reach.Free(piece, others);
    for (Cells rest = free; rest != 0;) {
      const Cells component = reach.Flood(piece, CellBit(LowestCell(rest)), free);
      rest &= ~component;
      bool exit = false;
      ForEachCell(component, [&](int a) { exit = exit || reach.FitsSomeDoor(piece, a, others); });
      const int id = static_cast<int>(m.components.size());
      m.components.push_back({component, exit});
      if (exit) m.leaving[place].push_back(id);
      ForEachCell(component, [&](int a) { m.label[static_cast<std::size_t>(place) * kMostCells + a] = id; });
    }
  };
  ForEachCell(reach.Anchors(other), [&](int place) { fill(place, reach.CellsAt(other, place)); });
  fill(gone, 0);
  return m;
}

}  // namespace

PairBound::PairBound(const Puzzle& puzzle, const BitReach& reach, std::size_t maxBytes, bool conflicts)
    : puzzle_(puzzle), reach_(reach) {
  const auto& pieces = puzzle.Pieces();
  const int n = static_cast<int>(pieces.size());
  std::vector<int> kind(static_cast<std::size_t>(n), -1);
  std::map<std::tuple<int, int, int, bool>, int> kinds;
  for (int p = 0; p < n; ++p) {
    const PuzzlePiece& q = pieces[p];
    if (q.coverCount > 0 || q.glue >= 0 || q.carrier >= 0) continue;
    kind[p] = kinds.emplace(std::tuple{q.shapeId, q.colour, q.arrow, q.star}, p).first->second;
  }
  const std::size_t tableBytes = static_cast<std::size_t>(kPlaces) * kPlaces;
  std::map<std::pair<int, int>, int> built;  // (kind of x, kind of y) -> table
  partners_.resize(static_cast<std::size_t>(n));
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      if (x == y || kind[x] < 0 || kind[y] < 0) continue;
      if (pieces[x].colour == kNeutralColor && pieces[y].colour == kNeutralColor) continue;
      auto it = built.find({kind[x], kind[y]});
      if (it == built.end()) {
        if (bytes_ + 4 * tableBytes > maxBytes) {
          partners_.assign(static_cast<std::size_t>(n), {});
          conflicts_.clear();
          tables_.clear();
          bytes_ = 0;
          return;
        }
        Tables t;
        BuildPair(kind[x], kind[y], t);
        bytes_ += 4 * tableBytes;
        // Each pair of kinds keeps its tables in both orders: x's drags, then its share of both.
        tables_.push_back(std::move(t.forX));
        tables_.push_back(std::move(t.bothX));
        it = built.emplace(std::pair{kind[x], kind[y]}, static_cast<int>(tables_.size()) - 2).first;
        tables_.push_back(std::move(t.forY));
        tables_.push_back(std::move(t.bothY));
        built.emplace(std::pair{kind[y], kind[x]}, static_cast<int>(tables_.size()) - 2);
      }
      const std::vector<std::uint8_t>& table = tables_[static_cast<std::size_t>(it->second)];
      const std::vector<std::uint8_t>& both = tables_[static_cast<std::size_t>(it->second) + 1];
      if (conflicts && x < y && std::any_of(both.begin(), both.end(), [](std::uint8_t v) { return v != 0; })) {
        const auto back = built.find({kind[y], kind[x]});
        conflicts_.push_back({x, y, both.data(), table.data(), tables_[static_cast<std::size_t>(back->second)].data()});
      }
      // A pair that never asks for a drag of x adds nothing.
      if (std::any_of(table.begin(), table.end(), [](std::uint8_t v) { return v != 0 && v != kNever; }) ||
          std::find(table.begin(), table.end(), kNever) != table.end())
        partners_[x].push_back({y, table.data()});
    }
  }
  pieces_ = n;
  tableOf_.assign(static_cast<std::size_t>(n) * n, nullptr);
  for (int x = 0; x < n; ++x)
    for (const Partner& p : partners_[x]) tableOf_[static_cast<std::size_t>(x) * n + p.piece] = p.table;
  active_ = true;
}

// Both tables of a pair, by a breadth-first search backwards from the places where the pair is
// done, where a drag of the piece counted costs one and everything else nothing.
void PairBound::BuildPair(int x, int y, Tables& out) const {
  const Moves mx = MovesOf(reach_, x, y, kPlaces, kGone);
  const Moves my = MovesOf(reach_, y, x, kPlaces, kGone);
  const bool xStays = puzzle_.Pieces()[x].colour == kNeutralColor;
  const bool yStays = puzzle_.Pieces()[y].colour == kNeutralColor;
  const Cells ax = reach_.Anchors(x), ay = reach_.Anchors(y);

  // x's drags cost `costX`, y's `costY`, departures nothing.
  auto search = [&](int costX, int costY, std::vector<std::uint8_t>& cost) {
    cost.assign(static_cast<std::size_t>(kPlaces) * kPlaces, kNever);
    std::vector<char> doneX(mx.components.size(), 0), doneY(my.components.size(), 0);
    std::vector<char> doneXLeaving(kPlaces, 0), doneYLeaving(kPlaces, 0), expanded(cost.size(), 0);
    std::deque<int> queue;
    auto reach = [&](int px, int py, int d, bool free) {
      const std::size_t at = static_cast<std::size_t>(px) * kPlaces + py;
      if (d >= cost[at]) return;
      cost[at] = static_cast<std::uint8_t>(std::min(d, kNever - 1));
      free ? queue.push_front(static_cast<int>(at)) : queue.push_back(static_cast<int>(at));
    };
    reach(kGone, kGone, 0, true);
    if (yStays) ForEachCell(ay, [&](int py) { reach(kGone, py, 0, true); });
    if (xStays) ForEachCell(ax, [&](int px) { reach(px, kGone, 0, true); });
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      if (expanded[static_cast<std::size_t>(at)]) continue;
      expanded[static_cast<std::size_t>(at)] = 1;
      const int px = at / kPlaces, py = at % kPlaces, d = cost[static_cast<std::size_t>(at)];
      // Backwards along a drag of y (within its component, x where it is) ...
      if (py != kGone) {
        const int c = my.label[static_cast<std::size_t>(px) * kMostCells + py];
        if (c >= 0 && !doneY[c]) {
          doneY[c] = 1;
          ForEachCell(my.components[c].anchors, [&](int q) { reach(px, q, d + costY, costY == 0); });
        }
      } else if (!doneYLeaving[px]) {
        // ... or along y's departure from any component with a way out.
        doneYLeaving[px] = 1;
        for (int c : my.leaving[px]) ForEachCell(my.components[c].anchors, [&](int q) { reach(px, q, d, true); });
      }
      if (px != kGone) {
        const int c = mx.label[static_cast<std::size_t>(py) * kMostCells + px];
        if (c >= 0 && !doneX[c]) {
          doneX[c] = 1;
          ForEachCell(mx.components[c].anchors, [&](int q) { reach(q, py, d + costX, costX == 0); });
        }
      } else if (!doneXLeaving[py]) {
        doneXLeaving[py] = 1;
        for (int c : mx.leaving[py]) ForEachCell(mx.components[c].anchors, [&](int q) { reach(q, py, d, true); });
      }
    }
  };
  std::vector<std::uint8_t> yFirst, both;
  search(1, 0, out.forX);
  search(0, 1, yFirst);
  search(1, 1, both);
  // y's tables are looked up with y's place first. What both need beyond their own counts is the
  // pair's conflict: drags neither alone has to make, but one of them must.
  const std::size_t size = yFirst.size();
  out.forY.assign(size, kNever);
  out.bothX.assign(size, 0);
  out.bothY.assign(size, 0);
  for (int px = 0; px < kPlaces; ++px) {
    for (int py = 0; py < kPlaces; ++py) {
      const std::size_t xy = static_cast<std::size_t>(px) * kPlaces + py, yx = static_cast<std::size_t>(py) * kPlaces + px;
      out.forY[yx] = yFirst[xy];
      if (both[xy] == kNever || out.forX[xy] == kNever || yFirst[xy] == kNever) continue;
      const int extra = both[xy] - out.forX[xy] - yFirst[xy];
      out.bothX[xy] = out.bothY[yx] = static_cast<std::uint8_t>(std::max(0, extra));
    }
  }
}

int PairBound::Bound(const BoardState& state) const {
  if (!active_) return 0;
  int total = 0;
  std::uint8_t counts[kMostPieces] = {};
  for (int x = 0; x < state.PieceCount(); ++x) {
    if (partners_[x].empty() || !state.Present(x)) continue;
    const std::size_t row = static_cast<std::size_t>(reach_.AnchorOf(state, x)) * kPlaces;
    int most = 0;
    for (const Partner& p : partners_[x]) {
      const int place = state.Present(p.piece) ? reach_.AnchorOf(state, p.piece) : kGone;
      const int v = p.table[row + static_cast<std::size_t>(place)];
      if (v == kNever) return kLost;
      most = std::max(most, v);
    }
    counts[x] = static_cast<std::uint8_t>(most);
    total += most;
  }
  return std::min(total + Conflicts(state, counts), kLost - 1);
}

int PairBound::Conflicts(const BoardState& state, const std::uint8_t* counts) const {
  struct Gain {
    int gain, x, y;
  };
  Gain gains[kMostConflicts];
  int n = 0;
  for (const Conflict& c : conflicts_) {
    if (!state.Present(c.x) || !state.Present(c.y)) continue;
    const std::size_t px = static_cast<std::size_t>(reach_.AnchorOf(state, c.x));
    const std::size_t py = static_cast<std::size_t>(reach_.AnchorOf(state, c.y));
    const std::size_t xy = px * kPlaces + py;
    if (c.both[xy] == 0) continue;
    // Both together need this many drags; their own largest counts already stand for some.
    const int together = c.both[xy] + c.forX[xy] + c.forY[py * kPlaces + px];
    const int gain = together - counts[c.x] - counts[c.y];
    if (gain > 0 && n < kMostConflicts) gains[n++] = {gain, c.x, c.y};
  }
  if (n == 0) return 0;
  std::sort(gains, gains + n, [](const Gain& a, const Gain& b) {
    return a.gain != b.gain ? a.gain > b.gain : a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  bool used[kMostPieces] = {};
  int extra = 0;
  for (int i = 0; i < n; ++i) {
    if (used[gains[i].x] || used[gains[i].y]) continue;
    used[gains[i].x] = used[gains[i].y] = true;
    extra += gains[i].gain;
  }
  return extra;
}

void PairBound::Prepare(const BoardState& state, Base& base) const {
  base.most.assign(static_cast<std::size_t>(pieces_), 0);
  base.next.assign(static_cast<std::size_t>(pieces_), 0);
  base.mostWith.assign(static_cast<std::size_t>(pieces_), -1);
  base.total = 0;
  if (!active_) return;
  for (int x = 0; x < pieces_; ++x) {
    if (partners_[x].empty() || !state.Present(x)) continue;
    const std::size_t row = static_cast<std::size_t>(reach_.AnchorOf(state, x)) * kPlaces;
    for (const Partner& p : partners_[x]) {
      const int place = state.Present(p.piece) ? reach_.AnchorOf(state, p.piece) : kGone;
      const std::uint8_t v = p.table[row + static_cast<std::size_t>(place)];
      if (v > base.most[x]) {
        base.next[x] = base.most[x];
        base.most[x] = v;
        base.mostWith[x] = p.piece;
      } else if (v > base.next[x]) {
        base.next[x] = v;
      }
    }
    base.total += base.most[x];
  }
}

int PairBound::AfterDrag(const BoardState& state, int moved, const Base& base) const {
  if (!active_) return 0;
  const int at = reach_.AnchorOf(state, moved);
  int total = base.total - base.most[moved];
  std::uint8_t counts[kMostPieces];
  std::copy(base.most.begin(), base.most.end(), counts);
  // The dragged piece's own count, against everyone.
  int own = 0;
  const std::size_t row = static_cast<std::size_t>(at) * kPlaces;
  for (const Partner& p : partners_[moved]) {
    const int place = state.Present(p.piece) ? reach_.AnchorOf(state, p.piece) : kGone;
    const int v = p.table[row + static_cast<std::size_t>(place)];
    if (v == kNever) return kLost;
    own = std::max(own, v);
  }
  total += own;
  counts[moved] = static_cast<std::uint8_t>(own);
  // Everyone else's, against the dragged piece only.
  for (int x = 0; x < pieces_; ++x) {
    const std::uint8_t* table = tableOf_[static_cast<std::size_t>(x) * pieces_ + moved];
    if (!table || !state.Present(x)) continue;
    const int v = table[static_cast<std::size_t>(reach_.AnchorOf(state, x)) * kPlaces + static_cast<std::size_t>(at)];
    if (v == kNever) return kLost;
    const int others = base.mostWith[x] == moved ? base.next[x] : base.most[x];
    counts[x] = static_cast<std::uint8_t>(std::max(others, v));
    total += counts[x] - base.most[x];
  }
  if (!conflicts_.empty()) total += Conflicts(state, counts);
  return std::min(total, kLost - 1);
}

}  // namespace sg::levels
