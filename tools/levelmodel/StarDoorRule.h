#pragma once
// Star shapes leave only through star doors; every other shape may use a star door of its colour.

#include "HazardRule.h"

namespace sg::levels {

class StarDoorRule final : public HazardRule {
 public:
  bool DoorKindAdmits(const Puzzle& puzzle, int piece, int door) const override;
};

}  // namespace sg::levels
