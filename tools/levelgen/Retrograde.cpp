/*
 * Finds starts from which a piece needs many drags before it can leave, and writes such a
 * placement back into a level. One search object numbers each distinct placement in the order
 * found, and both passes share that list and its index. The forward pass fills them and flags the
 * placements with an exit; the backward pass then works out neighbours again instead of storing
 * them, which saves memory at the price of a second round of drag searches. The ranked results are
 * copied out, and their states can be handed to PlacedAt with the same level and puzzle.
 */
#include "Retrograde.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "DoorFit.h"
#include "GroupReach.h"
#include "LevelWriter.h"
#include "Reach.h"
#include "RuleSet.h"

namespace sg::levels {
namespace {

constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

// Serves a single Run: the list, flags and index are never cleared. It keeps a reference to the
// puzzle, which must outlive it.
class Explorer final {
 public:
  explicit Explorer(const Puzzle& puzzle)
      : puzzle_(puzzle), rules_(RuleSet::For(puzzle)), fit_(puzzle, rules_), reach_(puzzle, rules_, fit_),
        groups_(puzzle, rules_, fit_), pieces_(static_cast<int>(puzzle.Pieces().size())) {}

  Exploration Run(std::size_t maxStates, std::size_t keep, int least) {
    Exploration out;
    Add(rules_.InitialState(puzzle_));
    // Forward: every placement reachable from the start, and which of them let a piece leave.
    std::vector<BoardState> next;
    out.complete = true;
    for (std::size_t id = 0; id < states_.size(); ++id) {
      // Tested before each expansion, so the last one may carry the count past maxStates. Reaching
      // the limit exactly also counts as incomplete.
      if (states_.size() >= maxStates) {
        out.complete = false;
        break;
      }
      // Neighbours are gathered in next before any Add, because Add can reallocate states_ while
      // states_[id] is still being read.
      leaves_.push_back(Neighbours(states_[id], next) ? 1 : 0);
      for (const BoardState& s : next) Add(s);
    }
    // Placements not expanded (over the limit) are never goals, nor starts.
    const std::size_t expanded = leaves_.size();
    leaves_.resize(states_.size(), 0);
    // Backward: drags are reversible, so the distance from the nearest goal spreads along the
    // same neighbours.
    std::vector<std::uint32_t> distance(states_.size(), kUnset);
    std::vector<std::uint32_t> queue;
    for (std::size_t id = 0; id < expanded; ++id)
      if (leaves_[id]) distance[id] = 0, queue.push_back(static_cast<std::uint32_t>(id));
    // All goals start in the queue at distance 0, so the first distance a placement receives is
    // its smallest and is never revised.
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::uint32_t id = queue[head];
      Neighbours(states_[id], next);
      for (const BoardState& s : next) {
        const auto it = index_.find(Key(s));
        // A neighbour is missing from the index only when the forward pass was cut short.
        if (it == index_.end() || distance[it->second] != kUnset) continue;
        distance[it->second] = distance[id] + 1;
        queue.push_back(it->second);
      }
    }
    out.states = states_.size();
    std::vector<std::uint32_t> order;
    for (std::uint32_t id = 0; id < expanded; ++id) {
      if (distance[id] == kUnset) continue;
      if (out.byDistance.size() <= distance[id]) out.byDistance.resize(distance[id] + 1, 0);
      ++out.byDistance[distance[id]];
      order.push_back(id);
    }
    // Farthest first; among equals the one found first, so the answer follows the start.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return distance[a] > distance[b]; });
    for (std::size_t i = 0; i < order.size() && i < keep; ++i)
      out.farthest.push_back({states_[order[i]], static_cast<int>(distance[order[i]])});
    std::size_t deep = 0;
    while (deep < order.size() && static_cast<int>(distance[order[deep]]) >= least) ++deep;
    // Takes evenly spaced ranks among the first deep entries: with keep 4 and deep 10, ranks 0, 2,
    // 5 and 7. With deep 2 the ranks run 0, 0, 1, 1, and the repeats are skipped.
    for (std::size_t k = 0; k < keep && deep > 0; ++k) {
      const std::size_t i = k * deep / keep;
      if (k > 0 && i == (k - 1) * deep / keep) continue;
      out.spread.push_back({states_[order[i]], static_cast<int>(distance[order[i]])});
    }
    return out;
  }

 private:
  // The state as bytes: each piece's cell (or gone), then the rules' counters.
  std::string Key(const BoardState& s) const {
    // Every field has a fixed width of one byte, so no separators are needed, but coordinates and
    // counters must fit a byte to stay distinct.
    std::string key;
    key.reserve(static_cast<std::size_t>(2 * pieces_ + rules_.CounterCount()));
    for (int p = 0; p < pieces_; ++p) {
      const Vec2i c = s.Present(p) ? s.At(p) : Vec2i{-1, -1};
      key.push_back(static_cast<char>(c.x));
      key.push_back(static_cast<char>(c.y));
    }
    for (int c = 0; c < rules_.CounterCount(); ++c) key.push_back(static_cast<char>(s.Counter(c)));
    return key;
  }

  void Add(const BoardState& s) {
    // The id is the position the state is about to take in states_, so index and list must grow
    // together. A known placement changes nothing.
    if (index_.emplace(Key(s), static_cast<std::uint32_t>(states_.size())).second) states_.push_back(s);
  }

  bool CanPick(const BoardState& s, int piece) const {
    if (!s.Present(piece)) return false;
    return std::all_of(rules_.Rules().begin(), rules_.Rules().end(),
                       [&](const auto& rule) { return rule->CanPick(puzzle_, s, piece); });
  }

  // The placements one repositioning drag away; true when some piece could leave from `s`.
  bool Neighbours(const BoardState& s, std::vector<BoardState>& out) {
    // The list is completed even when a piece can leave, since the backward pass sets out from
    // exactly those placements. Repeated children are harmless: both callers drop them.
    out.clear();
    bool leaves = false;
    const Occupancy owner = BuildOccupancy(puzzle_, s);
    for (int p = 0; p < pieces_; ++p) {
      if (!CanPick(s, p)) continue;
      if (groups_.IsGroup(s, p)) {
        groups_.Explore(s, owner, p);
        leaves = leaves || !groups_.Exits().empty();
        for (Vec2i target : groups_.Resting()) {
          BoardState child = s;
          // A drop that reports a door is not a plain repositioning, so its child is left out.
          if (groups_.Drop(child, p, target).firstDoor < 0) out.push_back(std::move(child));
        }
        continue;
      }
      reach_.Explore(s, owner, p);
      leaves = leaves || !reach_.Exits().empty();
      for (Vec2i target : reach_.Resting()) {
        BoardState child = s;
        child.Place(p, target);
        out.push_back(std::move(child));
      }
    }
    return leaves;
  }

  // Declaration order matters: fit_ is built from rules_, and reach_ and groups_ from both.
  const Puzzle& puzzle_;
  RuleSet rules_;
  DoorFit fit_;
  Reach reach_;
  GroupReach groups_;
  int pieces_;
  std::vector<BoardState> states_;
  std::vector<char> leaves_;
  std::unordered_map<std::string, std::uint32_t> index_;
};

}  // namespace

Exploration ExploreStarts(const Puzzle& puzzle, std::size_t maxStates, std::size_t keep, int least) {
  return Explorer(puzzle).Run(maxStates, keep, least);
}

LevelConfig PlacedAt(const LevelConfig& level, const Puzzle& puzzle, const BoardState& state) {
  LevelConfig out = level;
  for (int p = 0; p < static_cast<int>(puzzle.Pieces().size()); ++p) {
    const PuzzlePiece& piece = puzzle.Pieces()[p];
    // Pieces that are gone or have a carrier keep the point written in the level.
    if (!state.Present(p) || piece.carrier >= 0) continue;
    CTreeData& record = out.shapeDatas[static_cast<std::size_t>(piece.record)];
    // A reference into the copy, so the caller's level stays untouched. A piece with record 3 and
    // child 1 writes to shapeDatas[3].Children[1].
    CTreeData& placed = piece.child >= 0 ? record.Children[static_cast<std::size_t>(piece.child)] : record;
    const Vec2i at = state.At(p);
    placed.point.x = PointText(static_cast<float>(at.x));
    placed.point.y = PointText(static_cast<float>(at.y));
  }
  return out;
}

}  // namespace sg::levels
