#pragma once
// The procedural pictures, keyed by sprite name (or by the family before its last "/"). A picture
// is a list of convex polygons in the sprite's own frame (centred on the origin, y up, in the same
// units as `size`), each with a shade applied to the tint or a colour of its own. Unknown names
// give a rounded rectangle of the sprite's size, so any sprite shows up. No SDL here: drawing
// happens in SdlPainter.

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sg {

struct PicturePolygon {
  std::vector<Vec2> points;  // convex
  /// 1: the colour as it is; below 1 darker (multiplied); above 1 lighter (toward white).
  float shade = 1;
  float alpha = 1;  // multiplies the colour's alpha
  /// Multiplied into the renderer's tint; with `tinted` false it replaces the tint (only the
  /// tint's alpha still counts), for parts that keep their own colour (a gold lock, a white badge).
  Color colour{1, 1, 1, 1};
  bool tinted = true;
};

namespace pic {
class CellGrid;
}

/// What a picture may depend on besides its name and size.
struct PaintOptions {
  /// The piece's cells (pieces, obstacles, their highlight and ice); null: the picture's box.
  const pic::CellGrid* cells = nullptr;
  /// 0 at rest, 1 held: the piece rises off its shadow.
  float lift = 0;
  /// Colours also carry their glyph.
  bool colorBlind = false;
};

class PictureBook final {
 public:
  /// The picture of `name` at `size`. An empty name is a plain rectangle.
  static std::vector<PicturePolygon> Paint(std::string_view name, Vec2 size, const PaintOptions& options = {});
  /// True for pictures drawn over a piece's own cells (bodies, covers, obstacles, highlight, ice).
  static bool FollowsCells(std::string_view name);
  /// True for the board's own pictures that stay put while a level is played (cells, floor
  /// tiles, stones, walls and doors): the painter may keep them in a texture.
  static bool IsScenery(std::string_view name);
  /// The colour id a name carries in its last segment (0 for none).
  static int ColourIdOf(std::string_view name);
  /// The tint with a shade applied (see PicturePolygon::shade); alpha is kept.
  static Color Shade(Color tint, float shade);
  /// True for names with a picture of their own (not the fallback rectangle).
  static bool Knows(std::string_view name);
  /// The colour a name carries in its last segment ("shape/7/3", "door/3": colour id 3 of the
  /// game's 13), multiplied into the tint; white for names without one.
  static Color ColourOf(std::string_view name);
  /// The colours of colour ids 1..13 (platform/Palette.h).
  static Color PaletteColour(int colourId);
};

}  // namespace sg
