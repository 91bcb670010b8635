#pragma once
// WallCheck: the board the game plays is fenced by the wall and door pieces' colliders, while the
// rules model reads the cells from MapData. The two agree only when every open side of a board
// cell faces a wall or door piece, no piece stands on a board cell, and every door faces the
// cells it names; a level that breaks this is refused rather than solved as another board.

#include <string>

#include "data/LevelConfig.h"

namespace sg::levels {

/// "" when the walls agree with MapData, otherwise a one-line reason naming the first fault.
std::string CheckWalls(const LevelConfig& level);

}  // namespace sg::levels
