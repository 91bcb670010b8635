#pragma once
// The preferences store: ints and texts by key. An absent int reads 0 and an absent text "".
//
// A value is read for what it says: a text holding a whole number reads as that int, and an int
// reads as its decimal text. A value that says no number reads as the fallback of GetInt.
//
// Durability: every write outside a Transaction is stored when it returns, and a crash or a kill
// loses no write that returned. Writes that belong together (gold and what it bought, a reward and
// its counter) are made inside one Transaction, and a kill at any moment leaves all of them
// stored or none.
//
// A store is reached from the main thread only.

#include <cstdint>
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
  /// One key's change: the value it gets, or nothing when it is deleted.
  using Change = std::pair<std::string, std::optional<Value>>;
  using Changes = std::vector<Change>;

  virtual ~Prefs();

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  /// The int a key holds; nothing when it is absent or says no whole number in the int range.
  std::optional<int> FindInt(std::string_view key) const;
  /// The stored value as it stands, or nothing when the key is absent.
  std::optional<Value> Find(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  /// Every stored key with its value, sorted by key.
  std::map<std::string, Value> All() const;
  /// How many keys are stored, without reading their values.
  std::size_t Count() const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  /// Writes every value as one commit: after a crash or a kill all of them are stored or none is.
  void SetAll(const Values& values);

  /// Gathers every write made to the store while it lives (by any code, through any of the calls
  /// above) and commits them together when it ends: after a crash or a kill all of them are stored
  /// or none is. Reads in the meantime see the gathered writes. A Transaction opened while another
  /// is open joins it, and everything commits when the outermost one ends.
  class Transaction {
   public:
    explicit Transaction(Prefs& prefs);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Prefs& prefs_;
  };

  /// Counts the writes made so far: a label that shows a stored figure reads it again only when
  /// this has moved.
  std::uint64_t Revision() const { return revision_; }

  /// True while writes that the file refused are held in memory only (always, for a store that
  /// stands in for a file that could not be opened or written).
  virtual bool HoldsUnsavedWrites() const { return false; }

 protected:
  // What a kind of store provides. Load and LoadAll read what is stored; Commit stores the changes
  // in order, all of them or none after a crash or a kill, before it returns. Commit is called
  // once for each write made outside a Transaction and once for each outermost Transaction.
  virtual std::optional<Value> Load(std::string_view key) const = 0;
  virtual std::map<std::string, Value> LoadAll() const = 0;
  virtual void Commit(const Changes& changes) = 0;
  /// The number of stored keys; a store that can count without reading every value says so.
  virtual std::size_t LoadCount() const { return LoadAll().size(); }

 private:
  void Write(std::string_view key, std::optional<Value> value);

  int openTransactions_ = 0;
  std::uint64_t revision_ = 0;
  /// The open Transaction's writes, newest per key, in the order their keys were first written.
  Changes gathered_;
};

/// A whole number in decimal text within the int range, spaces around it allowed; nothing else.
std::optional<int> ParseStoredInt(std::string_view text);

/// In-memory store for tests and the scenario runner's seeded start, and the stand-in for a store
/// file that could not be opened, which keeps the game running but saves nothing.
class MemoryPrefs final : public Prefs {
 public:
  enum class Role { Memory, StandIn };
  explicit MemoryPrefs(Role role = Role::Memory) : role_(role) {}

  bool HoldsUnsavedWrites() const override { return role_ == Role::StandIn; }

 protected:
  std::optional<Value> Load(std::string_view key) const override;
  std::map<std::string, Value> LoadAll() const override;
  void Commit(const Changes& changes) override;
  std::size_t LoadCount() const override { return values_.size(); }

 private:
  Role role_;
  std::map<std::string, Value, std::less<>> values_;
};

/// SQLite file store (WAL journal, synchronous FULL). Defined in SqlitePrefs.cpp.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& file);

}  // namespace sg
