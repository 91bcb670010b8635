/*
 * Splits label text into runs in one pass from left to right. At each '<' MatchTag decides whether
 * a sprite tag starts there, and a refused one is kept as ordinary characters. PlainText joins the
 * same runs, so both agree on what a tag is.
 */
#include "platform/RichText.h"

#include <charconv>

namespace sg {

namespace {
constexpr std::string_view kOpen = "<sprite=";
constexpr int kMaxSpriteIndex = 9999;  // a longer number is not a tag the game writes

// The sprite index of a well-formed tag at the start of `s`, and the tag's length.
bool MatchTag(std::string_view s, int& index, std::size_t& length) {
  if (s.substr(0, kOpen.size()) != kOpen) return false;
  const std::size_t close = s.find('>', kOpen.size());
  if (close == std::string_view::npos || close == kOpen.size()) return false;
  const std::string_view digits = s.substr(kOpen.size(), close - kOpen.size());
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number too big for an int makes from_chars report an error; leading zeros pass, so
  // "<sprite=007>" gives index 7.
  if (ec != std::errc{} || end != digits.data() + digits.size() || value > kMaxSpriteIndex) return false;
  index = value;
  length = close + 1;
  return true;
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  std::size_t i = 0;
  while (i < text.size()) {
    int index = 0;
    std::size_t length = 0;
    if (text[i] == '<' && MatchTag(text.substr(i), index, length)) {
      runs.push_back({"", index});
      i += length;
      continue;
    }
    // Text after a sprite needs a fresh run: "a<sprite=3>b" becomes "a", sprite 3, "b".
    if (runs.empty() || runs.back().IsSprite()) runs.push_back({});
    runs.back().text.push_back(text[i]);
    ++i;
  }
  return runs;
}

std::string PlainText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text)) out += run.IsSprite() ? std::to_string(run.sprite) : run.text;
  return out;
}

}  // namespace sg
