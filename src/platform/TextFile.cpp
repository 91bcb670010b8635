#include "platform/TextFile.h"

#include <fstream>
#include <sstream>

namespace sg {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read " + file.string() + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return text.str();
}

}  // namespace sg
