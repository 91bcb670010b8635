#include <charconv>

#include "platform/Prefs.h"

namespace sg {

std::optional<int> ParseStoredInt(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> Prefs::FindInt(std::string_view key) const {
  const std::optional<Value> v = Find(key);
  if (!v) return std::nullopt;
  if (const int* i = std::get_if<int>(&*v)) return *i;
  return ParseStoredInt(std::get<std::string>(*v));
}

int Prefs::GetInt(std::string_view key, int fallback) const { return FindInt(key).value_or(fallback); }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<Value> v = Find(key);
  if (!v) return std::string(fallback);
  if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
  return std::move(std::get<std::string>(*v));
}

std::optional<Prefs::Value> MemoryPrefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefs::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPrefs::SetAll(const Values& values) {
  for (const auto& [key, value] : values) values_.insert_or_assign(key, value);
}

bool MemoryPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefs::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::map<std::string, Prefs::Value> MemoryPrefs::All() const { return {values_.begin(), values_.end()}; }

}  // namespace sg
