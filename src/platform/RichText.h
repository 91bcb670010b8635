#pragma once
// The rich-text subset the game's labels use: "<sprite=N>" shows the digit sprite N in the flow of
// the text. Anything else that looks like a tag is plain text.

#include <string>
#include <string_view>
#include <vector>

namespace sg {

struct TextRun {
  std::string text;  // plain text; empty for a sprite run
  int sprite = -1;   // digit sprite index, or -1 for a text run
  bool IsSprite() const { return sprite >= 0; }
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits the text into plain runs and sprite runs, in order. Adjacent plain text is one run.
std::vector<TextRun> ParseRichText(std::string_view text);
/// The text as a reader sees it: every sprite tag replaced by its number.
std::string PlainText(std::string_view text);

}  // namespace sg
