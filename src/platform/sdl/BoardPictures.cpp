// Board cells as pale rounded tiles over a faint grid; the wall ring in one deep flat colour so
// that sides, corners, bends and connectors join without seams; doors as coloured bars set into
// the wall, one per door cell.

#include <algorithm>
#include <cmath>

#include "platform/Palette.h"
#include "platform/sdl/Pictures.h"

namespace sg::pic {

namespace {
constexpr float kTileInset = 0.05f;
constexpr float kTileRadius = 0.14f;
constexpr float kCornerRadius = 0.42f;   // of the corner square's side
constexpr float kBarLength = 0.84f;      // of a cell
constexpr float kBarThickness = 0.58f;   // of the door's thickness
// A bar of a colour darker than this (relative luminance) would sink into the dark slot: it gets
// a pale rim, so the deep ink door still shows where it is.
constexpr float kDarkBar = 0.2f;
constexpr float kPaleRim = 0.09f;  // of the bar's thickness, each side
constexpr Color kPaleRimColour = Color::FromRgb8(200, 210, 232);

bool DarkBar(int colourId) {
  if (colourId <= 0) return false;
  const Color c = palette::OfColourId(colourId);
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < kDarkBar;
}

struct DoorAxis {
  bool alongX;
  int cells;
  float length, thickness;
};

DoorAxis AxisOf(Vec2 size) {
  const bool alongX = size.x >= size.y;
  const float length = alongX ? size.x : size.y, thickness = alongX ? size.y : size.x;
  return {alongX, std::max(1, static_cast<int>(std::lround(length / std::max(thickness, 0.01f) * 0.64f))), length, thickness};
}

// The centre of door cell i and a size along and across the door.
Vec2 CellCentre(const DoorAxis& a, int i) {
  const float step = a.length / static_cast<float>(a.cells);
  const float along = (static_cast<float>(i) + 0.5f) * step - a.length * 0.5f;
  return a.alongX ? Vec2{along, 0} : Vec2{0, along};
}
Vec2 Oriented(const DoorAxis& a, float along, float across) { return a.alongX ? Vec2{along, across} : Vec2{across, along}; }
float Step(const DoorAxis& a) { return a.length / static_cast<float>(a.cells); }
}  // namespace

Polys Cell(Vec2 s) {
  const float m = Min(s);
  return {Fixed(Rect({0, 0}, s), look::kCellGround),
          Fixed(RoundedRect({0, 0}, {s.x - 2 * kTileInset * m, s.y - 2 * kTileInset * m}, kTileRadius * m), look::kCellTile)};
}

Polys WallSide(Vec2 s) { return {Fixed(Rect({0, 0}, s), look::kWall)}; }

Polys WallCorner(Vec2 s, int cx, int cy) {
  // A square with its outer corner rounded: the three other corners meet the side pieces.
  const float hx = s.x * 0.5f, hy = s.y * 0.5f, r = kCornerRadius * Min(s) * 2;
  const float rr = std::min(r, Min(s));
  Polys out;
  const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
  // Everything but the rounded corner's square, then the quarter disc.
  const Vec2 arcCentre{fx * (hx - rr), fy * (hy - rr)};
  out.push_back(Rect({-fx * rr * 0.5f, 0}, {s.x - rr, s.y}));
  out.push_back(Rect({fx * (hx - rr * 0.5f), -fy * rr * 0.5f}, {rr, s.y - rr}));
  PicturePolygon quarter{{arcCentre}, 1};
  constexpr int kSegments = 8;
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 1.5707964f * static_cast<float>(i) / kSegments;
    quarter.points.push_back({arcCentre.x + fx * rr * std::cos(a), arcCentre.y + fy * rr * std::sin(a)});
  }
  out.push_back(quarter);
  return Fixed(std::move(out), look::kWall);
}

Polys Door(const PaintOptions& o, Vec2 s, int colourId) {
  const DoorAxis a = AxisOf(s);
  Polys out{Fixed(Rect({0, 0}, s), look::kDoorSlot)};
  const float step = Step(a), len = step * kBarLength, thick = a.thickness * kBarThickness;
  const bool pale = DarkBar(colourId);
  for (int i = 0; i < a.cells; ++i) {
    const Vec2 c = CellCentre(a, i);
    if (pale) {
      const float rim = 2 * kPaleRim * thick;
      out.push_back(Fixed(RoundedRect(c, Oriented(a, len + rim, thick + rim), 0.16f * (thick + rim) * 2), kPaleRimColour));
    }
    out.push_back(RoundedRect(c, Oriented(a, len, thick), 0.16f * thick * 2, 0.7f));
    out.push_back(RoundedRect(c, Oriented(a, len - 0.06f, thick - 0.07f), 0.14f * thick * 2, 1.0f));
    // A glossy stripe along the bar; with colour marks the glyph has the bar to itself.
    if (o.colorBlind && colourId > 0) {
      ColourGlyph(out, colourId, c, thick * 0.8f);
      continue;
    }
    const Vec2 shine = c + Oriented(a, 0, thick * 0.18f);
    out.push_back(RoundedRect(shine, Oriented(a, len * 0.7f, thick * 0.14f), thick * 0.07f, 1.45f));
  }
  return out;
}

Polys DoorFrame(Vec2 s) {
  // Bolts at both ends of the slot hold the bars in the wall.
  const DoorAxis a = AxisOf(s);
  Polys out;
  const float r = a.thickness * 0.09f;
  for (float end : {-1.f, 1.f}) {
    const Vec2 at = Oriented(a, end * (a.length * 0.5f - Step(a) * (1 - kBarLength) * 0.25f), 0);
    out.push_back(Fixed(Ellipse(at, {r * 2, r * 2}, 1, 10), look::kSteelDark));
  }
  return out;
}

Polys DoorLeaf(Vec2 s) {
  // A steel shutter of bars across the door in a frame, the door's colour showing between the
  // bars, so a shut switching door still says whose door it is.
  const DoorAxis a = AxisOf(s);
  const float t = a.thickness;
  Polys out{Fixed(RoundedRect({0, 0}, {s.x * 0.98f, s.y * 0.98f}, t * 0.12f), look::kSteel)};
  out.back().alpha = 0.3f;
  for (float side : {-1.f, 1.f}) {
    out.push_back(Fixed(Rect(Oriented(a, 0, side * t * 0.42f), Oriented(a, a.length * 0.98f, t * 0.12f)), look::kSteelDark));
    out.push_back(Fixed(Rect(Oriented(a, side * a.length * 0.47f, 0), Oriented(a, a.length * 0.05f, t * 0.96f)), look::kSteelDark));
  }
  const int bars = std::max(2, static_cast<int>(a.length / 0.22f));
  for (int i = 0; i < bars; ++i) {
    const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(bars) * a.length * 0.9f - a.length * 0.45f;
    out.push_back(Fixed(RoundedRect(Oriented(a, along, 0), Oriented(a, 0.07f, t * 0.8f), 0.03f), look::kSteel));
    out.push_back(Fixed(Rect(Oriented(a, along + 0.02f, 0), Oriented(a, 0.02f, t * 0.74f)), look::kSteelDark));
  }
  return out;
}

Polys DoorIce(Vec2 s) {
  const DoorAxis a = AxisOf(s);
  Polys out{Fixed(RoundedRect({0, 0}, {s.x * 0.98f, s.y * 0.98f}, a.thickness * 0.15f), look::kIce)};
  out.back().alpha = 0.78f;
  for (int i = 0; i < a.cells; ++i) {
    const Vec2 c = CellCentre(a, i);
    const float t = a.thickness;
    out.push_back(Fixed(Bar(c + Oriented(a, -0.3f, -t * 0.25f), c + Oriented(a, 0.05f, t * 0.3f), 0.05f), look::kWhite));
    out.push_back(Fixed(Bar(c + Oriented(a, 0.05f, -t * 0.3f), c + Oriented(a, 0.32f, t * 0.15f), 0.03f), look::kWhite));
  }
  return out;
}

}  // namespace sg::pic
