#pragma once
// The procedural pictures, keyed by sprite name. A picture is a list of convex polygons in the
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
};

class PictureBook final {
 public:
  /// The picture of `name` at `size`. An empty name is a plain rectangle.
  static std::vector<PicturePolygon> Paint(std::string_view name, Vec2 size);
  /// The tint with a shade applied (see PicturePolygon::shade); alpha is kept.
  static Color Shade(Color tint, float shade);
  /// True for names with a picture of their own (not the fallback rectangle).
  static bool Knows(std::string_view name);
};

}  // namespace sg
