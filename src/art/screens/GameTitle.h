#pragma once
// The game's name drawn in the board's style: a row of pieces, one letter (or character) on
// each, in the game's language.

#include "platform/Math.h"

namespace sg {
class Node;
}

namespace sg::art {

/// Builds the title, named "Title", under `parent` at `at` (canvas pixels); `scale` sizes it.
Node* GameTitle(Node* parent, Vec2 at, float scale = 1);

}  // namespace sg::art
