#pragma once
// The preferences store kept in one SQLite file. Each commit is one SQLite transaction, made with
// a WAL journal at synchronous FULL before the call returns, so a crash or a kill loses no write
// that completed. Reads go to the file on every call.
//
// A write the file refuses (a full disk, a store made read-only) is held in memory, with one error
// line, and read back from there; every later write first tries to save what is held, so the
// file catches up as soon as it takes writes again. A file that cannot be written at all when it
// is opened (a read-only file or folder, a full disk) is opened for reading: its record shows, and
// the writes of the session are held in memory.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Prefs.h"

namespace sg {

class SqlitePrefs final : public Prefs {
 public:
  enum class OpenStatus { Opened, Corrupt, Failed };
  struct OpenResult;

  /// Opens or creates the store at `file`, for reading only when it cannot be written (see
  /// ReadOnly). Moves nothing aside and never falls back to memory: that is OpenSqlitePrefs's job. Corrupt means the file is damaged, not a database at all, or a
  /// database whose "prefs" table is not this store's. The health check at opening stops after
  /// `checkTime`, so a huge file opens quickly; damage it did not reach shows as failed reads.
  static constexpr std::chrono::milliseconds kCheckTime{250};
  static OpenResult Open(const std::filesystem::path& file, std::chrono::milliseconds checkTime = kCheckTime);

  struct Db;
  class Key {
    friend class SqlitePrefs;
    Key() = default;
  };
  SqlitePrefs(Key, std::unique_ptr<Db> db);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  bool HoldsUnsavedWrites() const override;

  const std::filesystem::path& File() const;
  /// Opened for reading only (the file or its folder cannot be written, or the disk is full): the
  /// record reads as stored and every write is held in memory for the rest of the session.
  bool ReadOnly() const;
  /// The connection's settings and the file's health, as SQLite reports them ("wal", 2 = FULL, "ok").
  std::string JournalMode() const;
  int SynchronousLevel() const;
  std::string IntegrityCheck() const;

 protected:
  std::optional<Value> Load(std::string_view key) const override;
  std::map<std::string, Value> LoadAll() const override;
  void Commit(const Changes& changes) override;
  std::size_t LoadCount() const override;

 private:
  std::unique_ptr<Db> db_;
};

struct SqlitePrefs::OpenResult {
  std::unique_ptr<SqlitePrefs> prefs;  // set when Opened
  OpenStatus status = OpenStatus::Failed;
  std::string error;  // why, when not Opened or opened read-only
};

}  // namespace sg
