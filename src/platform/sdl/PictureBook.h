#pragma once
// The procedural pictures, keyed by sprite name (or by the family before its last "/"). A picture is a list of convex polygons in the
// sprite's own frame (centred on the origin, y up, in the same units as `size`), each with a shade
// applied to the tint. Unknown names give a rounded rectangle of the sprite's size, so any sprite
// shows up. No SDL here: drawing happens in SdlPainter.

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sg {

struct PicturePolygon {
  std::vector<Vec2> points;  // convex, counter-clockwise
  /// 1: the tint as it is; below 1 darker (multiplied); above 1 lighter (toward white).
  float shade = 1;
  float alpha = 1;  // multiplies the tint's alpha
};

class PictureBook final {
 public:
  /// The picture of `name` at `size`. An empty name is a plain rectangle.
  static std::vector<PicturePolygon> Paint(std::string_view name, Vec2 size);
  /// The tint with a shade applied (see PicturePolygon::shade); alpha is kept.
  static Color Shade(Color tint, float shade);
  /// True for names with a picture of their own (not the fallback rectangle).
  static bool Knows(std::string_view name);
  /// The colour a name carries in its last segment ("shape/7/3", "door/3": colour id 3 of the
  /// game's 13), multiplied into the tint; white for names without one.
  static Color ColourOf(std::string_view name);
  /// The default colours of colour ids 1..13 (11 is the neutral grey).
  static Color PaletteColour(int colourId);
};

}  // namespace sg
