/*
 * Tests a cell against the level's column-by-column mask; with Height 12, cell (2, 3) is byte 27.
 * Outside counts as no cell.
 */
#include "data/LevelConfig.h"

#include <cstdint>

namespace sg {

bool IsBoardCell(const LevelConfig& level, int x, int y) {
  if (x < 0 || y < 0 || x >= level.Width || y >= level.Height) return false;
  const auto index = static_cast<std::int64_t>(x) * level.Height + y;
  if (index >= static_cast<std::int64_t>(level.MapData.size())) return false;
  return level.MapData[static_cast<std::size_t>(index)] != '0';
}

}  // namespace sg
