#pragma once
// RuleSet: the hazard rules that apply to one level, with their counters laid out in the state.

#include <memory>
#include <vector>

#include "HazardRule.h"

namespace sg::levels {
class CompositeRule;
}

namespace sg::levels {

class RuleSet final {
 public:
  /// The rules the level's content calls for.
  static RuleSet For(const Puzzle& puzzle);

  void Add(std::unique_ptr<HazardRule> rule);
  const std::vector<std::unique_ptr<HazardRule>>& Rules() const { return rules_; }
  int CounterCount() const { return counters_; }
  bool Monotone() const { return monotone_; }
  /// No rule opens or closes doors as the level goes on.
  bool DoorsStayPut() const;
  /// Some rule sets the piece apart from look-alikes.
  bool Distinguishes(const Puzzle& puzzle, int piece) const;
  /// Some rule says the state can no longer be won.
  bool Lost(const Puzzle& puzzle, const BoardState& state) const;
  /// The state at the start of the level: every piece on its start cell, counters set.
  BoardState InitialState(const Puzzle& puzzle) const;
  /// The piece leaves by the door, with every rule's effect of a departure.
  void Leave(const Puzzle& puzzle, BoardState& state, int piece, int door) const;
  /// The glued groups, carriers and covers of the level, or null when it has none.
  const CompositeRule* Composites() const { return composites_; }

 private:
  std::vector<std::unique_ptr<HazardRule>> rules_;
  int counters_ = 0;
  bool monotone_ = true;
  const CompositeRule* composites_ = nullptr;
};

}  // namespace sg::levels
