/*
 * Wraps each character that std::to_chars produces in a sprite tag.
 */
#include "shapes/DigitSpriteText.h"

#include <charconv>

namespace sg {

std::string DigitSpriteText(int count) {
  std::string out;
  DigitSpriteText(count, out);
  return out;
}

void DigitSpriteText(int count, std::string& out) {
  // Room for any 32-bit int: at most 11 characters with the sign.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  out.clear();
  for (const char* c = digits; c != end; ++c) {
    out += "<sprite=";
    out += *c;
    out += '>';
  }
}

}  // namespace sg
