#pragma once
// Convex building blocks of the procedural pictures, in a picture's own frame (y up).

#include <vector>

#include "platform/Math.h"
#include "platform/sdl/PictureBook.h"

namespace sg::pic {

using Polys = std::vector<PicturePolygon>;

PicturePolygon Rect(Vec2 centre, Vec2 size, float shade = 1);
PicturePolygon RoundedRect(Vec2 centre, Vec2 size, float radius, float shade = 1);
PicturePolygon Ellipse(Vec2 centre, Vec2 size, float shade = 1, int segments = 32);
/// A quad from four corners, counter-clockwise.
PicturePolygon Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float shade = 1);
PicturePolygon Triangle(Vec2 a, Vec2 b, Vec2 c, float shade = 1);
/// A straight bar of `width` from a to b (a rotated rectangle).
PicturePolygon Bar(Vec2 a, Vec2 b, float width, float shade = 1);
/// A ring as convex quads.
void Ring(Polys& out, Vec2 centre, float outer, float inner, float shade = 1, int segments = 32);
/// A five-pointed star as convex pieces.
void Star(Polys& out, Vec2 centre, float radius, float innerRatio = 0.45f, float shade = 1);

/// Gives every polygon a fixed colour that ignores the renderer's tint (its alpha still counts).
Polys Fixed(Polys polys, Color colour);
PicturePolygon Fixed(PicturePolygon poly, Color colour);
/// Moves and scales polygons.
void Transform(Polys& polys, Vec2 offset, float scale = 1);

float Min(Vec2 s);

}  // namespace sg::pic
