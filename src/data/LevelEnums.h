#pragma once
// Enumerations whose values appear in level files, and their relatives. Values are binding;
// members with Chinese names in the game's vocabulary are named by their English meaning.

namespace sg {

/// Colour ids: 0 none, 1..13 colours, 14 wall. Colour 11 is the neutral grey block.
enum class ColorType : int {
  None = 0,
  color1 = 1, color2 = 2, color3 = 3, color4 = 4, color5 = 5, color6 = 6, color7 = 7,
  color8 = 8, color9 = 9, color10 = 10, color11 = 11, color12 = 12, color13 = 13,
  Wall = 14,
};
inline constexpr int kNeutralColor = 11;

enum class ArrowType : int { None = 0, LeftRight = 1, UpDown = 2 };

/// Catalogue keys: 1..23 plain shapes, 24..65 cover shapes.
enum class ShapeType : int {
  None = 0,
  Shape1 = 1,
  Shape2 = 2,
  Shape3 = 3,
  Shape4 = 4,
  Shape5 = 5,
  Shape6 = 6,
  Shape7 = 7,
  Shape8 = 8,
  Shape9 = 9,
  Shape10 = 10,
  Shape11 = 11,
  Shape12 = 12,
  Shape13 = 13,
  Shape14 = 14,
  Shape15 = 15,
  Shape16 = 16,
  Shape17 = 17,
  Shape18 = 18,
  Shape19 = 19,
  Shape20 = 20,
  Shape21 = 21,
  Shape22 = 22,
  Shape23 = 23,
  CoverShape24 = 24,
  CoverShape25 = 25,
  CoverShape26 = 26,
  CoverShape27 = 27,
  CoverShape28 = 28,
  CoverShape29 = 29,
  CoverShape30 = 30,
  CoverShape31 = 31,
  CoverShape32 = 32,
  CoverShape33 = 33,
  CoverShape34 = 34,
  CoverShape35 = 35,
  CoverShape36 = 36,
  CoverShape37 = 37,
  CoverShape38 = 38,
  CoverShape39 = 39,
  CoverShape40 = 40,
  CoverShape41 = 41,
  CoverShape42 = 42,
  CoverShape43 = 43,
  CoverShape44 = 44,
  CoverShape45 = 45,
  CoverShape46 = 46,
  CoverShape47 = 47,
  CoverShape48 = 48,
  CoverShape49 = 49,
  CoverShape50 = 50,
  CoverShape51 = 51,
  CoverShape52 = 52,
  CoverShape53 = 53,
  CoverShape54 = 54,
  CoverShape55 = 55,
  CoverShape56 = 56,
  CoverShape57 = 57,
  CoverShape58 = 58,
  CoverShape59 = 59,
  CoverShape60 = 60,
  CoverShape61 = 61,
  CoverShape62 = 62,
  CoverShape63 = 63,
  CoverShape64 = 64,
  CoverShape65 = 65,
};
inline constexpr int kFirstPlainShape = 1;
inline constexpr int kLastPlainShape = 23;
inline constexpr int kFirstCoverShape = 24;
inline constexpr int kLastCoverShape = 65;
constexpr bool IsPlainShape(int shapeId) { return shapeId >= kFirstPlainShape && shapeId <= kLastPlainShape; }
constexpr bool IsCoverShape(int shapeId) { return shapeId >= kFirstCoverShape && shapeId <= kLastCoverShape; }
constexpr bool IsShapeId(int shapeId) { return IsPlainShape(shapeId) || IsCoverShape(shapeId); }

enum class ObsType : int {
  None = 0,
  Obstacle1Cell = 1,
  ObstacleVertical2 = 2,
  ObstacleHorizontal2 = 3,
  ObstacleVertical3 = 4,
  ObstacleHorizontal3 = 5,
  ObstacleVertical4 = 6,
  ObstacleHorizontal4 = 7,
  ObstacleUFacingDown = 8,
  ObstacleUFacingUp = 9,
  ObstacleCrossFacingUp = 10,
  ObstacleLBottomRight = 11,
  ObstacleLBottomLeft = 12,
  ObstacleLTopRight = 13,
  ObstacleLTopLeft = 14,
};
constexpr bool IsObstacleId(int obstacleId) { return obstacleId >= 1 && obstacleId <= 14; }

enum class WalkEnum : int {
  Kong = 0,
  Walk1 = 1, Walk2 = 2, Walk3 = 3, Walk4 = 4, Walk5 = 5,
  Walk6 = 6, Walk7 = 7, Walk8 = 8, Walk9 = 9, Walk10 = 10,
};

/// The shape hazards; each has its own CTreeData field.
enum class DebuffType : int { None = 0, Ice = 1, Lock = 2, Key = 3, Scissors = 4, Rope = 5 };

/// Board sides; the same numbers key the board's door lists.
enum class ExitShapeDirection : int { None = 0, UpExit = 1, DownExit = 2, LeftExit = 3, RightExit = 4 };

/// Wall length in cells, used by the authoring components.
enum class WallLenght : int {
  None = 0,
  one = 1, two = 2, three = 3, four = 4, five = 5, six = 6,
  seven = 7, eight = 8, nine = 9, ten = 10, eleven = 11, twelve = 12,
};

/// The move direction (移动方向).
enum class MoveDirection : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace sg
