// Piece bodies as rounded polyominoes with a darker rim below, a lighter top edge and a soft
// shadow that moves away as the piece lifts; covers as lidded crates; obstacles as stone.

#include <algorithm>
#include <cmath>

#include "platform/sdl/Pictures.h"
#include "platform/sdl/Polyomino.h"

namespace sg::pic {

namespace {

constexpr float kEdge = 0.05f;         // gap between a piece and the next cell's piece
constexpr float kRadius = 0.2f;
constexpr float kRimDepth = 0.08f;     // the darker band along the bottom: the piece's side
constexpr float kTopLight = 0.06f;     // the lighter band along the top edge
constexpr Vec2 kShadowAtRest{0.03f, -0.06f};
constexpr Vec2 kShadowLifted{0.09f, -0.16f};
constexpr float kLiftRise = 0.05f;
constexpr float kGlyphSize = 0.32f;   // of a cell
constexpr float kGlyphInset = 0.24f;  // the glyph's centre, from the cell's centre on each axis

// The piece's cells, or its box cut into unit cells when the painter knows none.
CellGrid GridOf(const PaintOptions& o, Vec2 size) {
  if (o.cells && !o.cells->Cells().empty()) return *o.cells;
  const int w = std::max(1, static_cast<int>(std::lround(size.x))), h = std::max(1, static_cast<int>(std::lround(size.y)));
  const Vec2 cell{size.x / static_cast<float>(w), size.y / static_cast<float>(h)};
  std::vector<Vec2> centres;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      centres.push_back({(static_cast<float>(x) + 0.5f) * cell.x - size.x * 0.5f, (static_cast<float>(y) + 0.5f) * cell.y - size.y * 0.5f});
  return CellGrid(centres, cell);
}

Vec2 Rise(const PaintOptions& o) { return {0, kLiftRise * std::clamp(o.lift, 0.f, 1.f)}; }

// The layers of a piece lie over each other, and the software renderer pays for every pixel of
// every layer. Each cell's lower layers are therefore cut down to the bands the next layer up
// leaves showing, with this much to spare (cells), so the look stays as it was.
constexpr float kHiddenMargin = 0.04f;
constexpr float kLightRadius = kRadius - 0.02f;
constexpr float kFaceRadius = kRadius - 0.04f;
// Cell-relative: the rim shows below this (under the light's rounded lower corners), the light
// above this (over the face's upper corners), the shadow below the first and right of the second.
constexpr float kRimShowsBelow = -0.5f + kEdge + kRimDepth + kLightRadius + kHiddenMargin;
constexpr float kLightShowsAbove = 0.5f - kEdge - kTopLight - kFaceRadius - kHiddenMargin;
constexpr float kShadowShowsBelow = -0.5f + kEdge + kRadius + kHiddenMargin;
constexpr float kShadowShowsRight = 0.5f - kEdge - kRadius - kHiddenMargin;

// The part of a convex polygon on one side of the line x = at (alongX) or y = at.
std::vector<Vec2> ClipTo(const std::vector<Vec2>& poly, bool alongX, float at, bool keepBelow) {
  std::vector<Vec2> out;
  auto side = [&](Vec2 p) { return keepBelow ? at - (alongX ? p.x : p.y) : (alongX ? p.x : p.y) - at; };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float da = side(a), db = side(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out.push_back({Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)});
    }
  }
  return out;
}

// Polyomino appends one polygon per cell, in the grid's order: cuts those from `first` on
// with `cut(polygon, cell, cell centre)`, which appends what is left to `kept`.
template <class Cut>
void CutCells(Polys& polys, std::size_t first, const CellGrid& grid, Vec2 offset, Cut cut) {
  Polys kept;
  const std::vector<Vec2i>& cells = grid.Cells();
  for (std::size_t i = first; i < polys.size(); ++i) cut(polys[i], cells[i - first], grid.Centre(cells[i - first]) + offset, kept);
  polys.resize(first);
  for (auto& p : kept)
    if (p.points.size() >= 3) polys.push_back(std::move(p));
}

void Shadow(Polys& out, const CellGrid& grid, const PaintOptions& o) {
  // Opaque, in the colour a shadow takes on the board's tiles, so its cells may overlap.
  const float t = std::clamp(o.lift, 0.f, 1.f);
  const Vec2 at{Lerp(kShadowAtRest.x, kShadowLifted.x, t), Lerp(kShadowAtRest.y, kShadowLifted.y, t)};
  Polys shadow;
  Polyomino(shadow, grid, Insets::All(kEdge, kRadius + 0.02f), 1, at);
  // It peeks out below and to the right of the piece; the rest lies under the (risen) rim.
  const Vec2 cs = grid.CellSize();
  CutCells(shadow, 0, grid, Rise(o), [&](PicturePolygon& p, Vec2i, Vec2 c, Polys& kept) {
    const float below = c.y + kShadowShowsBelow * cs.y;
    PicturePolygon right = p;
    right.points = ClipTo(ClipTo(p.points, false, below, false), true, c.x + kShadowShowsRight * cs.x, false);
    p.points = ClipTo(p.points, false, below, true);
    kept.push_back(std::move(p));
    kept.push_back(std::move(right));
  });
  for (auto& p : shadow) out.push_back(Fixed(std::move(p), look::kShadow));
}

// Rim, top light and face: the same three layers for every solid piece.
void Layers(Polys& out, const CellGrid& grid, Vec2 rise, float rimShade, float lightShade, float faceShade) {
  const Vec2 cs = grid.CellSize();
  std::size_t first = out.size();
  // Where the piece goes on past a cell's edge, the layers run on with it and the one below
  // shows only in an inner corner's notch, whose cut is deeper on the layer above.
  auto innerCorner = [&](Vec2i cell, int dy) {
    for (int dx : {-1, 1})
      if (grid.Has(cell.x + dx, cell.y) && !grid.Has(cell.x + dx, cell.y + dy)) return true;
    return false;
  };
  Polyomino(out, grid, Insets::All(kEdge, kRadius), rimShade, rise);
  CutCells(out, first, grid, rise, [&](PicturePolygon& p, Vec2i cell, Vec2 c, Polys& kept) {
    if (grid.Has(cell.x, cell.y - 1) && !innerCorner(cell, -1)) return;
    p.points = ClipTo(p.points, false, c.y + kRimShowsBelow * cs.y, true);
    kept.push_back(std::move(p));
  });
  first = out.size();
  Polyomino(out, grid, {kEdge, kEdge, kEdge + kRimDepth, kEdge, kLightRadius}, lightShade, rise);
  CutCells(out, first, grid, rise, [&](PicturePolygon& p, Vec2i cell, Vec2 c, Polys& kept) {
    if (grid.Has(cell.x, cell.y + 1) && !innerCorner(cell, 1)) return;
    p.points = ClipTo(p.points, false, c.y + kLightShowsAbove * cs.y, false);
    kept.push_back(std::move(p));
  });
  Polyomino(out, grid, {kEdge, kEdge, kEdge + kRimDepth, kEdge + kTopLight, kFaceRadius}, faceShade, rise);
}

// The cell a piece's glyph sits on: the top row's leftmost cell.
Vec2i GlyphCell(const CellGrid& grid) {
  Vec2i best = grid.Cells().front();
  for (Vec2i c : grid.Cells())
    if (c.y > best.y || (c.y == best.y && c.x < best.x)) best = c;
  return best;
}

}  // namespace

Polys PieceBody(const PaintOptions& o, Vec2 size, int colourId) {
  const CellGrid grid = GridOf(o, size);
  Polys out;
  Shadow(out, grid, o);
  const Vec2 rise = Rise(o);
  Layers(out, grid, rise, 0.72f, 1.3f, 1.0f);
  // A small shine on the top-left of each cell that has open sky above it; with colour marks
  // the glyph's cell keeps its corner for the glyph.
  const Vec2 cs = grid.CellSize();
  const bool glyph = o.colorBlind && colourId > 0;
  const Vec2i glyphCell = GlyphCell(grid);
  for (Vec2i c : grid.Cells()) {
    if (grid.Has(c.x, c.y + 1) || (glyph && c == glyphCell)) continue;
    const Vec2 centre = grid.Centre(c) + rise;
    out.push_back(RoundedRect({centre.x - 0.16f * cs.x, centre.y + 0.24f * cs.y}, {0.26f * cs.x, 0.07f * cs.y}, 0.035f * cs.y, 1.55f));
  }
  if (glyph) {
    // A third of a cell, in the corner the piece's icons leave free.
    const Vec2 centre = grid.Centre(glyphCell) + rise;
    ColourGlyph(out, colourId, {centre.x - kGlyphInset * cs.x, centre.y + kGlyphInset * cs.y}, kGlyphSize * Min(cs));
  }
  return out;
}

Polys PieceLight(const PaintOptions& o, Vec2 size) {
  const CellGrid grid = GridOf(o, size);
  Polys out;
  Polyomino(out, grid, Insets::All(kEdge, kRadius), 1, Rise(o), 0.2f, 0);
  return Fixed(std::move(out), look::kWhite);
}

Polys PieceIce(const PaintOptions& o, Vec2 size) {
  const CellGrid grid = GridOf(o, size);
  const Vec2 rise = Rise(o);
  Polys ice;
  // Square-cornered: translucent fills cost the software renderer per triangle, and ice is a block.
  Polyomino(ice, grid, Insets::All(kEdge + 0.02f, 0), 1, rise, 0.62f, 0);
  Polys out = Fixed(std::move(ice), look::kIce);
  // Frost streaks across every cell.
  const Vec2 cs = grid.CellSize();
  for (Vec2i c : grid.Cells()) {
    const Vec2 m = grid.Centre(c) + rise;
    out.push_back(Fixed(Bar({m.x - 0.3f * cs.x, m.y - 0.05f * cs.y}, {m.x - 0.05f * cs.x, m.y + 0.3f * cs.y}, 0.07f * cs.x), look::kWhite));
    out.push_back(Fixed(Bar({m.x - 0.05f * cs.x, m.y - 0.3f * cs.y}, {m.x + 0.3f * cs.x, m.y + 0.05f * cs.y}, 0.04f * cs.x), look::kWhite));
    out.back().alpha = 0.8f;
  }
  return out;
}

Polys CoverCrate(const PaintOptions& o, Vec2 size) {
  const CellGrid grid = GridOf(o, size);
  Polys out;
  Shadow(out, grid, o);
  Polys wood;
  Layers(wood, grid, {}, 0.62f, 1.12f, 0.92f);
  for (auto& p : wood) out.push_back(Fixed(std::move(p), Color::FromRgb8(200, 142, 80)));
  // The lid: a lighter board inside the rim, with planks and a nail at each corner.
  Polys lid;
  Polyomino(lid, grid, {0.16f, 0.16f, 0.22f, 0.16f, 0.1f}, 1);
  for (auto& p : lid) out.push_back(Fixed(std::move(p), Color::FromRgb8(226, 176, 110)));
  const Vec2 cs = grid.CellSize();
  for (Vec2i c : grid.Cells()) {
    const Vec2 m = grid.Centre(c);
    for (float dy : {-0.12f, 0.1f}) {
      const float left = grid.Has(c.x - 1, c.y) ? -0.5f : -0.34f, right = grid.Has(c.x + 1, c.y) ? 0.5f : 0.34f;
      out.push_back(Fixed(Rect({m.x + (left + right) * 0.5f * cs.x, m.y + dy * cs.y}, {(right - left) * cs.x, 0.025f * cs.y}),
                          Color::FromRgb8(150, 100, 52)));
    }
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        if (grid.Has(c.x + sx, c.y) || grid.Has(c.x, c.y + sy)) continue;
        out.push_back(Fixed(Ellipse({m.x + static_cast<float>(sx) * 0.27f * cs.x, m.y + static_cast<float>(sy) * 0.25f * cs.y - 0.03f * cs.y},
                                    {0.06f * cs.x, 0.06f * cs.y}, 1, 10),
                            Color::FromRgb8(110, 76, 44)));
      }
  }
  return out;
}

Polys Stone(const PaintOptions& o, Vec2 size) {
  const CellGrid grid = GridOf(o, size);
  Polys out;
  Shadow(out, grid, o);
  Polys rock;
  Polyomino(rock, grid, Insets::All(0.02f, 0.12f), 0.62f);
  Polyomino(rock, grid, {0.02f, 0.02f, 0.1f, 0.02f, 0.1f}, 1.2f);
  Polyomino(rock, grid, {0.04f, 0.04f, 0.1f, 0.08f, 0.08f}, 1.0f);
  for (auto& p : rock) out.push_back(Fixed(std::move(p), Color::FromRgb8(120, 126, 140)));
  // Chips and cracks, the same on every stone of a kind, so the look does not flicker.
  const Vec2 cs = grid.CellSize();
  for (Vec2i c : grid.Cells()) {
    const Vec2 m = grid.Centre(c);
    const float k = static_cast<float>((c.x * 7 + c.y * 13) % 5) * 0.04f;
    out.push_back(Fixed(Ellipse({m.x - 0.18f * cs.x + k * cs.x, m.y + 0.12f * cs.y}, {0.16f * cs.x, 0.1f * cs.y}, 1, 10),
                        Color::FromRgb8(98, 104, 118)));
    out.push_back(Fixed(Ellipse({m.x + 0.16f * cs.x, m.y - 0.14f * cs.y + k * cs.y}, {0.12f * cs.x, 0.08f * cs.y}, 1, 10),
                        Color::FromRgb8(150, 156, 170)));
    out.push_back(Fixed(Bar({m.x + 0.02f * cs.x, m.y + 0.26f * cs.y}, {m.x + 0.12f * cs.x, m.y + 0.02f * cs.y}, 0.03f * cs.x),
                        Color::FromRgb8(84, 90, 104)));
  }
  return out;
}

Polys FloorTile(const PaintOptions& o, Vec2 size, int colourId) {
  Polys out{RoundedRect({0, 0}, {size.x * 0.94f, size.y * 0.94f}, 0.12f * Min(size), 1.45f)};
  // Diagonal stripes in the tile's colour: floor, not a piece.
  const float h = size.y * 0.5f * 0.86f, w = size.x * 0.5f * 0.86f;
  for (int i = -2; i <= 2; ++i) {
    const float c = static_cast<float>(i) * 0.3f * size.x;
    const float x0 = std::max(-w, c - h), x1 = std::min(w, c + h);
    if (x1 - x0 < 0.05f * size.x) continue;
    out.push_back(Bar({x0, x0 - c}, {x1, x1 - c}, 0.09f * size.x, 1.0f));
    out.back().alpha = 0.55f;
  }
  if (o.colorBlind && colourId > 0) ColourGlyph(out, colourId, {0, 0}, 0.3f * Min(size));
  return out;
}

}  // namespace sg::pic
