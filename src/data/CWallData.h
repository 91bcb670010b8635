#pragma once
// One wall, corner or door piece of a level file.

#include <string>
#include <vector>

#include "data/PointVer3.h"

namespace sg {

struct CWallData {
  /// Piece position; floats x, y, z.
  PointVer3 point;
  /// Door colour (ColorType 1..13); 0 keeps the template's sprite. Ignored for plain walls.
  int ColorID = 0;
  /// A WallType value (see WallType.h for the door helpers).
  int WallType = 0;
  /// Mechanical doors only: non-zero = starts open.
  int bOpen = 0;
  /// Template name; required. Contains "door" -> "door/" folder, else "wall/".
  std::string ObjName;
  /// Doors only: the board cells the door spans, x and y as integer text.
  std::vector<PointVer3> DoorPoint;
  /// Doors only: ice count; 0 = no ice.
  int bFreeze = 0;
  /// Plain and star doors only: 0 none, 1 right-hand lock, other non-zero left-hand lock.
  int bLock = 0;
};

}  // namespace sg
