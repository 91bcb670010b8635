#pragma once
// Reading the files the game is handed (levels, scenarios, boards): whole, but never more than
// a stated size, so a huge or endless file (a device, a pipe) is an error, not a stall.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

/// The file's bytes when it is a readable file of at most `maxBytes`; otherwise nothing, with
/// `error` saying why ("cannot read FILE", "FILE is a folder", "FILE is larger than N bytes").
std::optional<std::string> ReadFileAtMost(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

/// Whether the JSON text nests arrays and objects at most `maxDepth` deep. Counts only brackets
/// outside strings; says nothing else about whether the text is JSON.
bool JsonNestingAtMost(std::string_view text, int maxDepth);

}  // namespace sg
