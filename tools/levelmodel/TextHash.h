#pragma once
// A short, stable hash of a level file's text, which tells a record of the level from one of an
// older text (64-bit FNV-1a as 16 hex digits; a level file changes by hand or by a tool, never
// against the hash).

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace sg::levels {

inline std::string TextHash(std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace sg::levels
