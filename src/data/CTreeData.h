#pragma once
// One shape of a level file, with its hazards and nested glued or embedded members.

#include <vector>

#include "data/PointVer3.h"

namespace sg {

struct CTreeData {
  /// Position of the shape's first catalogue cell; floats x, y, z.
  PointVer3 point;
  /// ColorType 1..13; 11 is the neutral block.
  int ColorID = 0;
  /// Catalogue key 1..65 (1..23 plain, 24..65 cover).
  int ShapeID = 0;
  /// Local scale; floats x, y, z.
  PointVer3 ShapeScale;
  /// ArrowType: 0 free, 1 left-right only, 2 up-down only.
  int Arrow = 0;
  /// Ice count; > 0 cannot move.
  int Freeze = 0;
  /// Non-zero: star shape.
  int Starsign = 0;
  /// Non-zero: carries a key.
  int Key = 0;
  /// Lock count; > 0 cannot move.
  int Lock = 0;
  /// Colour id of the carried scissors; 0 none.
  int Scissors = 0;
  /// Colour ids of the ropes tied round the shape.
  std::vector<int> eRope;
  /// Bomb countdown in seconds; 0 none.
  int Boom = 0;
  // The four exit lists are carried in the files and never read by the game.
  std::vector<PointVer3> UpExits;
  std::vector<PointVer3> DownExits;
  std::vector<PointVer3> LiftExits;
  std::vector<PointVer3> RightExits;
  /// 0 no children; 1 embedded children; other non-zero: main shape of a glued group.
  int Embedded = 0;
  std::vector<CTreeData> Children;
  /// Cover shapes only: number of layers.
  int CoverCount = 0;
};

}  // namespace sg
