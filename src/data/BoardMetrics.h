#pragma once
// Sizes of the board's pieces, in board cells: the templates build them, and the level tools
// check a level's wall ring by them. Colliders stay a little inside their cells so that a piece
// fits a one-cell gap; moving pieces have rounded corners so that they glide over the seams
// between neighbouring boxes instead of catching on them.

namespace sg {

/// Empty space left on each side of a shape cell's collider.
inline constexpr float kShapeCellGap = 0.02f;
/// Box2D's own skin around every polygon.
inline constexpr float kPhysicsSkin = 0.01f;
/// Rounded skin of a shape cell's collider, on top of Box2D's.
inline constexpr float kShapeEdgeRadius = 0.05f;
/// The box inside both skins, so that the outer extent is 1 - 2 * gap.
inline constexpr float kShapeCellBox = 1.f - 2 * kShapeCellGap - 2 * (kShapeEdgeRadius + kPhysicsSkin);
/// Obstacle and floor-tile cells: with Box2D's skin they fill their cell exactly.
inline constexpr float kFixedCellBox = 1.f - 2 * kPhysicsSkin;
/// Side pieces stand 0.82 beyond the last cell's centre: their inner face is the board's edge.
inline constexpr float kWallThickness = 0.64f;
/// Corners sit 0.83 off diagonally and fill the square between two side pieces.
inline constexpr float kCornerSize = 0.66f;
inline constexpr int kColourCount = 13;
inline constexpr int kLongestWall = 12;
inline constexpr int kWidestDoor = 3;

}  // namespace sg
