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

PairBound::PairBound(const Puzzle& puzzle, const BitReach& reach, std::size_t maxBytes)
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
        if (bytes_ + 2 * tableBytes > maxBytes) {
          partners_.assign(static_cast<std::size_t>(n), {});
          tables_.clear();
          bytes_ = 0;
          return;
        }
        std::vector<std::uint8_t> forX, forY;
        BuildPair(kind[x], kind[y], forX, forY);
        bytes_ += 2 * tableBytes;
        tables_.push_back(std::move(forX));
        it = built.emplace(std::pair{kind[x], kind[y]}, static_cast<int>(tables_.size()) - 1).first;
        tables_.push_back(std::move(forY));
        built.emplace(std::pair{kind[y], kind[x]}, static_cast<int>(tables_.size()) - 1);
      }
      const std::vector<std::uint8_t>& table = tables_[static_cast<std::size_t>(it->second)];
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
void PairBound::BuildPair(int x, int y, std::vector<std::uint8_t>& forX, std::vector<std::uint8_t>& forY) const {
  const Moves mx = MovesOf(reach_, x, y, kPlaces, kGone);
  const Moves my = MovesOf(reach_, y, x, kPlaces, kGone);
  const bool xStays = puzzle_.Pieces()[x].colour == kNeutralColor;
  const bool yStays = puzzle_.Pieces()[y].colour == kNeutralColor;
  const Cells ax = reach_.Anchors(x), ay = reach_.Anchors(y);

  auto search = [&](bool countX, std::vector<std::uint8_t>& cost) {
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
          ForEachCell(my.components[c].anchors, [&](int q) { reach(px, q, d + (countX ? 0 : 1), countX); });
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
          ForEachCell(mx.components[c].anchors, [&](int q) { reach(q, py, d + (countX ? 1 : 0), !countX); });
        }
      } else if (!doneXLeaving[py]) {
        doneXLeaving[py] = 1;
        for (int c : mx.leaving[py]) ForEachCell(mx.components[c].anchors, [&](int q) { reach(q, py, d, true); });
      }
    }
  };
  search(true, forX);
  std::vector<std::uint8_t> yFirst;
  search(false, yFirst);
  // y's table is looked up with y's place first.
  forY.assign(yFirst.size(), kNever);
  for (int px = 0; px < kPlaces; ++px)
    for (int py = 0; py < kPlaces; ++py)
      forY[static_cast<std::size_t>(py) * kPlaces + px] = yFirst[static_cast<std::size_t>(px) * kPlaces + py];
}

int PairBound::Bound(const BoardState& state) const {
  if (!active_) return 0;
  int total = 0;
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
    total += most;
  }
  return std::min(total, kLost - 1);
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
  // Everyone else's, against the dragged piece only.
  for (int x = 0; x < pieces_; ++x) {
    const std::uint8_t* table = tableOf_[static_cast<std::size_t>(x) * pieces_ + moved];
    if (!table || !state.Present(x)) continue;
    const int v = table[static_cast<std::size_t>(reach_.AnchorOf(state, x)) * kPlaces + static_cast<std::size_t>(at)];
    if (v == kNever) return kLost;
    const int others = base.mostWith[x] == moved ? base.next[x] : base.most[x];
    total += std::max(others, v) - base.most[x];
  }
  return std::min(total, kLost - 1);
}

}  // namespace sg::levels
