#pragma once
// One coloured floor tile of a level file.

#include "data/PointVer3.h"

namespace sg {

struct CWalkData {
  /// WalkEnum 1..10; also the colour the tile lets through.
  int walkID = 0;
  /// x as a float, y as a float truncated to a whole number; z ignored.
  PointVer3 Point;
};

}  // namespace sg
