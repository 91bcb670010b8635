#pragma once
// One catalogue entry: the cells a shape or obstacle kind covers.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace sg {

struct BlockShapeMapVorn {
  /// Columns and rows of the bounding box (read for shapes only).
  int width = 0;
  int height = 0;
  /// Cell mask row by row, row 0 the row of the first cell; kept for reference.
  std::string cellentity;
  /// Covered cells as offsets from the first cell, which is always (0, 0) and comes first.
  std::vector<Vec2i> lisPos;
};

}  // namespace sg
