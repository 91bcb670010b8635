#pragma once
// HazardRule: one piece of the game's rules beyond plain sliding and door fit. The search asks
// every rule of a level at the same few points, so a new hazard (ice, locks and keys, ropes and
// scissors, bombs, mechanical doors, travelling door locks, ...) is one more small class: it
// claims counters in the state, and answers the questions below.

#include <string_view>

#include "BoardState.h"
#include "Puzzle.h"

namespace sg::levels {

/// Move directions: one cell up, down, left or right.
enum class Step : int { Up = 0, Down = 1, Left = 2, Right = 3 };
inline constexpr Vec2i kStepDelta[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

class HazardRule {
 public:
  virtual ~HazardRule() = default;

  /// Number of state counters this rule keeps; they start at `first`.
  virtual int CounterCount() const { return 0; }
  virtual void SetFirstCounter(int first) { (void)first; }
  /// Writes the counters' values at the start of the level.
  virtual void InitCounters(const Puzzle& puzzle, BoardState& state) const { (void)puzzle, (void)state; }

  /// Static: a cell the piece can never enter (a floor tile of another colour, ...).
  virtual bool BlocksCell(const Puzzle& puzzle, int piece, Vec2i cell) const {
    (void)puzzle, (void)piece, (void)cell;
    return false;
  }
  /// Static: the piece may move in this direction at all (arrows).
  virtual bool AllowsStep(const Puzzle& puzzle, int piece, Step step) const {
    (void)puzzle, (void)piece, (void)step;
    return true;
  }
  /// Static: the door's kind admits the piece (star shapes and star doors).
  virtual bool DoorKindAdmits(const Puzzle& puzzle, int piece, int door) const {
    (void)puzzle, (void)piece, (void)door;
    return true;
  }

  /// The piece can be picked up in this state (no ice, lock or rope holds it).
  virtual bool CanPick(const Puzzle& puzzle, const BoardState& state, int piece) const {
    (void)puzzle, (void)state, (void)piece;
    return true;
  }
  /// The door admits a piece in this state (not iced, locked or closed).
  virtual bool DoorOpen(const Puzzle& puzzle, const BoardState& state, int door) const {
    (void)puzzle, (void)state, (void)door;
    return true;
  }
  /// False when DoorOpen depends on the state (ice, locks, mechanical doors on doors).
  virtual bool DoorsStayPut() const { return true; }
  /// Opens every door this rule may open later (for the quick check that a piece alone on the
  /// board can reach a door at all).
  virtual void OpenEveryDoor(const Puzzle& puzzle, BoardState& state) const { (void)puzzle, (void)state; }
  /// What a departing piece leaves behind, while it still stands on its cell (a carrier's child).
  virtual void BeforeLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
    (void)puzzle, (void)state, (void)piece, (void)door;
  }
  /// What a departure changes elsewhere on the board (melting, unlocking, switching).
  virtual void AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
    (void)puzzle, (void)state, (void)piece, (void)door;
  }

  /// The piece carries something of its own (a counter, a key, scissors) that sets it apart from
  /// pieces of the same shape and colour, so the two are never swapped to compare states.
  virtual bool Distinguishes(const Puzzle& puzzle, int piece) const {
    (void)puzzle, (void)piece;
    return false;
  }
  /// The state can no longer be won (a bomb went off, ...); the search drops it.
  virtual bool Lost(const Puzzle& puzzle, const BoardState& state) const {
    (void)puzzle, (void)state;
    return false;
  }

  /// True when a departure never takes a possibility away from the pieces that stay. While every
  /// rule of a level says so, the search lets a piece leave as soon as it can; a rule that can
  /// close a door or move a lock onto one must answer false.
  virtual bool Monotone() const { return true; }
};

}  // namespace sg::levels
