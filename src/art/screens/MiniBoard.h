#pragma once
// A small board on a canvas, drawn with the board's own pictures (cells, the wall ring, doors,
// pieces and their icons, tiles, stones and crates), for the tutorial cards. Cells are counted
// as on a level's board: x from the left, y from the bottom.

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace sg {
class Node;
}

namespace sg::art {

struct MiniIcon {
  std::string sprite;
  int colour = 0;  // tinted with this colour id (scissors and their ropes); 0: as painted
};

struct MiniPiece {
  std::vector<Vec2i> cells;
  int colour = 1;  // colour id (11 is the grey block)
  /// Icons at the piece's first cell, in order (two share the cell on a diagonal).
  std::vector<MiniIcon> icons = {};
  /// Ropes of these colours along the first cell's column.
  std::vector<int> ropes = {};
  /// A count over the piece's first cell (ice, bomb seconds, a crate's count); empty for none.
  std::string count = {};
  bool ice = false;
  /// A crate over these cells instead of a coloured piece.
  bool crate = false;
  /// Drawn half see-through: a piece on its way out.
  bool leaving = false;
};

enum class MiniSide { Top, Bottom, Left, Right };

struct MiniDoor {
  MiniSide side;
  int at;  // the first cell along the side (x on top and bottom, y on left and right)
  int colour;
  int cells = 1;
  bool star = false;
  bool shut = false;  // a switching door, shut
  bool lock = false;
  bool ice = false;
};

/// A picture over the board (a booster at work), `size` cells across, centred on `at`.
struct MiniProp {
  std::string sprite;
  Vec2 at;
  float size = 1;
  Color tint = {1, 1, 1, 1};
};

/// The drag the card teaches: the hand's fingertip from one cell to a point, with a trail.
struct MiniDrag {
  Vec2 from, to;
};

struct MiniBoardSpec {
  int width = 3, height = 3;
  std::vector<MiniPiece> pieces = {};
  std::vector<MiniDoor> doors = {};
  std::vector<std::pair<Vec2i, int>> tiles = {};  // floor tiles: cell and colour
  std::vector<Vec2i> stones = {};
  /// Glue between two neighbouring cells.
  std::vector<std::pair<Vec2i, Vec2i>> glue = {};
  std::vector<MiniProp> props = {};
  std::optional<MiniDrag> drag = std::nullopt;
};

/// Builds the board under `parent` as a group named "Board", centred at `at` and as large as
/// fits `box` (canvas pixels), at most `maxCell` pixels a cell.
Node* BuildMiniBoard(Node* parent, const MiniBoardSpec& spec, Vec2 at, Vec2 box, float maxCell = 130);

}  // namespace sg::art
