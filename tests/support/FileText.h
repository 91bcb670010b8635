#pragma once
// A file's whole content as it stands on disk; empty when it cannot be opened.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sg::support {

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sg::support
