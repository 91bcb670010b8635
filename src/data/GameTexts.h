#pragma once
// GameTexts: the labels of the screens that the localised table does not hold (settings, shop,
// rank and the stand-in advertisement), in the same two languages. A key of the
// localised table answers from that table, so one lookup serves every label.

#include <string>
#include <string_view>
#include <vector>

namespace sg {

class GameTexts final {
 public:
  GameTexts() = delete;

  /// The text for `key` in the current language; "" for a key in neither table.
  static std::string Get(std::string_view key);
  /// One of these labels in the given language, whatever the current one ("" for another key).
  static std::string In(std::string_view key, bool chinese);
  /// Whether the key is one of these screen labels (not of the localised table).
  static bool Has(std::string_view key);
  /// Every key of these labels, sorted.
  static std::vector<std::string> Keys();
};

}  // namespace sg
