// One small glyph per colour id, so that no two colours are told apart by hue alone. Colours 8
// and 9 share their tint and differ only here.

#include <cmath>
#include <numbers>

#include "platform/sdl/Pictures.h"

namespace sg::pic {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Appends one polygon whose corners lie evenly on a circle of radius `r` around `c`, the first at
// angle `turn`. With 3 sides, a `turn` of kPi / 2 points the triangle along +y and -kPi / 2 along
// -y; with 4 sides and no turn, the corners lie on the axes, giving a diamond.
void Regular(Polys& out, Vec2 c, float r, int sides, float turn) {
  PicturePolygon p;
  for (int i = 0; i < sides; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    p.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  out.push_back(std::move(p));
}
}  // namespace

// The glyph is gathered in its own list so that the ink goes on its polygons alone, not on those
// already in `out`. An id with no case returns early and leaves `out` as it was.
void ColourGlyph(Polys& out, int id, Vec2 c, float size) {
  const float r = size * 0.5f;
  Polys g;
  switch (id) {
    case 1: g.push_back(Ellipse(c, {size, size}, 1, 16)); break;
    case 2: Regular(g, c, r * 1.1f, 3, kPi / 2); break;
    case 3: g.push_back(Rect(c, {size * 0.86f, size * 0.86f})); break;
    case 4: Regular(g, c, r * 1.1f, 4, 0); break;
    case 5:
      g.push_back(Rect(c, {size, size * 0.32f}));
      g.push_back(Rect(c, {size * 0.32f, size}));
      break;
    case 6:
      g.push_back(Bar(c + Vec2{-r, -r}, c + Vec2{r, r}, size * 0.3f));
      g.push_back(Bar(c + Vec2{-r, r}, c + Vec2{r, -r}, size * 0.3f));
      break;
    case 7: Regular(g, c, r * 1.1f, 3, -kPi / 2); break;
    case 8: Ring(g, c, r, r * 0.5f, 1, 16); break;
    case 9:
      g.push_back(Ellipse(c + Vec2{-r * 0.55f, 0}, {size * 0.45f, size * 0.45f}, 1, 10));
      g.push_back(Ellipse(c + Vec2{r * 0.55f, 0}, {size * 0.45f, size * 0.45f}, 1, 10));
      break;
    case 10: g.push_back(Rect(c, {size, size * 0.34f})); break;
    case 11: Regular(g, c, r, 6, 0); break;
    case 12:
      g.push_back(Triangle(c + Vec2{-r, r}, c + Vec2{r, r}, c));
      g.push_back(Triangle(c + Vec2{-r, -r}, c, c + Vec2{r, -r}));
      break;
    case 13:
      for (float dx : {-0.7f, 0.f, 0.7f}) g.push_back(Ellipse(c + Vec2{dx * r, 0}, {size * 0.3f, size * 0.3f}, 1, 8));
      break;
    default: return;
  }
  const Color tint = PictureBook::PaletteColour(id);
  // Weighted brightness picks an ink that contrasts with the tint: pure yellow gives 0.3 + 0.59 =
  // 0.89 and gets the dark ink, pure red gives 0.3 and gets white.
  const float luminance = 0.3f * tint.r + 0.59f * tint.g + 0.11f * tint.b;
  const Color ink = luminance > 0.55f ? Color{0.1f, 0.12f, 0.18f, 0.85f} : Color{1, 1, 1, 0.92f};
  for (auto& p : g) out.push_back(Fixed(std::move(p), ink));
}

}  // namespace sg::pic
