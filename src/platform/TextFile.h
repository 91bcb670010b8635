#pragma once
// Reading a whole text file, with a one-line reason when it cannot be read.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace sg {

/// Far above any level, board or scenario file (the largest is a few tens of kB).
inline constexpr std::size_t kMaxTextFileBytes = 16 * 1024 * 1024;

/// The file's bytes, or nothing with `error` set ("cannot read F", "cannot read F: it is a
/// folder", "F is larger than N bytes"): a device or a huge file is refused, not read without end.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace sg
