#pragma once
// The preferences store: ints and texts by key. An absent int reads 0 and an absent text "".
// Every write is durable when it returns.
//
// A value is read for what it says: a text holding a whole number reads as that int, and an int
// reads as its decimal text. A value that says no number reads as the fallback of GetInt.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sg {

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::vector<std::pair<std::string, Value>>;
  virtual ~Prefs() = default;

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  /// The int a key holds; nothing when it is absent or says no whole number in the int range.
  std::optional<int> FindInt(std::string_view key) const;

  /// The stored value as it stands, or nothing when the key is absent.
  virtual std::optional<Value> Find(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  /// Writes every value in one transaction: after a crash or a kill all of them are stored or
  /// none is.
  virtual void SetAll(const Values& values) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  /// Every stored key with its value, sorted by key.
  virtual std::map<std::string, Value> All() const = 0;
  /// True while writes that the file refused are held in memory only (always, for a store that
  /// stands in for a file that could not be opened).
  virtual bool HoldsUnsavedWrites() const { return false; }
};

/// A whole number in decimal text within the int range, spaces around it allowed; nothing else.
std::optional<int> ParseStoredInt(std::string_view text);

/// In-memory store for tests and the scenario runner's seeded start, and the stand-in for a store
/// file that could not be opened, which keeps the game running but saves nothing.
class MemoryPrefs final : public Prefs {
 public:
  enum class Role { Memory, StandIn };
  explicit MemoryPrefs(Role role = Role::Memory) : role_(role) {}

  std::optional<Value> Find(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetAll(const Values& values) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::map<std::string, Value> All() const override;
  bool HoldsUnsavedWrites() const override { return role_ == Role::StandIn; }

 private:
  Role role_;
  std::map<std::string, Value, std::less<>> values_;
};

/// SQLite file store (WAL journal, synchronous FULL). Defined in SqlitePrefs.cpp.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& file);

}  // namespace sg
