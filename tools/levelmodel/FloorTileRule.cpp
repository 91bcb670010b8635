/*
 * Stops a piece at any tile of another colour; colour 0 means no tile.
 */
#include "FloorTileRule.h"

namespace sg::levels {

bool FloorTileRule::BlocksCell(const Puzzle& puzzle, int piece, Vec2i cell) const {
  const int tile = puzzle.TileColour(cell);
  return tile != 0 && tile != puzzle.Pieces()[piece].colour;
}

}  // namespace sg::levels
