/*
 * Turns a piece's cell centres into an integer grid and draws that grid as one polygon per cell.
 * The constructor snaps the centres to cells and marks them in an occupancy table. Drawing then
 * asks the table about the neighbours at each corner to choose between a rounded, notched or plain
 * corner, and maps cells back to picture coordinates through the same origin.
 */
#include "platform/sdl/Polyomino.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg::pic {

namespace {
constexpr int kCornerSegments = 5;
}

CellGrid::CellGrid(const std::vector<Vec2>& centres, Vec2 cellSize) : cellSize_(cellSize) {
  if (centres.empty() || cellSize.x <= 0 || cellSize.y <= 0) return;
  origin_ = centres.front();
  // Coordinates count from the first centre, which becomes cell (0,0), so cells to its left or
  // below are negative. Rounding absorbs small float errors in the centres.
  for (Vec2 c : centres)
    cells_.push_back({static_cast<int>(std::lround((c.x - origin_.x) / cellSize.x)),
                      static_cast<int>(std::lround((c.y - origin_.y) / cellSize.y))});
  int maxX = cells_[0].x, maxY = cells_[0].y;
  minX_ = maxX, minY_ = maxY;
  for (Vec2i c : cells_) {
    minX_ = std::min(minX_, c.x), maxX = std::max(maxX, c.x);
    minY_ = std::min(minY_, c.y), maxY = std::max(maxY, c.y);
  }
  w_ = maxX - minX_ + 1, h_ = maxY - minY_ + 1;
  occupied_.assign(static_cast<std::size_t>(w_ * h_), false);
  for (Vec2i c : cells_) occupied_[static_cast<std::size_t>((c.y - minY_) * w_ + (c.x - minX_))] = true;
  // Sorting brings duplicates together for unique to drop, so a repeated centre is not drawn
  // twice. The origin stays at the first centre given, whatever cell now leads the list.
  std::sort(cells_.begin(), cells_.end());
  cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());
}

bool CellGrid::Has(int x, int y) const {
  x -= minX_, y -= minY_;
  // Must come before the lookup: an x past the row's end would otherwise read a cell of the next
  // row.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  return occupied_[static_cast<std::size_t>(y * w_ + x)];
}

Vec2 CellGrid::Centre(Vec2i cell) const {
  return {origin_.x + static_cast<float>(cell.x) * cellSize_.x, origin_.y + static_cast<float>(cell.y) * cellSize_.y};
}

// Insets, radius and overlap are fractions of a cell, but the offset is in picture units. Overlap
// pushes joined cells across their shared edge to hide the seam; translucent fills need 0, or the
// doubled strip would show.
void Polyomino(Polys& out, const CellGrid& grid, const Insets& in, float shade, Vec2 offset, float alpha, float overlap) {
  const Vec2 s = grid.CellSize();
  // Corners counter-clockwise from the bottom right; each corner's base angle for its arc.
  struct Corner {
    int sx, sy;
    float angle;
    bool arriveAlongX;  // the edge that leads into this corner runs along x
  };
  constexpr Corner kCorners[] = {{1, -1, -1.5707964f, true}, {1, 1, 0, false}, {-1, 1, 1.5707964f, true}, {-1, -1, 3.1415927f, false}};
  for (Vec2i cell : grid.Cells()) {
    const Vec2 centre = grid.Centre(cell) + offset;
    PicturePolygon poly{{}, shade, alpha};
    auto put = [&](int sx, int sy, float x, float y) {
      poly.points.push_back({centre.x + static_cast<float>(sx) * x * s.x, centre.y + static_cast<float>(sy) * y * s.y});
    };
    for (const Corner& k : kCorners) {
      const bool h = grid.Has(cell.x + k.sx, cell.y);
      const bool v = grid.Has(cell.x, cell.y + k.sy);
      const bool d = grid.Has(cell.x + k.sx, cell.y + k.sy);
      const float edgeX = k.sx > 0 ? in.right : in.left;
      const float edgeY = k.sy > 0 ? in.top : in.bottom;
      // An inset counts only on an open side: 0.05 puts the edge at 0.45, while a neighbour moves
      // it to 0.5 plus the overlap.
      const float ex = h ? 0.5f + overlap : 0.5f - edgeX, ey = v ? 0.5f + overlap : 0.5f - edgeY;
      if (!h && !v && in.radius > 0) {
        const float r = std::clamp(in.radius, 0.f, std::min(ex, ey));
        const Vec2 c{static_cast<float>(k.sx) * (ex - r), static_cast<float>(k.sy) * (ey - r)};
        for (int i = 0; i <= kCornerSegments; ++i) {
          const float a = k.angle + (std::numbers::pi_v<float> / 2) * static_cast<float>(i) / kCornerSegments;
          poly.points.push_back({centre.x + (c.x + r * std::cos(a)) * s.x, centre.y + (c.y + r * std::sin(a)) * s.y});
        }
      } else if (h && v && !d) {
        // Inner corner: a short diagonal between the neighbours' own edges.
        const float px = 0.5f - edgeX, py = 0.5f - edgeY;
        // The point on the arriving edge goes first, or the outline would cross itself. At the
        // bottom right, with insets of 0.05 and no overlap, that is (0.45, -0.5), then (0.5,
        // -0.45).
        if (k.arriveAlongX) {
          put(k.sx, k.sy, px, ey);
          put(k.sx, k.sy, ex, py);
        } else {
          put(k.sx, k.sy, ex, py);
          put(k.sx, k.sy, px, ey);
        }
      } else {
        put(k.sx, k.sy, ex, ey);
      }
    }
    // Exactly one polygon per cell, in the grid's order; CutCells pairs them with cells by index.
    out.push_back(std::move(poly));
  }
}

}  // namespace sg::pic
