#pragma once
// Floor tiles are solid for every shape but those of the tile's colour, which cross them while
// held (and may rest on them).

#include "HazardRule.h"

namespace sg::levels {

class FloorTileRule final : public HazardRule {
 public:
  bool BlocksCell(const Puzzle& puzzle, int piece, Vec2i cell) const override;
};

}  // namespace sg::levels
