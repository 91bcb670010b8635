/*
 * Implements the preference reads and writes on top of a store's Load, LoadAll, LoadCount and
 * Commit, and a store that keeps its values in memory. While a Transaction is open, writes gather
 * in a list instead of reaching the store, and reads look through that list first. When the last
 * open Transaction ends, the list goes to the store in a single Commit.
 */
#include <charconv>

#include "platform/Prefs.h"

namespace sg {

// The whole text must be a number once outer spaces are trimmed: " +12 " gives 12, while "12a",
// blank text and a value too large for int give nothing.
std::optional<int> ParseStoredInt(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // std::from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

Prefs::~Prefs() = default;

std::optional<Prefs::Value> Prefs::Find(std::string_view key) const {
  for (const auto& [gatheredKey, value] : gathered_)
    if (gatheredKey == key) return value;
  return Load(key);
}

bool Prefs::HasKey(std::string_view key) const { return Find(key).has_value(); }

std::map<std::string, Prefs::Value> Prefs::All() const {
  std::map<std::string, Value> values = LoadAll();
  for (const auto& [key, value] : gathered_) {
    if (value)
      values.insert_or_assign(key, *value);
    else
      values.erase(key);
  }
  return values;
}

std::size_t Prefs::Count() const {
  std::size_t count = LoadCount();
  for (const auto& [key, value] : gathered_) {
    // Only a change in presence counts. With 3 keys stored, gathering one new key, one overwrite
    // and one deletion of a stored key gives 3 + 1 + 0 - 1 = 3.
    const bool stored = Load(key).has_value();
    if (value && !stored) ++count;
    if (!value && stored) --count;
  }
  return count;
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

void Prefs::Write(std::string_view key, std::optional<Value> value) {
  // Goes up on each write, even one that stores the same value again or is only gathered.
  ++revision_;
  if (openTransactions_ == 0) {
    Commit({{std::string(key), std::move(value)}});
    return;
  }
  // A key is gathered at most once, with its latest value winning; Count relies on this, as a
  // repeated key would be counted twice.
  for (auto& [gatheredKey, gatheredValue] : gathered_) {
    if (gatheredKey == key) {
      gatheredValue = std::move(value);
      return;
    }
  }
  gathered_.emplace_back(std::string(key), std::move(value));
}

void Prefs::SetInt(std::string_view key, int value) { Write(key, Value(value)); }
void Prefs::SetString(std::string_view key, std::string_view value) { Write(key, Value(std::string(value))); }
void Prefs::DeleteKey(std::string_view key) { Write(key, std::nullopt); }

void Prefs::SetAll(const Values& values) {
  // Makes the writes below one Commit, or part of the enclosing transaction's if one is open.
  Transaction together(*this);
  for (const auto& [key, value] : values) Write(key, value);
}

Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs) { ++prefs_.openTransactions_; }

Prefs::Transaction::~Transaction() {
  // An inner transaction commits nothing; its writes wait for the outermost one.
  if (--prefs_.openTransactions_ > 0) return;
  Changes changes = std::exchange(prefs_.gathered_, {});
  if (!changes.empty()) prefs_.Commit(changes);
}

std::optional<Prefs::Value> MemoryPrefs::Load(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, Prefs::Value> MemoryPrefs::LoadAll() const { return {values_.begin(), values_.end()}; }

void MemoryPrefs::Commit(const Changes& changes) {
  for (const auto& [key, value] : changes) {
    if (value)
      values_.insert_or_assign(key, *value);
    else if (auto it = values_.find(key); it != values_.end())
      values_.erase(it);
  }
}

}  // namespace sg
