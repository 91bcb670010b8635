/*
 * Finds where a glued group can be dragged and carries out its release. Explore searches breadth
 * first over the main's anchor cells, with the other members at fixed offsets, and fills resting_
 * and exits_. PathTo reads the parents left by the latest Explore, so it must be called before the
 * next one overwrites them. Drop works from the state alone: it moves the group, lets members with
 * a door leave and regroups the rest.
 */
#include "GroupReach.h"

#include <algorithm>
#include <cstdlib>

namespace sg::levels {

GroupReach::GroupReach(const Puzzle& puzzle, const RuleSet& rules, const DoorFit& fit)
    : puzzle_(puzzle), rules_(rules), fit_(fit), glue_(rules.Composites()) {
  const auto& pieces = puzzle.Pieces();
  family_.resize(pieces.size());
  steps_.resize(pieces.size());
  // The glue value is the index of the group's first main, so family_ is filled only at those
  // indices, in rising piece order. A direction is allowed only if every rule allows it.
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (pieces[p].glue >= 0) family_[pieces[p].glue].push_back(static_cast<int>(p));
    for (int s = 0; s < 4; ++s) {
      bool allowed = true;
      for (const auto& rule : rules.Rules())
        allowed = allowed && rule->AllowsStep(puzzle, static_cast<int>(p), static_cast<Step>(s));
      steps_[p][s] = allowed;
    }
  }
  mine_.assign(pieces.size(), 0);
  parent_.assign(static_cast<std::size_t>(puzzle.Width() * puzzle.Height()), -1);
}

// A main left without other members on the board is not a group.
bool GroupReach::IsGroup(const BoardState& state, int piece) const {
  const int glue = puzzle_.Pieces()[piece].glue;
  if (!glue_ || glue < 0 || !state.Present(piece) || glue_->Leader(state, piece) != piece) return false;
  for (int q : family_[glue])
    if (q != piece && state.Present(q) && glue_->Leader(state, q) == piece) return true;
  return false;
}

// Members keep the order of the record's Children and a main comes before its members, so the
// family's order is the game's member order.
void GroupReach::Members(const BoardState& state, int main, std::vector<int>& out) const {
  out.clear();
  for (int q : family_[puzzle_.Pieces()[main].glue])
    if (state.Present(q) && glue_->Leader(state, q) == main) out.push_back(q);
}

bool GroupReach::Touch(const BoardState& state, int a, int b) const {
  for (Vec2i oa : puzzle_.Pieces()[a].offsets) {
    const Vec2i ca = state.At(a) + oa;
    for (Vec2i ob : puzzle_.Pieces()[b].offsets) {
      const Vec2i cb = state.At(b) + ob;
      // Only a shared edge counts: diagonal neighbours differ by 1 + 1 = 2.
      if (std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y) == 1) return true;
    }
  }
  return false;
}

// Each member joins the first group it touches, and groups already begun are not merged. If pieces
// 4, 5 and 6 come in that order and 6 lies between the other two, the result is {4, 6} and {5}.
// The first member of each group becomes its main, so the order of the list matters.
void GroupReach::Regroup(BoardState& state, const std::vector<int>& members) const {
  if (members.empty()) return;
  std::vector<std::vector<int>> groups{{members.front()}};
  for (std::size_t i = 1; i < members.size(); ++i) {
    const int m = members[i];
    auto joins = [&](const std::vector<int>& g) {
      return std::any_of(g.begin(), g.end(), [&](int o) { return Touch(state, m, o); });
    };
    if (auto g = std::find_if(groups.begin(), groups.end(), joins); g != groups.end())
      g->push_back(m);
    else
      groups.push_back({m});
  }
  for (const auto& g : groups)
    for (int m : g) glue_->SetLeader(state, m, g.front());
}

bool GroupReach::Open(Vec2i c, unsigned colours) const {
  if (!puzzle_.IsCell(c) || puzzle_.IsObstacle(c)) return false;
  // The held group's floor tiles are those of every member's colour.
  const int tile = puzzle_.TileColour(c);
  return tile == 0 || (colours & (1u << tile)) != 0;
}

// The occupancy still shows the group at its starting cells, so mine_ is needed to let members
// pass over them. Inside must be tested before the cell is used as an index.
bool GroupReach::Fits(Vec2i anchor, const Occupancy& owner) {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    for (Vec2i o : puzzle_.Pieces()[members_[i]].offsets) {
      const Vec2i c = anchor + rel_[i] + o;
      if (!puzzle_.Inside(c) || !Open(c, colours_)) return false;
      const short who = owner[puzzle_.Index(c)];
      if (who >= 0 && !mine_[who]) return false;
    }
  }
  return true;
}

// Paints the group at the anchor so that members block each other's way out, then wipes it to -1
// again. The anchor must be the start or one that passed Fits, or the wipe would erase other
// pieces. The first member in order that has a door decides.
int GroupReach::DoorAt(const BoardState& state, Vec2i anchor) {
  auto paint = [&](bool on) {
    for (std::size_t i = 0; i < members_.size(); ++i)
      for (Vec2i o : puzzle_.Pieces()[members_[i]].offsets)
        moved_[puzzle_.Index(anchor + rel_[i] + o)] = static_cast<short>(on ? members_[i] : -1);
  };
  paint(true);
  int door = -1;
  std::uint64_t blockers = 0;
  for (std::size_t i = 0; i < members_.size() && door < 0; ++i)
    door = fit_.Find(state, moved_, members_[i], anchor + rel_[i], blockers);
  paint(false);
  return door;
}

void GroupReach::Explore(const BoardState& state, const Occupancy& owner, int main) {
  Members(state, main, members_);
  const Vec2i base = state.At(main);
  rel_.clear();
  colours_ = 0;
  for (int m : members_) {
    rel_.push_back(state.At(m) - base);
    mine_[m] = 1;
    colours_ |= 1u << puzzle_.Pieces()[m].colour;
  }
  moved_ = owner;
  for (std::size_t i = 0; i < members_.size(); ++i)
    for (Vec2i o : puzzle_.Pieces()[members_[i]].offsets) moved_[puzzle_.Index(base + rel_[i] + o)] = -1;

  std::fill(parent_.begin(), parent_.end(), -1);
  resting_.clear();
  exits_.clear();
  queue_.clear();
  start_ = puzzle_.Index(base);
  // The start is its own parent, which marks it as visited.
  parent_[start_] = start_;
  queue_.push_back(start_);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int at = queue_[head];
    // Undoes an index of x * Height() + y: on a board 12 high, 27 gives {2, 3}.
    const Vec2i a{at / puzzle_.Height(), at % puzzle_.Height()};
    if (const int door = DoorAt(state, a); door >= 0) {
      exits_.push_back({a, door});
      // A group that reaches an exit is not moved further, so no path runs through one and it is
      // not a resting place either.
      continue;
    }
    if (at != start_) resting_.push_back(a);
    for (int s = 0; s < 4; ++s) {
      const Vec2i next = a + kStepDelta[s];
      // Only the main's own step limits are consulted, not those of its members.
      if (!steps_[main][s] || !puzzle_.Inside(next) || parent_[puzzle_.Index(next)] >= 0) continue;
      if (!Fits(next, owner)) continue;
      // Set when the cell is queued, so that no cell enters the queue twice.
      parent_[puzzle_.Index(next)] = at;
      queue_.push_back(puzzle_.Index(next));
    }
  }
  // The next call expects every mark to be 0.
  for (int m : members_) mine_[m] = 0;
  // Letting go where it stands still regroups it: worth a move when that splits the group.
  if (exits_.empty() || exits_.front().anchor != base) {
    BoardState tapped = state;
    Regroup(tapped, members_);
    if (std::any_of(members_.begin(), members_.end(),
                    [&](int m) { return glue_->Leader(tapped, m) != glue_->Leader(state, m); }))
      resting_.insert(resting_.begin(), base);
  }
}

std::vector<Vec2i> GroupReach::PathTo(Vec2i to) const { return TracePath(puzzle_, parent_, start_, to); }

// Members with a door leave first and the main last. members[0] is the main, because a main comes
// before its members.
GroupReach::Release GroupReach::Drop(BoardState& state, int main, Vec2i anchor) const {
  std::vector<int> members;
  Members(state, main, members);
  const Vec2i delta = anchor - state.At(main);
  for (int m : members) state.Place(m, state.At(m) + delta);
  // Every fit is decided with the whole group in place: a member still blocks the others' way out.
  const Occupancy owner = BuildOccupancy(puzzle_, state);
  std::vector<int> doors;
  std::uint64_t blockers = 0;
  for (int m : members) doors.push_back(fit_.Find(state, owner, m, state.At(m), blockers));
  Release release;
  std::vector<int> stay;
  for (std::size_t i = 1; i < members.size(); ++i) {
    if (doors[i] < 0) {
      stay.push_back(members[i]);
      continue;
    }
    if (release.firstDoor < 0) release.firstDoor = doors[i];
    rules_.Leave(puzzle_, state, members[i], doors[i]);
  }
  if (doors[0] >= 0) {
    // With the main leaving, those that stay get new mains from among themselves.
    Regroup(state, stay);
    release.mainDoor = doors[0];
    if (release.firstDoor < 0) release.firstDoor = doors[0];
    rules_.Leave(puzzle_, state, main, doors[0]);
  } else {
    // At the front of the list the main keeps its role; members that no longer connect to it form
    // groups of their own.
    stay.insert(stay.begin(), main);
    Regroup(state, stay);
  }
  return release;
}

}  // namespace sg::levels
