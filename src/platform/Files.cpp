/*
 * Reads a whole file in chunks under a size limit, and checks bracket depth in one pass without
 * parsing.
 */
#include "platform/Files.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace sg {

std::optional<std::string> ReadFileAtMost(const std::filesystem::path& file, std::size_t maxBytes, std::string& error) {
  std::error_code ec;
  // With an error code this does not throw; a path that cannot be examined goes on to the open
  // below and fails there.
  if (std::filesystem::is_directory(file, ec)) {
    error = fmt::format("cannot read {}: it is a folder", file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read {}", file.string());
    return std::nullopt;
  }
  std::string bytes;
  constexpr std::size_t kChunk = 64 * 1024;
  char chunk[kChunk];
  // One byte past the limit is enough to know the file is too large.
  while (bytes.size() <= maxBytes) {
    in.read(chunk, kChunk);
    // The last read usually comes up short and sets the fail bit, yet gcount still tells how many
    // bytes arrived, so they are appended before the stream is tested.
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) {
    error = fmt::format("cannot read {}", file.string());
    return std::nullopt;
  }
  if (bytes.size() > maxBytes) {
    error = fmt::format("{} is larger than {} bytes", file.string(), maxBytes);
    return std::nullopt;
  }
  return bytes;
}

bool JsonNestingAtMost(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace sg
