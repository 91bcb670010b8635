#pragma once
// The editor's texts from the game's text table, in either language, with "{0}", "{1}", ...
// filled in. An argument written "@key" is itself a text of the table, in the same language.

#include <string>
#include <string_view>
#include <vector>

namespace sg::editor {

std::string Phrase(std::string_view key, const std::vector<std::string>& args, bool chinese);
/// `text` cut into at most `lines` lines of about `columns` Latin letters each (a Chinese
/// character takes two), broken after a space or a slash where one is near; what does not fit
/// ends in "...".
std::string Wrapped(const std::string& text, int columns, int lines);
/// Whether the game shows its texts in Chinese now.
bool ChineseShown();

}  // namespace sg::editor
