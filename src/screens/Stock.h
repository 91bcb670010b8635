#pragma once
// Counts the player owns (gold, lives, boosters) as a grant adds to them. A negative stored
// count can only be damage to the store; a grant starts from 0 then, so the player gets what
// was paid for.

#include <algorithm>

namespace sg::stock {

inline int Added(int stored, int granted) { return std::max(stored, 0) + granted; }

}  // namespace sg::stock
