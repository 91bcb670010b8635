#pragma once
// WallType: the kind of a wall, corner, bend, connector or door piece. Chinese names of the
// game's vocabulary are named by their English meaning (左 left, 右 right, 上 top, 下 bottom).

#include "data/LevelEnums.h"

namespace sg {

enum class WallType : int {
  None = 0,
  LeftWall = 1,
  RightWall = 2,
  TopWall = 3,
  BottomWall = 4,
  CornerTopLeft = 5,
  CornerTopRight = 6,
  CornerBottomLeft = 7,
  CornerBottomRight = 8,
  LeftDoor = 9,
  RightDoor = 10,
  TopDoor = 11,
  BottomDoor = 12,
  JiXieLeftDoor = 13,
  JiXieRightDoor = 14,
  JiXieTopDoor = 15,
  JiXieBottomDoor = 16,
  StarLeftDoor = 17,
  StarRightDoor = 18,
  StarTopDoor = 19,
  StarBottomDoor = 20,
  BendTopLeftOuterSmall = 21,
  BendTopRightOuterSmall = 22,
  BendBottomLeftOuterSmall = 23,
  BendBottomRightOuterSmall = 24,
  BendTopLeftInnerLarge = 25,
  BendTopRightInnerLarge = 26,
  BendBottomLeftInnerLarge = 27,
  BendBottomRightInnerLarge = 28,
  BendUTop = 29,
  BendUBottom = 30,
  BendULeft = 31,
  BendURight = 32,
  ConnectorITop = 33,
  ConnectorIBottom = 34,
  ConnectorILeft = 35,
  ConnectorIRight = 36,
  BendUTop2x3 = 37,
  BendUBottom2x3 = 38,
  BendULeft2x3 = 39,
  BendURight2x3 = 40,
  BendUTop2x2 = 41,
  BendUBottom2x2 = 42,
  BendULeft2x2 = 43,
  BendURight2x2 = 44,
  BendUTop3x3 = 45,
  BendUBottom3x3 = 46,
  BendULeft3x3 = 47,
  BendURight3x3 = 48,
  BendUTop3x2 = 49,
  BendUBottom3x2 = 50,
  BendULeft3x2 = 51,
  BendURight3x2 = 52,
  BendLTopLeft2x2 = 53,
  BendLBottomLeft2x2 = 54,
  BendLTopRight2x2 = 55,
  BendLBottomRight2x2 = 56,
  Bend7TopLeft3x1 = 57,
  Bend7BottomLeft3x1 = 58,
  Bend7TopRight3x1 = 59,
  Bend7BottomRight3x1 = 60,
  BendUTop1x3 = 61,
  BendUBottom1x3 = 62,
  BendULeft1x3 = 63,
  BendURight1x3 = 64,
};

inline constexpr int kWallTypeCount = 65;

/// Doors are 9..20: plain 9..12, mechanical 13..16, star 17..20; each run is left, right, top,
/// bottom.
constexpr bool IsDoor(int wallType) { return wallType >= 9 && wallType <= 20; }
constexpr bool IsPlainDoor(int wallType) { return wallType >= 9 && wallType <= 12; }
constexpr bool IsMechanicalDoor(int wallType) { return wallType >= 13 && wallType <= 16; }
constexpr bool IsStarDoor(int wallType) { return wallType >= 17 && wallType <= 20; }
/// Plain and star doors may carry a travelling lock; mechanical doors never do.
constexpr bool CanCarryLock(int wallType) { return IsPlainDoor(wallType) || IsStarDoor(wallType); }

/// The board side a door faces (1 top, 2 bottom, 3 left, 4 right); None for every non-door.
constexpr ExitShapeDirection DoorSide(int wallType) {
  if (!IsDoor(wallType)) return ExitShapeDirection::None;
  switch ((wallType - 9) % 4) {
    case 0: return ExitShapeDirection::LeftExit;
    case 1: return ExitShapeDirection::RightExit;
    case 2: return ExitShapeDirection::UpExit;
    default: return ExitShapeDirection::DownExit;
  }
}

constexpr bool IsDoor(WallType t) { return IsDoor(static_cast<int>(t)); }
constexpr bool IsPlainDoor(WallType t) { return IsPlainDoor(static_cast<int>(t)); }
constexpr bool IsMechanicalDoor(WallType t) { return IsMechanicalDoor(static_cast<int>(t)); }
constexpr bool IsStarDoor(WallType t) { return IsStarDoor(static_cast<int>(t)); }
constexpr bool CanCarryLock(WallType t) { return CanCarryLock(static_cast<int>(t)); }
constexpr ExitShapeDirection DoorSide(WallType t) { return DoorSide(static_cast<int>(t)); }

}  // namespace sg
