#pragma once
// One fixed obstacle of a level file.

#include "data/PointVer3.h"

namespace sg {

struct CObstacles {
  /// ObsType 1..14.
  int ObstacleID = 0;
  /// Carried in the files; never read by the game.
  int ColorID = 0;
  /// Position; floats x, y, z. The first cell is (floor(x), floor(y)).
  PointVer3 Point;
};

}  // namespace sg
