#pragma once
// A polyomino drawn as one rounded outline: cells that touch join without a seam, outer corners
// are rounded, inner corners get a small diagonal fillet. Each cell is one convex polygon that
// reaches a little into the cells next to it, so no hairline shows between them.

#include <vector>

#include "platform/Math.h"
#include "platform/sdl/PictureShapes.h"

namespace sg::pic {

/// How far the outline stays inside the cells' edges on each side (where no cell of the piece
/// is next door), and the radius of the outer corners; in cells.
/// How far a cell's polygon reaches into a neighbouring cell of the same piece, in cells.
inline constexpr float kCellOverlap = 0.02f;

struct Insets {
  float left = 0, right = 0, bottom = 0, top = 0;
  float radius = 0;
  static constexpr Insets All(float inset, float radius) { return {inset, inset, inset, inset, radius}; }
};

/// Occupied cells of a piece on a unit grid, from cell centres in the picture's frame.
class CellGrid final {
 public:
  CellGrid(const std::vector<Vec2>& centres, Vec2 cellSize);
  bool Has(int x, int y) const;
  const std::vector<Vec2i>& Cells() const { return cells_; }
  /// The centre of a grid cell in the picture's frame.
  Vec2 Centre(Vec2i cell) const;
  Vec2 CellSize() const { return cellSize_; }

 private:
  std::vector<Vec2i> cells_;
  Vec2 origin_{};
  Vec2 cellSize_{1, 1};
  int minX_ = 0, minY_ = 0, w_ = 0, h_ = 0;
  std::vector<bool> occupied_;
};

/// Appends the outline's fill, moved by `offset` (picture units), with that shade and alpha.
/// Translucent fills should not overlap their cells (`overlap` 0), or the joins show darker.
void Polyomino(Polys& out, const CellGrid& grid, const Insets& insets, float shade = 1, Vec2 offset = {},
               float alpha = 1, float overlap = kCellOverlap);

}  // namespace sg::pic
