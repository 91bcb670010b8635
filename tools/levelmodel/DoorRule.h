#pragma once
// DoorRule: the states of doors that change as pieces leave. After every departure, ice on
// doors melts by one step; then every mechanical door whose ice is gone switches between open
// and closed; and every travelling lock steps to the next plain or star door around the board
// (clockwise for a right-hand lock, the other way for a left-hand one), passing over mechanical
// doors and turning the corner when its side has no door ahead. A door admits a piece only with
// no ice, no lock and, for a mechanical door, open.
//
// Looking for a lock's next door makes every door it looks at take on the kind of that lock, so
// on a board with locks of both kinds a lock can change its kind; the model keeps those kinds
// (and the order of the locks, which decides who looks first) in the state then.

#include <vector>

#include "HazardRule.h"

namespace sg::levels {

class DoorRule final : public HazardRule {
 public:
  explicit DoorRule(const Puzzle& puzzle);
  /// The level has a door whose state can change or that carries a lock.
  static bool Needed(const Puzzle& puzzle);

  int CounterCount() const override { return counters_; }
  void SetFirstCounter(int first) override { first_ = first; }
  void InitCounters(const Puzzle& puzzle, BoardState& state) const override;
  bool DoorOpen(const Puzzle& puzzle, const BoardState& state, int door) const override;
  bool DoorsStayPut() const override { return false; }
  void AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const override;
  void OpenEveryDoor(const Puzzle& puzzle, BoardState& state) const override;
  /// A switching door can close, a lock can move onto a door a piece needs.
  bool Monotone() const override { return monotone_; }

  /// The doors that carry a lock in this state, in the order the locks step.
  std::vector<int> Locks(const BoardState& state) const;

 private:
  bool Right(const BoardState& s, int door) const;
  void SetRight(BoardState& s, int door, bool right) const;
  float Progress(int door, int side, bool right) const;
  int JumpNext(BoardState& s, bool right, int side, int from, bool jump) const;
  void StepLocks(BoardState& s) const;

  struct Door {
    int side = 0;
    float along = 0;
    bool lockable = false;
    bool mechanical = false;
    int open = -1;  // counter slots, -1: none
    int ice = -1;
    int kind = -1;
  };
  std::vector<Door> doors_;
  std::vector<std::vector<int>> bySide_;  // [side]: door indices in the order the game keeps them
  int sidesWithDoors_ = 0;
  int locks_ = 0;          // lock list slots
  int lockSlot_ = -1;
  bool kindsVary_ = false;  // locks of both kinds: kinds and lock order are kept in the state
  bool uniformRight_ = false;
  bool monotone_ = true;
  int counters_ = 0;
  int first_ = 0;
};

}  // namespace sg::levels
