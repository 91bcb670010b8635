#pragma once
// Writing a sketch as a level record and as level file text: the ring of side walls split around
// the doors, the four outer corners, walls round every hole, doors with their cells, pieces,
// floor tiles and obstacles; every point part as text, as the game reads them.

#include <string>

#include "LevelSketch.h"
#include "data/LevelConfig.h"

namespace sg::levels {

LevelConfig ToLevelConfig(const LevelSketch& sketch);
/// The level file text of a record, keys in the order of the format.
std::string LevelJson(const LevelConfig& level);
/// A number as level files write it: up to two decimals, no trailing zeros ("2.5", "-0.82", "3").
std::string PointText(float v);

}  // namespace sg::levels
