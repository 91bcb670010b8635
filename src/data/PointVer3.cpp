/*
 * Turns the three texts of a PointVer3 into numbers, answering nothing rather than a guess when a
 * part cannot be read. ReadFloat and ReadInt share one path: trim, drop a leading '+', check each
 * character, convert, then confirm that the conversion used the whole text. The check comes first
 * because it sets the accepted grammar, which is narrower than what the library converters take.
 * The point readers build on these two and keep no state.
 */
#include "data/PointVer3.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace sg {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading '+'; drop it after checking a digit or '.' follows.
std::string_view StripPlus(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

// Accepts one optional '-', digits and at most one '.', so "1.2.3" and "1e5" fail at the second
// dot and the 'e'. The digit count is what turns away "-", "." and the empty text.
bool IsPlainDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  std::size_t digits = 0;
  bool dot = false;
  for (char c : s) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

}  // namespace

std::optional<float> ReadFloat(std::string_view text) {
  std::string_view s = Trim(text);
  // Tested before the plus is dropped: "+-5" would otherwise become "-5" and pass as a number.
  if (s.size() > 1 && s.front() == '+' && s[1] == '-') return std::nullopt;
  s = StripPlus(s);
  if (!IsPlainDecimal(s)) return std::nullopt;
  float value = 0.f;
#ifdef __EMSCRIPTEN__
  // The web build's C++ library reads no floating text with from_chars; the text is a checked
  // plain decimal and a page's locale is always "C", so strtof reads it the same.
  const std::string copy(s);
  char* endPtr = nullptr;
  value = std::strtof(copy.c_str(), &endPtr);
  if (endPtr != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
#else
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
#endif
  return value;
}

std::optional<int> ReadInt(std::string_view text) {
  std::string_view s = Trim(text);
  if (s.size() > 1 && s.front() == '+' && s[1] == '-') return std::nullopt;
  s = StripPlus(s);
  std::string_view digits = (!s.empty() && s.front() == '-') ? s.substr(1) : s;
  // A lone "-" or a blank text ends here.
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The digits are already checked, so this mainly catches overflow: "2147483648" is one past the
  // largest 32-bit int and answers nothing.
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<Vec2> ReadFloatXY(const PointVer3& p) {
  auto x = ReadFloat(p.x);
  auto y = ReadFloat(p.y);
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

std::optional<Vec3> ReadFloatXYZ(const PointVer3& p, float zFallback) {
  auto xy = ReadFloatXY(p);
  if (!xy) return std::nullopt;
  // Only z may fall back; an unreadable x or y has already ended the call.
  return Vec3{xy->x, xy->y, ReadFloat(p.z).value_or(zFallback)};
}

std::optional<Vec2i> ReadDoorCell(const PointVer3& p) {
  auto x = ReadInt(p.x);
  auto y = ReadInt(p.y);
  if (!x || !y) return std::nullopt;
  return Vec2i{*x, *y};
}

}  // namespace sg
