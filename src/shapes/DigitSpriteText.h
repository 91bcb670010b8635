#pragma once
// Count labels of ice and covers draw each decimal digit as its own sprite.

#include <string>

namespace sg {

/// One "<sprite=D>" tag per character of the decimal form of `count` (12 -> two tags, 1 and 2).
std::string DigitSpriteText(int count);
/// The same, written over `out` (whose buffer is kept: a label counted down often allocates nothing).
void DigitSpriteText(int count, std::string& out);

}  // namespace sg
