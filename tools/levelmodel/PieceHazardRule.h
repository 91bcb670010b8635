#pragma once
// PieceHazardRule: ice, locks and ropes on pieces, and the keys and scissors that open them.
// Every departure melts one step of ice on every piece; a departing key takes one lock off every
// piece; departing scissors (when the piece carries no key) cut every rope of their colour. A
// piece can be picked up only with no ice, no lock and no rope left. Departures only ever free
// pieces, so the rule is monotone.

#include <vector>

#include "HazardRule.h"

namespace sg::levels {

class PieceHazardRule final : public HazardRule {
 public:
  explicit PieceHazardRule(const Puzzle& puzzle);

  int CounterCount() const override { return counters_; }
  void SetFirstCounter(int first) override { first_ = first; }
  void InitCounters(const Puzzle& puzzle, BoardState& state) const override;
  bool CanPick(const Puzzle& puzzle, const BoardState& state, int piece) const override;
  void AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const override;
  bool Distinguishes(const Puzzle& puzzle, int piece) const override;

 private:
  // Per piece: where its counters are (-1: none). Ropes take two counters: the bit set of rope
  // colours, low and high byte.
  struct Slots {
    int ice = -1;
    int lock = -1;
    int ropes = -1;
  };
  int Ropes(const BoardState& s, int slot) const;
  void SetRopes(BoardState& s, int slot, int bits) const;

  std::vector<Slots> slots_;
  int counters_ = 0;
  int first_ = 0;
};

}  // namespace sg::levels
