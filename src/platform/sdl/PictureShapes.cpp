/*
 * Builds the convex polygons that pictures are put together from. Convex shapes come back as a
 * single polygon, while the ring and the star, which are not convex, are appended to the caller's
 * list as several pieces. With positive sizes the computed outlines run counter-clockwise.
 * Recolouring and moving work on finished polygons, and nothing is kept between calls.
 */
#include "platform/sdl/PictureShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg::pic {

namespace {
constexpr int kArcSegments = 10;  // per rounded corner: smooth once anti-aliased, even on a dialog
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float Min(Vec2 s) { return std::min(s.x, s.y); }

PicturePolygon Rect(Vec2 centre, Vec2 size, float shade) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  return {{{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy}, {centre.x + hx, centre.y + hy},
           {centre.x - hx, centre.y + hy}},
          shade};
}

// Walks the corners counter-clockwise from the bottom right, so the order of the corner table must
// match the start angles: c = 1, the top right, sweeps 0 to 90 degrees. The radius is capped at
// half the shorter side, beyond which the arcs would run into each other.
PicturePolygon RoundedRect(Vec2 centre, Vec2 size, float radius, float shade) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  radius = std::clamp(radius, 0.f, std::min(hx, hy));
  if (radius <= 0) return Rect(centre, size, shade);
  PicturePolygon p{{}, shade};
  const Vec2 corners[] = {{hx - radius, -hy + radius}, {hx - radius, hy - radius},
                          {-hx + radius, hy - radius}, {-hx + radius, -hy + radius}};
  for (int c = 0; c < 4; ++c) {
    const float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
    // Both ends of the arc are included, giving 11 points; the straight sides appear where one
    // arc's last point joins the next one's first.
    for (int i = 0; i <= kArcSegments; ++i) {
      const float a = start + (kPi / 2) * static_cast<float>(i) / kArcSegments;
      p.points.push_back({centre.x + corners[c].x + radius * std::cos(a), centre.y + corners[c].y + radius * std::sin(a)});
    }
  }
  return p;
}

PicturePolygon Ellipse(Vec2 centre, Vec2 size, float shade, int segments) {
  PicturePolygon p{{}, shade};
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    p.points.push_back({centre.x + size.x * 0.5f * std::cos(a), centre.y + size.y * 0.5f * std::sin(a)});
  }
  return p;
}

PicturePolygon Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float shade) { return {{a, b, c, d}, shade}; }

PicturePolygon Triangle(Vec2 a, Vec2 b, Vec2 c, float shade) {
  // Counter-clockwise whatever order the corners come in, so the fill never skips it.
  const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // The cross product is twice the signed area: (0,0), (0,1), (1,0) gives -1, so b and c change
  // places.
  return cross >= 0 ? PicturePolygon{{a, b, c}, shade} : PicturePolygon{{a, c, b}, shade};
}

PicturePolygon Bar(Vec2 a, Vec2 b, float width, float shade) {
  const Vec2 d = b - a;
  const float len = d.Length();
  // Without a length there is no direction to divide by, so the result has no points.
  if (len <= 0) return {{}, shade};
  // Half the width, at right angles to the bar: from (0,0) to (2,0) with width 1 this is (0, 0.5).
  const Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  return {{a - n, b - n, b + n, a + n}, shade};
}

void Ring(Polys& out, Vec2 centre, float outer, float inner, float shade, int segments) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    auto at = [&](float r, float a) { return Vec2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}; };
    out.push_back({{at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)}, shade});
  }
}

void Star(Polys& out, Vec2 centre, float radius, float innerRatio, float shade) {
  // Five tip triangles around a pentagon: every piece convex.
  const float inner = radius * innerRatio;
  const float step = 2 * kPi / 5;
  auto at = [&](float r, float a) { return Vec2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}; };
  PicturePolygon core{{}, shade};
  for (int k = 0; k < 5; ++k) {
    // Tips start straight up and step by 72 degrees; the inner corners lie 36 degrees either side,
    // and the pentagon collects the one after each tip.
    const float tip = kPi / 2 + static_cast<float>(k) * step;
    out.push_back({{at(inner, tip - step / 2), at(radius, tip), at(inner, tip + step / 2)}, shade});
    core.points.push_back(at(inner, tip + step / 2));
  }
  out.push_back(core);
}

PicturePolygon Fixed(PicturePolygon poly, Color colour) {
  poly.colour = colour;
  poly.tinted = false;
  return poly;
}

Polys Fixed(Polys polys, Color colour) {
  for (auto& p : polys) p = Fixed(std::move(p), colour);
  return polys;
}

void Transform(Polys& polys, Vec2 offset, float scale) {
  // Scales about the origin before moving, so the offset itself is not scaled: (3,4) with scale 2
  // and offset (1,0) becomes (7,8).
  for (auto& p : polys)
    for (Vec2& v : p.points) v = v * scale + offset;
}

}  // namespace sg::pic
