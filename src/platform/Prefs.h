#pragma once
// The preferences store: ints and texts by key. An absent int reads 0 and an absent text "".
// Every write is durable when it returns.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace sg {

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  virtual ~Prefs() = default;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  /// Every stored key with its value, sorted by key.
  virtual std::map<std::string, Value> All() const = 0;
};

/// In-memory store for tests and the scenario runner's seeded start.
class MemoryPrefs final : public Prefs {
 public:
  int GetInt(std::string_view key, int fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::map<std::string, Value> All() const override;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

/// SQLite file store (WAL journal, synchronous FULL). Defined in SqlitePrefs.cpp.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& file);

}  // namespace sg
