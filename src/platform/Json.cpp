#include "platform/Json.h"

#include <algorithm>

#include "platform/Files.h"

namespace sg {

std::optional<Json> ParseJsonDocument(std::string_view text, int maxNesting, std::string& error) {
  // The depth is checked first: the parser recurses, so a deep enough document would overflow it.
  if (!JsonNestingAtMost(text, maxNesting)) {
    error = "nests arrays and objects more than " + std::to_string(maxNesting) + " deep";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    error = OneLine(std::string("not valid JSON: ") + e.what());
    return std::nullopt;
  }
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

}  // namespace sg
