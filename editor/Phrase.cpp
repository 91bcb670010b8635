/*
 * Builds messages from the game's text table and folds text to a limited number of columns and
 * lines. Phrase takes the language from its caller, so one message can be built in both, while
 * ChineseShown reports the game's current one.
 */
#include "editor/Phrase.h"

#include <algorithm>

#include "data/GameLevelConfigVorn.h"
#include "data/GameTexts.h"

namespace sg::editor {

std::string Phrase(std::string_view key, const std::vector<std::string>& args, bool chinese) {
  const std::string text = GameTexts::In(key, chinese);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool mark = text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}';
    // A marker without its argument is copied as it stands: given one argument, "{0}" is filled
    // and "{1}" stays.
    const std::size_t n = mark ? static_cast<std::size_t>(text[i + 1] - '0') : args.size();
    if (n >= args.size()) {
      out += text[i];
      continue;
    }
    const std::string& arg = args[n];
    // An argument starting with '@' is itself a text key; inserted text is not searched for
    // markers again.
    out += arg.starts_with('@') ? GameTexts::In(std::string_view(arg).substr(1), chinese) : arg;
    i += 2;
  }
  return out;
}

std::string Wrapped(const std::string& text, int columns, int lines) {
  std::string out;
  std::size_t at = 0;
  for (int line = 0; line < lines && at < text.size(); ++line) {
    // Walk whole UTF-8 characters until the line is full.
    std::size_t end = at, lastBreak = std::string::npos;
    int width = 0;
    while (end < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[end]);
      const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      const int w = c < 0x80 ? 1 : 2;
      if (width + w > columns) break;
      width += w;
      end = std::min(text.size(), end + length);
      if (c == ' ' || c == '/' || w == 2) lastBreak = end;
    }
    // Too early a break would waste the line: at 10 columns "abc defghijkl" could break at 4, not
    // past 5, so it is cut after "abc defghi".
    if (end < text.size() && lastBreak != std::string::npos && lastBreak > at + static_cast<std::size_t>(columns / 2)) end = lastBreak;
    if (!out.empty()) out += '\n';
    // The dots are not counted, so this line may run three columns over.
    if (line == lines - 1 && end < text.size()) {
      out += text.substr(at, end - at) + "...";
      return out;
    }
    out += text.substr(at, end - at);
    at = end;
  }
  return out;
}

bool ChineseShown() { return GameLevelConfigVorn::CurrentLanguage() == 1; }

}  // namespace sg::editor
