#include "platform/SqlitePrefs.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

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
  Statement get, set, has, del, all;

  void Report(std::string_view operation, std::string_view key) const {
    Log::Error(fmt::format("preferences {} of \"{}\" failed in {}: {}", operation, key, file.string(),
                           sqlite3_errmsg(handle.get())));
  }
};

namespace {
using OpenStatus = SqlitePrefs::OpenStatus;

// The connection settings and the one table; any failure answers SQLite's code with `error` set.
int Configure(SqlitePrefs::Db& db, std::string& error) {
  sqlite3* h = db.handle.get();
  sqlite3_extended_result_codes(h, 1);
  sqlite3_busy_timeout(h, kBusyTimeoutMs);
  std::string mode;
  int rc = QueryFirst(h, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string health;
  if (rc == SQLITE_OK) rc = QueryFirst(h, "PRAGMA quick_check", health);
  if (rc == SQLITE_OK && health != "ok") {
    error = health;
    return SQLITE_CORRUPT;
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(h, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  const std::array<std::pair<Statement*, const char*>, 5> statements = {{
      {&db.get, "SELECT value FROM prefs WHERE key = ?1"},
      {&db.set, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
      {&db.has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&db.del, "DELETE FROM prefs WHERE key = ?1"},
      {&db.all, "SELECT key, value FROM prefs ORDER BY key"},
  }};
  for (const auto& [slot, sql] : statements) {
    if (rc != SQLITE_OK) break;
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    slot->reset(raw);
  }
  if (rc != SQLITE_OK) error = rc == sqlite3_errcode(h) ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
  else if (mode != "wal") Log::Info(fmt::format("preferences store {} runs in journal mode {}", db.file.string(), mode));
  return rc;
}
}  // namespace

SqlitePrefs::OpenResult SqlitePrefs::Open(const fs::path& file) {
  OpenResult result;
  if (IsForeignFile(file)) {
    result.status = OpenStatus::Corrupt;
    result.error = "not a database";
    return result;
  }
  auto db = std::make_unique<Db>();
  db->file = file;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db->handle.reset(raw);
  if (rc != SQLITE_OK) {
    result.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  } else {
    rc = Configure(*db, result.error);
  }
  if (rc == SQLITE_OK) {
    result.status = OpenStatus::Opened;
    result.prefs = std::make_unique<SqlitePrefs>(Key{}, std::move(db));
  } else {
    result.status = IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  }
  return result;  // a failed connection is closed here, before anyone moves its file
}

SqlitePrefs::SqlitePrefs(Key, std::unique_ptr<Db> db) : db_(std::move(db)) {}
SqlitePrefs::~SqlitePrefs() = default;

const fs::path& SqlitePrefs::File() const { return db_->file; }

int SqlitePrefs::GetInt(std::string_view key, int fallback) const {
  Use use(db_->get.get());
  const int rc = use.Text(1, key).Step();
  if (rc == SQLITE_DONE) return fallback;
  if (rc != SQLITE_ROW) {
    db_->Report("read", key);
    return fallback;
  }
  if (sqlite3_column_type(use.Get(), 0) != SQLITE_INTEGER) return fallback;
  const sqlite3_int64 v = sqlite3_column_int64(use.Get(), 0);
  // Only this store writes the file, so an out-of-range number is foreign: treat it as no int.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view fallback) const {
  Use use(db_->get.get());
  const int rc = use.Text(1, key).Step();
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) db_->Report("read", key);
    return std::string(fallback);
  }
  if (sqlite3_column_type(use.Get(), 0) != SQLITE_TEXT) return std::string(fallback);
  return ColumnText(use.Get(), 0);
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
  Use use(db_->set.get());
  if (use.Text(1, key).Int(2, value).Step() != SQLITE_DONE) db_->Report("write", key);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  Use use(db_->set.get());
  if (use.Text(1, key).Text(2, value).Step() != SQLITE_DONE) db_->Report("write", key);
}

bool SqlitePrefs::HasKey(std::string_view key) const {
  Use use(db_->has.get());
  const int rc = use.Text(1, key).Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->Report("read", key);
  return rc == SQLITE_ROW;
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  Use use(db_->del.get());
  if (use.Text(1, key).Step() != SQLITE_DONE) db_->Report("delete", key);
}

std::map<std::string, Prefs::Value> SqlitePrefs::All() const {
  std::map<std::string, Value> values;
  Use use(db_->all.get());
  int rc = SQLITE_ROW;
  while ((rc = use.Step()) == SQLITE_ROW) {
    sqlite3_stmt* s = use.Get();
    const int type = sqlite3_column_type(s, 1);
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 1);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        values.emplace(ColumnText(s, 0), static_cast<int>(v));
    } else if (type == SQLITE_TEXT) {
      values.emplace(ColumnText(s, 0), ColumnText(s, 1));
    }
  }
  if (rc != SQLITE_DONE) db_->Report("listing", "*");
  return values;
}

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
      return std::make_unique<MemoryPrefs>();
    }
    Log::Error(fmt::format("preferences store {} is damaged ({}); kept it as {} and started a fresh store",
                           path.string(), result.error, aside->string()));
    result = SqlitePrefs::Open(path);
  }
  if (result.status == OpenStatus::Opened) return std::move(result.prefs);
  Log::Error(fmt::format("cannot open preferences store {} ({}); progress is kept in memory only", path.string(),
                         result.error));
  return std::make_unique<MemoryPrefs>();
}

}  // namespace sg
