#pragma once
// Reading a whole text file, with a one-line reason when it cannot be read.

#include <filesystem>
#include <optional>
#include <string>

namespace sg {

/// The file's bytes, or nothing with `error` set ("cannot read F", "cannot read F: it is a
/// folder").
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error);

}  // namespace sg
