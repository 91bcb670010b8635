#include "shapes/DigitSpriteText.h"

namespace sg {

std::string DigitSpriteText(int count) {
  std::string out;
  for (char c : std::to_string(count)) {
    out += "<sprite=";
    out += c;
    out += '>';
  }
  return out;
}

}  // namespace sg
