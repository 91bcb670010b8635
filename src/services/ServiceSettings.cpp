/*
 * Turns the JSON text of a settings resource into a ServiceSettings value, or into nothing and one
 * error line. LoadChecked calls Load, Load reads the resource and hands its text to Parse, and
 * Parse walks the kFields table, where the key, the destination member and the form check of a
 * setting share one row. Problems are gathered over all the keys before the result is decided, and
 * a single one withholds every setting.
 */
#include "services/ServiceSettings.h"

#include <fmt/format.h>

#include <vector>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace sg {

namespace {

// Counted in characters, not bytes: 16 ideographs take 48 bytes of UTF-8.
constexpr std::size_t kMaxTitleChars = 16;

// The length is compared first, so an empty string fails instead of passing a loop that finds
// nothing to reject. It counts bytes, which equal characters here because the predicates used
// accept ASCII only.
bool AllOf(std::string_view s, std::size_t length, bool (*ok)(char)) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}

// Range comparisons do not depend on the locale and are well defined for negative char values, so
// a byte of multi-byte text simply fails.
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool LowerOrDigit(char c) { return Digit(c) || (c >= 'a' && c <= 'z'); }
bool LetterOrDigit(char c) { return LowerOrDigit(c) || (c >= 'A' && c <= 'Z'); }

/// One to kMaxTitleChars characters, each a CJK ideograph (three-byte UTF-8, U+4E00..U+9FFF).
bool ChineseTitle(std::string_view s) {
  std::size_t chars = 0;
  // Each pass accepts one whole three-byte character or rejects the title, so i stands at the
  // start of a character on every pass.
  for (std::size_t i = 0; i < s.size(); i += 3, ++chars) {
    // A tail of one or two bytes is refused before the reads at i + 1 and i + 2: with 4 bytes, the
    // second pass has i = 3 and 6 > 4.
    if (i + 3 > s.size()) return false;
    const auto b0 = static_cast<unsigned char>(s[i]);
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return false;
    // Joins the 4 + 6 + 6 payload bits. The bytes E4 B8 AD give 0x4000 | 0x0E00 | 0x002D = 0x4E2D,
    // which is in the range.
    const unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    if (cp < 0x4E00 || cp > 0x9FFF) return false;
  }
  // An empty title skips the loop and fails here with a count of 0.
  return chars >= 1 && chars <= kMaxTitleChars;
}

struct Field {
  const char* key;
  std::string ServiceSettings::*member;
  bool (*valid)(std::string_view);
};

// Row order is the order in which keys appear in an error. A new setting needs a row here, or
// Parse counts its key as unknown and refuses the file.
const Field kFields[] = {
    {"storeClientId", &ServiceSettings::storeClientId, [](std::string_view s) { return AllOf(s, 18, LowerOrDigit); }},
    {"storeClientToken", &ServiceSettings::storeClientToken, [](std::string_view s) { return AllOf(s, 40, LetterOrDigit); }},
    {"adAppId", &ServiceSettings::adAppId, [](std::string_view s) { return AllOf(s, 7, Digit); }},
    {"productName", &ServiceSettings::productName, ChineseTitle},
    {"openSlotId", &ServiceSettings::openSlotId, [](std::string_view s) { return AllOf(s, 9, Digit); }},
    {"bannerSlotId", &ServiceSettings::bannerSlotId, [](std::string_view s) { return AllOf(s, 9, Digit); }},
    {"interSlotId", &ServiceSettings::interSlotId, [](std::string_view s) { return AllOf(s, 9, Digit); }},
    {"rewardSlotId", &ServiceSettings::rewardSlotId, [](std::string_view s) { return AllOf(s, 9, Digit); }},
};

// The separator goes in front of every name but the first, so "a" and "b" give "a, b" and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::optional<ServiceSettings> ServiceSettings::Parse(std::string_view text, std::string& error) {
  // The parser's own message could quote the text, and so a value: only the place is told.
  const Json root = Json::parse(text, nullptr, false);
  // With exceptions off, bad syntax comes back as a discarded value. Valid JSON of another kind,
  // such as an array, is refused too, because the lookups below go by key.
  if (root.is_discarded() || !root.is_object()) {
    error = "service settings: the file is not a JSON object";
    return std::nullopt;
  }
  ServiceSettings out;
  std::vector<std::string> missing;
  std::vector<std::string> malformed;
  for (const Field& f : kFields) {
    auto it = root.find(f.key);
    if (it == root.end()) {
      missing.emplace_back(f.key);
      continue;
    }
    // The type test must come first, since taking a string reference from another JSON type is an
    // error. An unquoted 1234567 is therefore malformed even where seven digits are wanted.
    if (!it->is_string() || !f.valid(it->get_ref<const std::string&>())) {
      malformed.emplace_back(f.key);
      continue;
    }
    out.*f.member = it->get<std::string>();
  }
  int unknown = 0;
  for (const auto& [key, value] : root.items()) {
    bool known = false;
    for (const Field& f : kFields) known = known || key == f.key;
    if (!known) ++unknown;
  }
  // A partly filled result never leaves this function: any missing, malformed or unknown key leads
  // to the error below.
  if (missing.empty() && malformed.empty() && unknown == 0) return out;
  std::vector<std::string> parts;
  if (!malformed.empty()) parts.push_back("malformed " + Joined(malformed));
  if (!missing.empty()) parts.push_back("missing " + Joined(missing));
  // An unknown key is most likely a misspelt setting, but a value pasted as a key is possible
  // too, so unknown keys are counted, not named.
  if (unknown > 0) parts.push_back(fmt::format("{} unknown key{}", unknown, unknown == 1 ? "" : "s"));
  // The parts are joined like names, for example "service settings: malformed adAppId, missing
  // openSlotId, 1 unknown key".
  error = "service settings: " + Joined(parts);
  return std::nullopt;
}

std::optional<ServiceSettings> ServiceSettings::Load(const Resources& resources, std::string& error) {
  std::optional<std::string> text = resources.LoadText(kPath);
  if (!text) {
    error = fmt::format("service settings: cannot read {}", kPath);
    return std::nullopt;
  }
  return Parse(*text, error);
}

std::optional<ServiceSettings> ServiceSettings::LoadChecked(const Resources& resources) {
  std::string error;
  std::optional<ServiceSettings> settings = Load(resources, error);
  // The error names the setting or the file, never a value.
  if (!settings) Log::Error(error + "; store and advertising services are off");
  return settings;
}

}  // namespace sg
