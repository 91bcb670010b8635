/*
 * Forwards to ReadFileAtMost, which gets the caller's byte limit and error string.
 */
#include "platform/TextFile.h"

#include "platform/Files.h"

namespace sg {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error, std::size_t maxBytes) {
  return ReadFileAtMost(file, maxBytes, error);
}

}  // namespace sg
