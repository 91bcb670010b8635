#include "platform/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/Log.h"

namespace sg {

namespace fs = std::filesystem;

namespace {
constexpr int kBusyTimeoutMs = 2000;  // a second copy of the game may hold the write lock briefly
constexpr int kMaxAsideNames = 1000;
constexpr std::array<std::string_view, 3> kSideFiles = {"-wal", "-shm", "-journal"};

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// One use of a cached statement: parameters bound on the way in, reset on the way out so the
// statement holds no read lock between calls.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  Use& Text(int index, std::string_view text) {
    sqlite3_bind_text(s_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Use& Int(int index, int value) {
    sqlite3_bind_int64(s_, index, value);
    return *this;
  }
  int Step() { return sqlite3_step(s_); }
  sqlite3_stmt* Get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Runs a statement that answers one value and reads the first column of its first row.
int QueryFirst(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement s(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    out = ColumnText(s.get(), 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file that is not empty but does not start like a database is foreign. Checked before SQLite
// opens it, because opening would already rewrite or delete the side files that go aside with it.
bool IsForeignFile(const fs::path& file) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return false;
  std::array<char, kMagic.size()> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // unreadable: opening will say why
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return std::string_view(head.data(), static_cast<std::size_t>(in.gcount())) != kMagic;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

// Moves a damaged store and its side files to the first free "<name>.corrupt[.N]", keeping any
// earlier damaged copy. Answers the new name, or nothing (with `error` set) when it could not.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  for (int n = 0; n < kMaxAsideNames; ++n) {
    const fs::path target = WithSuffix(file, n == 0 ? std::string(".corrupt") : fmt::format(".corrupt.{}", n));
    bool taken = Exists(target);
    for (auto side : kSideFiles) taken = taken || Exists(WithSuffix(target, side));
    if (taken) continue;
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (auto side : kSideFiles) {
      if (!Exists(WithSuffix(file, side))) continue;
      // A journal left behind would be replayed into the fresh store, so failing here is failing.
      fs::rename(WithSuffix(file, side), WithSuffix(target, side), ec);
      if (ec) {
        error = fmt::format("{} moved to {}, but not its {} file: {}", file.string(), target.string(), side,
                            ec.message());
        return std::nullopt;
      }
    }
    return target;
  }
  error = "no free name to keep it under";
  return std::nullopt;
}
}  // namespace

struct SqlitePrefs::Db {
  fs::path file;
  DbHandle handle;  // declared before the statements so that they are finalised first
  Statement get, set, del, all;
  /// Writes the file refused, newest per key (nothing: deleted), until it takes them.
  std::map<std::string, std::optional<Value>, std::less<>> unsaved;
  /// Opened for reading only: every write is held in memory for the rest of the session.
  bool readOnly = false;
  /// Why the last write failed, read before anything after it (a rollback) could change it.
  std::string writeError;

  void Report(std::string_view operation, std::string_view key) const {
    Log::Error(fmt::format("preferences {} of \"{}\" failed in {}: {}", operation, key, file.string(),
                           sqlite3_errmsg(handle.get())));
  }

  bool Exec(const char* sql) { return sqlite3_exec(handle.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  /// False with `writeError` set when the statement failed.
  bool Done(int rc) {
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
    writeError = rc == sqlite3_extended_errcode(handle.get()) ? sqlite3_errmsg(handle.get()) : sqlite3_errstr(rc);
    return false;
  }

  bool Put(std::string_view key, const std::optional<Value>& value) {
    if (!value) {
      Use use(del.get());
      return Done(use.Text(1, key).Step());
    }
    Use use(set.get());
    use.Text(1, key);
    if (const int* i = std::get_if<int>(&*value))
      use.Int(2, *i);
    else
      use.Text(2, std::get<std::string>(*value));
    return Done(use.Step());
  }

  /// Writes every change in one transaction; on failure nothing of it is stored.
  template <class Changes>
  bool PutAll(const Changes& changes) {
    if (!Done(sqlite3_exec(handle.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))) return false;
    bool stored = true;
    for (const auto& [key, value] : changes) {
      stored = Put(key, value);
      if (!stored) break;
    }
    if (stored && Done(sqlite3_exec(handle.get(), "COMMIT", nullptr, nullptr, nullptr))) return true;
    Exec("ROLLBACK");
    return false;
  }

  /// Stores the changes, after whatever is held from before; what the file refuses is held.
  template <class Changes>
  void Write(const Changes& changes) {
    if (readOnly) {
      for (const auto& [key, value] : changes) unsaved.insert_or_assign(std::string(key), value);
      return;
    }
    const bool wasHolding = !unsaved.empty();
    if (wasHolding) {
      for (const auto& [key, value] : changes) unsaved.insert_or_assign(std::string(key), value);
      // A file that refuses writes should not also keep the game waiting on its lock.
      sqlite3_busy_timeout(handle.get(), 0);
      const bool saved = PutAll(unsaved);
      sqlite3_busy_timeout(handle.get(), kBusyTimeoutMs);
      if (!saved) return;
      Log::Info(fmt::format("preferences store {} takes writes again; saved the {} values held in memory",
                            file.string(), unsaved.size()));
      unsaved.clear();
      return;
    }
    const bool saved = changes.size() == 1 ? Put(changes.begin()->first, changes.begin()->second) : PutAll(changes);
    if (saved) return;
    Log::Error(fmt::format("preferences store {} refuses writes ({}); progress is kept in memory until it takes them again",
                           file.string(), writeError));
    for (const auto& [key, value] : changes) unsaved.insert_or_assign(std::string(key), value);
  }
};

namespace {
using OpenStatus = SqlitePrefs::OpenStatus;

// Interrupts the connection's running statement once `limit` has passed, unless stopped first.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser page without threads: the check runs to its end (the store there is small).
class Watchdog {
 public:
  Watchdog(sqlite3*, std::chrono::milliseconds) {}
  bool Stop() { return false; }
};
#else
class Watchdog {
 public:
  Watchdog(sqlite3* h, std::chrono::milliseconds limit)
      : thread_([this, h, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return stopped_; })) {
            fired_ = true;
            sqlite3_interrupt(h);
          }
        }) {}
  ~Watchdog() { Stop(); }
  /// Answers whether the limit passed first.
  bool Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    done_.notify_one();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool stopped_ = false;
  bool fired_ = false;
  std::thread thread_;  // last, so that it starts once the rest exists
};
#endif

int QuickCheck(SqlitePrefs::Db& db, std::chrono::milliseconds limit, std::string& error) {
  sqlite3* h = db.handle.get();
  std::string health;
  Watchdog watchdog(h, limit);
  const int rc = QueryFirst(h, "PRAGMA quick_check", health);
  const bool late = watchdog.Stop();
  if (rc == SQLITE_INTERRUPT || (late && (rc & 0xff) == SQLITE_INTERRUPT)) {
    Log::Info(fmt::format("preferences store {} is large; its health check stopped after {} ms",
                          db.file.string(), limit.count()));
    return SQLITE_OK;
  }
  if (rc == SQLITE_OK && health != "ok") {
    error = health;
    return SQLITE_CORRUPT;
  }
  if (rc != SQLITE_OK) error = sqlite3_errmsg(h);
  return rc;
}

// The "prefs" table must be this store's, or absent: a text key that is the whole primary key,
// and a value. Any other "prefs" table belongs to something else and answers SQLITE_NOTADB. Only
// reads, so a foreign file is kept aside unchanged.
int CheckSchema(sqlite3* h, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(h, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr);
  Statement s(raw);
  bool key = false, value = false;
  int columns = 0;
  while (rc == SQLITE_OK && (rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    rc = SQLITE_OK;
    ++columns;
    const std::string name = ColumnText(s.get(), 0);
    std::string type = ColumnText(s.get(), 1);
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int pk = sqlite3_column_int(s.get(), 2);
    if (name == "key") key = pk == 1 && type == "TEXT";
    if (name == "value") value = pk == 0;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(h);
    return rc;
  }
  if (columns == 0 || (columns == 2 && key && value)) return SQLITE_OK;
  error = "its prefs table is not a preferences store's";
  return SQLITE_NOTADB;
}

// The connection settings and the one table; any failure answers SQLite's code with `error` set.
// A connection that may not write reads the file as it is: its journal mode stays and a missing
// table is a failure.
int Configure(SqlitePrefs::Db& db, std::chrono::milliseconds checkTime, std::string& error) {
  sqlite3* h = db.handle.get();
  const auto failed = [&](int rc) {
    if (error.empty()) error = rc == sqlite3_extended_errcode(h) ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
    return rc;
  };
  sqlite3_extended_result_codes(h, 1);
  sqlite3_busy_timeout(h, kBusyTimeoutMs);
  int rc = CheckSchema(h, error);
  if (rc != SQLITE_OK) return rc;
  std::string mode;
  rc = QueryFirst(h, db.readOnly ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = QuickCheck(db, checkTime, error);
  if (rc == SQLITE_OK && !db.readOnly)
    rc = sqlite3_exec(h, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  const std::array<std::pair<Statement*, const char*>, 4> statements = {{
      {&db.get, "SELECT value FROM prefs WHERE key = ?1"},
      {&db.set, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
      {&db.del, "DELETE FROM prefs WHERE key = ?1"},
      {&db.all, "SELECT key, value FROM prefs ORDER BY key"},
  }};
  for (const auto& [slot, sql] : statements) {
    if (rc != SQLITE_OK) break;
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    slot->reset(raw);
  }
  if (rc != SQLITE_OK) return failed(rc);
  if (mode != "wal" && !db.readOnly)
    Log::Info(fmt::format("preferences store {} runs in journal mode {}", db.file.string(), mode));
  return rc;
}

enum class Access { Write, Read, ReadAsIs };

// The file as a URI that asks SQLite to read it as it stands, with no journal and no locks: the
// only way to read a store whose folder takes no new files, so that its index file cannot be made.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos)
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

struct Opening {
  std::unique_ptr<SqlitePrefs::Db> db;  // set when Opened
  OpenStatus status = OpenStatus::Failed;
  std::string error;
};

Opening OpenWith(const fs::path& file, Access access, std::chrono::milliseconds checkTime) {
  Opening result;
  auto db = std::make_unique<SqlitePrefs::Db>();
  db->file = file;
  db->readOnly = access != Access::Write;
  sqlite3* raw = nullptr;
  const std::string name = access == Access::ReadAsIs ? ImmutableUri(file) : file.string();
  const int flags = access == Access::Write  ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : access == Access::Read ? SQLITE_OPEN_READONLY
                                             : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db->handle.reset(raw);
  // SQLite opens a file it may not write for reading, without saying so.
  if (rc == SQLITE_OK && sqlite3_db_readonly(raw, "main") == 1) db->readOnly = true;
  if (rc != SQLITE_OK)
    result.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  else
    rc = Configure(*db, checkTime, result.error);
  if (rc == SQLITE_OK) {
    result.status = OpenStatus::Opened;
    result.db = std::move(db);
  } else {
    result.status = IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  }
  return result;  // a failed connection is closed here, before anyone moves its file
}

std::uintmax_t SizeOf(const fs::path& p) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(p, ec);
  return ec ? 0 : size;
}

// Why the store's file cannot be written, as the system says it; SQLite's reason otherwise.
std::string WhyNotWritable(const fs::path& file, const std::string& sqliteReason) {
  if (::access(file.c_str(), W_OK) != 0) return fmt::format("the file cannot be written: {}", std::strerror(errno));
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::access(folder.c_str(), W_OK) != 0) return fmt::format("its folder cannot be written: {}", std::strerror(errno));
  struct statvfs disk{};
  if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
  return sqliteReason;
}
}  // namespace

SqlitePrefs::OpenResult SqlitePrefs::Open(const fs::path& file, std::chrono::milliseconds checkTime) {
  if (IsForeignFile(file)) {
    OpenResult result;
    result.status = OpenStatus::Corrupt;
    result.error = "not a database";
    return result;
  }
  Opening opening = OpenWith(file, Access::Write, checkTime);
  std::string reason;
  std::error_code ec;
  if (opening.status == OpenStatus::Opened && opening.db->readOnly) {
    reason = WhyNotWritable(file, "the file is read-only");
  } else if (opening.status == OpenStatus::Failed && fs::is_regular_file(file, ec) && SizeOf(file) > 0) {
    // A record that cannot be written (a read-only file or folder, a full disk) is still read.
    reason = WhyNotWritable(file, opening.error);
    Opening readOnly = OpenWith(file, Access::Read, checkTime);

    // Read as it stands only when no journal holds commits the file itself lacks: an older record
    // shown as the player's would be worse than none.
    if (readOnly.status == OpenStatus::Failed && SizeOf(WithSuffix(file, "-wal")) == 0)
      readOnly = OpenWith(file, Access::ReadAsIs, checkTime);
    if (readOnly.status == OpenStatus::Opened)
      opening = std::move(readOnly);
    else
      opening.error = reason;
  }
  OpenResult result;
  result.status = opening.status;
  result.error = opening.status == OpenStatus::Opened ? reason : opening.error;
  if (opening.db) result.prefs = std::make_unique<SqlitePrefs>(Key{}, std::move(opening.db));
  return result;
}

SqlitePrefs::SqlitePrefs(Key, std::unique_ptr<Db> db) : db_(std::move(db)) {}
SqlitePrefs::~SqlitePrefs() = default;

const fs::path& SqlitePrefs::File() const { return db_->file; }

namespace {
// A stored value for what it says: ints beyond the int range are held at its ends, whole
// floating values read as ints, anything else as its text.
Prefs::Value ColumnValue(sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(s, column);
      return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(s, column);
      if (std::trunc(v) == v && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
      return ColumnText(s, column);
    }
    default: return ColumnText(s, column);
  }
}
}  // namespace

std::optional<Prefs::Value> SqlitePrefs::Load(std::string_view key) const {
  if (auto it = db_->unsaved.find(key); it != db_->unsaved.end()) return it->second;
  Use use(db_->get.get());
  const int rc = use.Text(1, key).Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    db_->Report("read", key);
    return std::nullopt;
  }
  return ColumnValue(use.Get(), 0);
}

void SqlitePrefs::Commit(const Changes& changes) {
  if (!changes.empty()) db_->Write(changes);
}

std::map<std::string, Prefs::Value> SqlitePrefs::LoadAll() const {
  std::map<std::string, Value> values;
  Use use(db_->all.get());
  int rc = SQLITE_ROW;
  while ((rc = use.Step()) == SQLITE_ROW) values.emplace(ColumnText(use.Get(), 0), ColumnValue(use.Get(), 1));
  if (rc != SQLITE_DONE) db_->Report("listing", "*");
  for (const auto& [key, value] : db_->unsaved) {
    if (value)
      values.insert_or_assign(key, *value);
    else
      values.erase(key);
  }
  return values;
}

std::size_t SqlitePrefs::LoadCount() const {
  std::string text;
  std::size_t count = 0;
  if (QueryFirst(db_->handle.get(), "SELECT count(*) FROM prefs", text) != SQLITE_OK) db_->Report("count", "*");
  std::from_chars(text.data(), text.data() + text.size(), count);
  for (const auto& [key, value] : db_->unsaved) {
    Use use(db_->get.get());
    const bool stored = use.Text(1, key).Step() == SQLITE_ROW;
    if (value && !stored) ++count;
    if (!value && stored && count > 0) --count;
  }
  return count;
}

bool SqlitePrefs::HoldsUnsavedWrites() const { return db_->readOnly || !db_->unsaved.empty(); }

bool SqlitePrefs::ReadOnly() const { return db_->readOnly; }

std::string SqlitePrefs::JournalMode() const {
  std::string mode;
  QueryFirst(db_->handle.get(), "PRAGMA journal_mode", mode);
  return mode;
}

int SqlitePrefs::SynchronousLevel() const {
  std::string text;
  int level = -1;
  if (QueryFirst(db_->handle.get(), "PRAGMA synchronous", text) == SQLITE_OK)
    std::from_chars(text.data(), text.data() + text.size(), level);
  return level;
}

std::string SqlitePrefs::IntegrityCheck() const {
  std::string result;
  const int rc = QueryFirst(db_->handle.get(), "PRAGMA integrity_check", result);
  return rc == SQLITE_OK ? result : std::string(sqlite3_errstr(rc));
}

std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& file) {
  const fs::path path(file);
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);  // opening reports a failure
  auto result = SqlitePrefs::Open(path);
  if (result.status == OpenStatus::Corrupt) {
    std::string moveError;
    const auto aside = MoveAside(path, moveError);
    if (!aside) {
      Log::Error(fmt::format("preferences store {} is damaged ({}) and could not be kept aside ({}); "
                             "progress is kept in memory only",
                             path.string(), result.error, moveError));
      return std::make_unique<MemoryPrefs>(MemoryPrefs::Role::StandIn);
    }
    Log::Error(fmt::format("preferences store {} is damaged ({}); kept it as {} and started a fresh store",
                           path.string(), result.error, aside->string()));
    result = SqlitePrefs::Open(path);
  }
  if (result.status == OpenStatus::Opened) {
    if (result.prefs->ReadOnly())
      Log::Error(fmt::format("preferences store {} cannot be written ({}); its record is read and progress is kept in "
                             "memory only",
                             path.string(), result.error));
    return std::move(result.prefs);
  }
  Log::Error(fmt::format("cannot open preferences store {} ({}); progress is kept in memory only", path.string(),
                         result.error));
  return std::make_unique<MemoryPrefs>(MemoryPrefs::Role::StandIn);
}

}  // namespace sg
