#include "DoorRule.h"

#include <algorithm>

#include "data/BoardSides.h"
#include "data/WallType.h"

namespace sg::levels {
namespace {

// Counters are bytes; ice that outlasts every departure of a level never melts anyway.
constexpr int kMostIce = 127;
constexpr std::int8_t kNoLock = -1;
// A lock that finds no door on its side turns the corner at most this often.
constexpr int kMostSideTurns = 4;

}  // namespace

bool DoorRule::Needed(const Puzzle& puzzle) {
  return std::any_of(puzzle.Doors().begin(), puzzle.Doors().end(), [](const PuzzleDoor& d) {
    return IsMechanicalDoor(d.wallType) || d.freeze > 0 || d.lock > 0;
  });
}

DoorRule::DoorRule(const Puzzle& puzzle) : bySide_(kSideCount + 1) {
  const auto& doors = puzzle.Doors();
  bool anyRight = false, anyLeft = false, mechanical = false;
  for (std::size_t i = 0; i < doors.size(); ++i) {
    const PuzzleDoor& d = doors[i];
    Door door;
    door.side = d.side;
    door.along = d.along;
    door.lockable = CanCarryLock(d.wallType);
    door.mechanical = IsMechanicalDoor(d.wallType);
    mechanical = mechanical || door.mechanical;
    if (door.mechanical) door.open = counters_++;
    if (d.freeze > 0) door.ice = counters_++;
    if (d.lock > 0) {
      ++locks_;
      (d.lock == 1 ? anyRight : anyLeft) = true;
    }
    bySide_[d.side].push_back(static_cast<int>(i));
    doors_.push_back(door);
  }
  for (const auto& side : bySide_) sidesWithDoors_ += side.empty() ? 0 : 1;
  kindsVary_ = anyRight && anyLeft;
  uniformRight_ = anyRight;
  if (kindsVary_) {
    for (Door& d : doors_)
      if (d.lockable) d.kind = counters_++;
  }
  if (locks_ > 0) {
    lockSlot_ = counters_;
    counters_ += locks_;
  }
  const bool locksTravel = locks_ > 0 && sidesWithDoors_ >= 2;
  monotone_ = !mechanical && !locksTravel;
}

void DoorRule::InitCounters(const Puzzle& puzzle, BoardState& state) const {
  const auto& doors = puzzle.Doors();
  std::vector<std::pair<int, int>> locks;  // (wall record, door): the locks step in file order
  for (std::size_t i = 0; i < doors_.size(); ++i) {
    const Door& d = doors_[i];
    if (d.open >= 0) state.SetCounter(first_ + d.open, doors[i].open ? 1 : 0);
    if (d.ice >= 0) state.SetCounter(first_ + d.ice, static_cast<std::int8_t>(std::min(doors[i].freeze, kMostIce)));
    if (d.kind >= 0) state.SetCounter(first_ + d.kind, doors[i].lock == 1 ? 1 : 0);
    if (doors[i].lock > 0) locks.emplace_back(doors[i].wall, static_cast<int>(i));
  }
  std::sort(locks.begin(), locks.end());
  for (std::size_t i = 0; i < locks.size(); ++i)
    state.SetCounter(first_ + lockSlot_ + static_cast<int>(i), static_cast<std::int8_t>(locks[i].second));
}

std::vector<int> DoorRule::Locks(const BoardState& state) const {
  std::vector<int> out;
  for (int i = 0; i < locks_; ++i) {
    const int door = state.Counter(first_ + lockSlot_ + i);
    if (door != kNoLock) out.push_back(door);
  }
  return out;
}

bool DoorRule::DoorOpen(const Puzzle& puzzle, const BoardState& state, int door) const {
  (void)puzzle;
  const Door& d = doors_[door];
  if (d.ice >= 0 && state.Counter(first_ + d.ice) > 0) return false;
  if (d.open >= 0 && state.Counter(first_ + d.open) == 0) return false;
  for (int i = 0; i < locks_; ++i)
    if (state.Counter(first_ + lockSlot_ + i) == door) return false;
  return true;
}

void DoorRule::OpenEveryDoor(const Puzzle& puzzle, BoardState& state) const {
  (void)puzzle;
  for (const Door& d : doors_) {
    if (d.open >= 0) state.SetCounter(first_ + d.open, 1);
    if (d.ice >= 0) state.SetCounter(first_ + d.ice, 0);
  }
  for (int i = 0; i < locks_; ++i) state.SetCounter(first_ + lockSlot_ + i, kNoLock);
}

bool DoorRule::Right(const BoardState& s, int door) const {
  const Door& d = doors_[door];
  return d.kind >= 0 ? s.Counter(first_ + d.kind) != 0 : uniformRight_;
}

void DoorRule::SetRight(BoardState& s, int door, bool right) const {
  const Door& d = doors_[door];
  if (d.kind >= 0) s.SetCounter(first_ + d.kind, right ? 1 : 0);
}

// The coordinate along `side`, signed so that it grows in the lock's direction of travel: a
// right-hand lock goes left to right along the top and downwards on the right.
float DoorRule::Progress(int door, int side, bool right) const {
  const float along = doors_[door].along;
  bool clockwiseGrows = true;
  switch (side) {
    case kSideUp: break;
    case kSideRight: clockwiseGrows = false; break;
    case kSideDown: clockwiseGrows = false; break;
    case kSideLeft: break;
    default: return 0;
  }
  return clockwiseGrows == right ? along : -along;
}

// The next door on `side` for a lock at `from`: the nearest one ahead when it stays on its side,
// the first one met when it enters the side (`jump`); ties keep the first in the side's order.
int DoorRule::JumpNext(BoardState& s, bool right, int side, int from, bool jump) const {
  const std::vector<int>& list = bySide_[static_cast<std::size_t>(side)];
  const float fromAt = Progress(from, side, right);
  int best = -1;
  float bestAt = 0;
  for (int d : list) {
    if (d == from) continue;
    SetRight(s, d, right);
    if (!doors_[d].lockable) continue;
    const float at = Progress(d, side, right);
    if (!jump && at <= fromAt) continue;
    if (best < 0 || at < bestAt) {
      best = d;
      bestAt = at;
    }
  }
  return best;
}

void DoorRule::StepLocks(BoardState& s) const {
  if (sidesWithDoors_ < 2) return;
  std::int8_t moved[128];
  int n = 0;
  for (int i = 0; i < locks_; ++i) {
    const int from = s.Counter(first_ + lockSlot_ + i);
    if (from == kNoLock) continue;
    const bool right = Right(s, from);
    int side = doors_[from].side;
    int to = JumpNext(s, right, side, from, false);
    for (int turn = 0; to < 0 && turn < kMostSideTurns; ++turn) {
      side = TurnSide(side, right);  // the board's own side turn table
      to = JumpNext(s, right, side, from, true);
    }
    if (to >= 0) moved[n++] = static_cast<std::int8_t>(to);  // else the lock is dropped
  }
  // Locks of one kind step alike whatever their order: a sorted list merges equal states.
  if (!kindsVary_) std::sort(moved, moved + n);
  for (int i = 0; i < locks_; ++i) s.SetCounter(first_ + lockSlot_ + i, i < n ? moved[i] : kNoLock);
  if (!kindsVary_) return;
  // A door's kind is read only while it holds a lock, and a lock arriving sets it first.
  for (std::size_t d = 0; d < doors_.size(); ++d) {
    if (doors_[d].kind < 0) continue;
    if (std::find(moved, moved + n, static_cast<std::int8_t>(d)) == moved + n) s.SetCounter(first_ + doors_[d].kind, 0);
  }
}

void DoorRule::AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
  (void)puzzle, (void)piece, (void)door;
  for (const Door& d : doors_) {
    if (d.ice >= 0 && state.Counter(first_ + d.ice) > 0)
      state.SetCounter(first_ + d.ice, static_cast<std::int8_t>(state.Counter(first_ + d.ice) - 1));
  }
  // The door switches when the piece is out, after the ice has melted: the departure that takes
  // its last ice off switches it too.
  for (const Door& d : doors_) {
    if (d.open < 0 || (d.ice >= 0 && state.Counter(first_ + d.ice) > 0)) continue;
    state.SetCounter(first_ + d.open, state.Counter(first_ + d.open) != 0 ? 0 : 1);
  }
  if (locks_ > 0) StepLocks(state);
}

}  // namespace sg::levels
