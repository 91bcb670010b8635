#pragma once
// The picture families behind PictureBook, one painter per sprite name. Each paints in the
// sprite's own frame (centred, y up) at `size`.

#include <string_view>

#include "platform/Math.h"
#include "platform/Palette.h"
#include "platform/sdl/PictureBook.h"
#include "platform/sdl/PictureShapes.h"

namespace sg::pic {

/// Fixed colours of the board's look.
namespace look {
inline constexpr Color kCellGround = Color::FromRgb8(200, 212, 230);  // the faint grid between tiles
inline constexpr Color kCellTile = Color::FromRgb8(238, 243, 250);
inline constexpr Color kWall = Color::FromRgb8(52, 64, 110);
inline constexpr Color kDoorSlot = Color::FromRgb8(32, 40, 74);
inline constexpr Color kShadow = Color::FromRgb8(160, 172, 198);
inline constexpr Color kGold = palette::kGold;
inline constexpr Color kGoldDark = palette::kGoldDark;
inline constexpr Color kSteel = Color::FromRgb8(176, 186, 200);
inline constexpr Color kSteelDark = Color::FromRgb8(84, 94, 112);
inline constexpr Color kInk = Color::FromRgb8(30, 34, 48);
inline constexpr Color kWhite = Color::FromRgb8(255, 255, 255);
inline constexpr Color kIce = Color::FromRgb8(196, 236, 255);
}  // namespace look

// Pieces: bodies, covers, obstacles and what lies over them.
Polys PieceBody(const PaintOptions& o, Vec2 size, int colourId);
Polys PieceLight(const PaintOptions& o, Vec2 size);
Polys PieceIce(const PaintOptions& o, Vec2 size);
Polys CoverCrate(const PaintOptions& o, Vec2 size);
Polys Stone(const PaintOptions& o, Vec2 size);
Polys FloorTile(const PaintOptions& o, Vec2 size, int colourId);

// The board: cells, walls and doors.
Polys Cell(Vec2 size);
Polys WallSide(Vec2 size);
/// `cornerX`, `cornerY`: the rounded outer corner, -1 or +1 on each axis.
Polys WallCorner(Vec2 size, int cornerX, int cornerY);
Polys Door(const PaintOptions& o, Vec2 size, int colourId);
Polys DoorFrame(Vec2 size);
Polys DoorLeaf(Vec2 size);
Polys DoorIce(Vec2 size);

// Icons.
Polys StarMark(Vec2 size);
Polys Padlock(Vec2 size, int travel);  // travel: 0 none, 1 right-hand, -1 left-hand
Polys KeyIcon(Vec2 size);
Polys ScissorsIcon(Vec2 size);
Polys RopeIcon(Vec2 size);
Polys BombIcon(Vec2 size);
Polys ArrowPair(Vec2 size, bool vertical);
Polys ArrowIcon(Vec2 size);
Polys ChildIcon(Vec2 size);
Polys GlueMarker(Vec2 size);
Polys Spark(Vec2 size);
Polys Sparkle(Vec2 size);
/// dir: 1 up, 2 down, 3 left, 4 right.
Polys ExitBurst(Vec2 size, int dir);

/// The colour-blind glyph of a colour id (1..13), centred at `at`, `size` across, dark or light
/// to stand out on that colour.
void ColourGlyph(Polys& out, int colourId, Vec2 at, float size);

}  // namespace sg::pic
