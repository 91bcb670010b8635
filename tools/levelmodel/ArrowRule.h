#pragma once
// Arrows: a left-right piece moves only along its row, an up-down piece only along its column.
// Any other arrow value leaves the piece free, as the game does.

#include "HazardRule.h"

namespace sg::levels {

class ArrowRule final : public HazardRule {
 public:
  bool AllowsStep(const Puzzle& puzzle, int piece, Step step) const override;
};

}  // namespace sg::levels
