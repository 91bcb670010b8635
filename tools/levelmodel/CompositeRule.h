#pragma once
// CompositeRule: glued groups, carriers and covers. A glued piece keeps, as a counter, the main
// of the group it belongs to now; only a main is picked up, and it carries its group. A carrier
// frees its embedded child on the cell it leaves from; until then the child is off the board. A
// cover never moves; every departure lowers every cover by one, and a cover at 0 goes, revealing
// what lay under it (a covered piece is hidden and takes no press).

#include <cstdint>

#include "HazardRule.h"

namespace sg::levels {

class CompositeRule final : public HazardRule {
 public:
  explicit CompositeRule(const Puzzle& puzzle);

  int CounterCount() const override { return counters_; }
  void SetFirstCounter(int first) override { first_ = first; }
  void InitCounters(const Puzzle& puzzle, BoardState& state) const override;
  bool CanPick(const Puzzle& puzzle, const BoardState& state, int piece) const override;
  void BeforeLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const override;
  void AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const override;
  bool Distinguishes(const Puzzle& puzzle, int piece) const override;

  /// The main of the glued piece's group now (itself for a main); -1 for a piece never glued.
  int Leader(const BoardState& state, int piece) const {
    const int slot = leaderSlot_[piece];
    return slot < 0 ? -1 : static_cast<std::uint8_t>(state.Counter(first_ + slot));
  }
  void SetLeader(BoardState& state, int piece, int leader) const {
    state.SetCounter(first_ + leaderSlot_[piece], static_cast<std::int8_t>(static_cast<std::uint8_t>(leader)));
  }

 private:
  std::vector<int> leaderSlot_;  // per piece: its leader counter, -1 when never glued
  std::vector<int> covers_;      // the cover pieces
  int departures_ = -1;          // counter of departures so far, saturating at the largest cover
  int mostLayers_ = 0;
  int counters_ = 0;
  int first_ = 0;
};

}  // namespace sg::levels
