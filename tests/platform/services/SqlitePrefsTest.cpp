/*
 * Tests the preference stores: first a contract that the memory store and the SQLite store both
 * keep, then what is special to the SQLite file. That second part covers commits that survive a
 * kill, values written by other programs, damaged files set aside, and files that cannot be
 * written or opened. The tests close and reopen stores to prove that a value comes from the file,
 * and read errors from the shared log, which the QuietLog fixture empties beforehand. Work that
 * kills a process, changes its user or leaves a store unclosed is done in a forked child.
 */
#include <ostream>
#include <signal.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "platform/Log.h"
#include "platform/SqlitePrefs.h"

namespace sg {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::TempDir;

// A file that cannot be opened reads as an empty string, so comparisons with non-empty content
// also prove that the file exists.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Repeatable bytes, so a copy can be compared exactly. The pattern starts at the seed and moves on
// by 31 within a cycle of 251: 'g' is 103, the next byte 134.
std::string Garbage(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(static_cast<std::size_t>(seed) + i * 31 % 251);
  return bytes;
}

// Empties the log as it reads, so a call reports the errors since the last one and throws the
// other lines away. A test that needs the errors twice has to keep the result.
std::vector<LogLine> ErrorLines() {
  std::vector<LogLine> errors;
  for (auto& line : Log::TakeLines())
    if (line.level == LogLine::Level::Error) errors.push_back(line);
  return errors;
}

// Null when the opener fell back to a store in memory, which is how the tests tell the two apart.
SqlitePrefs* AsSqlite(const std::unique_ptr<Prefs>& prefs) { return dynamic_cast<SqlitePrefs*>(prefs.get()); }

// Turns off the log's echo and starts with an empty buffer, so that error counts in a test are its
// own. Each test gets its own folder.
class QuietLog : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::TakeLines();
  }
  void TearDown() override { Log::SetEcho(true); }
  TempDir dir;
};

// --- the contract both stores keep ---

struct StoreKind {
  const char* name;
  bool persistent;
};
void PrintTo(const StoreKind& c, std::ostream* out) { *out << c.name; }

class PrefsContract : public QuietLog, public ::testing::WithParamInterface<StoreKind> {
 protected:
  std::unique_ptr<Prefs> Open() {
    return GetParam().persistent ? OpenSqlitePrefs((dir / "prefs.db").string()) : std::make_unique<MemoryPrefs>();
  }
  // The SQLite store is closed and opened again so that every answer comes from the file.
  void Reopen(std::unique_ptr<Prefs>& prefs) {
    // A memory store would lose its values on closing, so for it the test goes on with the same
    // object.
    if (!GetParam().persistent) return;
    // The old store is closed before the new one opens; the other way round, two connections would
    // be on the file at once.
    prefs.reset();
    prefs = Open();
  }
};

// The last check shows that reading with a fallback and deleting an absent key do not create an
// entry.
TEST_P(PrefsContract, AbsentKeysReadZeroEmptyOrTheFallback) {
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("tap_levelGold"), 0);
  EXPECT_EQ(prefs->GetInt("tap_levelGold", 7), 7);
  EXPECT_EQ(prefs->GetString("tap_WuXianHP"), "");
  EXPECT_EQ(prefs->GetString("tap_WuXianHP", "none"), "none");
  EXPECT_FALSE(prefs->HasKey("tap_levelGold"));
  prefs->DeleteKey("tap_levelGold");  // deleting what is not there is no error
  EXPECT_TRUE(prefs->All().empty());
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_P(PrefsContract, IntsAndTextsRoundTrip) {
  // Both ends of the int range and zero, which must not be mistaken for an absent value.
  const std::vector<std::pair<std::string, int>> ints = {
      {"tap_gamelevel", 1}, {"tap_levelGold", -40}, {"tap_max", INT_MAX}, {"tap_min", INT_MIN}, {"tap_zero", 0}};
  // The quoted text must be stored as plain data and not run as SQL. The last pair contains zero
  // bytes, so the lengths 11 and 3 are given explicitly; without them the strings would end at the
  // first zero byte.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"tap_storedTimeKey", "1700000000"},
      {"tap_name", "玩家一号 ✓"},
      {"tap_empty", ""},
      {"tap_quote", "'); DROP TABLE prefs; --"},
      {std::string("tap_nul\0key", 11), std::string("a\0b", 3)},
  };
  auto prefs = Open();
  for (const auto& [key, value] : ints) prefs->SetInt(key, value);
  for (const auto& [key, value] : texts) prefs->SetString(key, value);
  Reopen(prefs);
  // The fallbacks 99 and "x" do not occur among the stored values, so a lost key cannot pass for a
  // stored one.
  for (const auto& [key, value] : ints) EXPECT_EQ(prefs->GetInt(key, 99), value) << key;
  for (const auto& [key, value] : texts) EXPECT_EQ(prefs->GetString(key, "x"), value) << key;
  const auto all = prefs->All();
  EXPECT_EQ(all.size(), ints.size() + texts.size());
  EXPECT_EQ(all.at("tap_name"), Prefs::Value(std::string("玩家一号 ✓")));
  EXPECT_EQ(all.at("tap_min"), Prefs::Value(INT_MIN));
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; }));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_P(PrefsContract, OverwriteChangesTypeAndAValueIsReadForWhatItSays) {
  auto prefs = Open();
  prefs->SetInt("tap_a", 5);
  prefs->SetInt("tap_a", 6);
  prefs->SetString("tap_b", " 57 ");
  prefs->SetInt("tap_c", 3);
  prefs->SetString("tap_c", "now text");
  // This is 2 to the 32nd plus 57, so a conversion that dropped the upper bits would answer 57
  // rather than nothing.
  prefs->SetString("tap_big", "4294967353");  // beyond 32 bits
  Reopen(prefs);
  EXPECT_EQ(prefs->GetInt("tap_a"), 6);
  // Values are converted on reading: the int 6 reads as the text "6", and " 57 " reads as 57 in
  // spite of its spaces. Text that is no number gives the fallback.
  EXPECT_EQ(prefs->GetString("tap_a", "fb"), "6");
  EXPECT_EQ(prefs->GetInt("tap_b", -1), 57);
  EXPECT_EQ(prefs->GetString("tap_c"), "now text");
  EXPECT_EQ(prefs->GetInt("tap_c", -2), -2);
  EXPECT_EQ(prefs->FindInt("tap_big"), std::nullopt);
  EXPECT_TRUE(prefs->HasKey("tap_b"));
  prefs->DeleteKey("tap_b");
  Reopen(prefs);
  EXPECT_FALSE(prefs->HasKey("tap_b"));
  EXPECT_EQ(prefs->GetString("tap_b"), "");
  EXPECT_EQ(prefs->All().size(), 3u);
}

TEST_P(PrefsContract, SetAllWritesEveryValueOverWhatWasThere) {
  auto prefs = Open();
  prefs->SetString("tap_levelHP", "old");
  prefs->SetInt("tap_other", 9);
  // Merges into the store instead of replacing it: tap_other survives, and tap_levelHP changes
  // from text to a number.
  prefs->SetAll({{"tap_gamelevel", 1}, {"tap_levelHP", 5}, {"tap_name", std::string("新")}});
  Reopen(prefs);
  const std::map<std::string, Prefs::Value> expected{
      {"tap_gamelevel", 1}, {"tap_levelHP", 5}, {"tap_name", std::string("新")}, {"tap_other", 9}};
  EXPECT_EQ(prefs->All(), expected);
  EXPECT_TRUE(ErrorLines().empty());
}

// Writes inside a transaction are read back at once but reach the file only when the outermost
// transaction ends, all in one commit; a nested one joins it.
TEST_P(PrefsContract, ATransactionCommitsItsWritesTogetherWhenTheOutermostEnds) {
  auto prefs = Open();
  prefs->SetInt("tap_levelGold", 1000);
  prefs->SetInt("tap_gone", 1);
  // What another start would read now: the file as it stands.
  const auto onFile = [&] { return GetParam().persistent ? OpenSqlitePrefs((dir / "prefs.db").string())->All() : prefs->All(); };
  {
    Prefs::Transaction outer(*prefs);
    prefs->SetInt("tap_levelGold", 100);
    prefs->DeleteKey("tap_gone");
    {
      // Its end must not commit anything, because the outer transaction is still open.
      Prefs::Transaction inner(*prefs);
      prefs->SetString("tap_ItemDThree", "3");
      prefs->SetAll({{"tap_levelGold", 90}, {"tap_ADGoldNum", 1}});
    }
    // Reads go through the open transaction and see its latest writes: 1000 became 100 and then
    // 90.
    EXPECT_EQ(prefs->GetInt("tap_levelGold"), 90);
    EXPECT_EQ(prefs->GetInt("tap_ItemDThree"), 3);
    EXPECT_FALSE(prefs->HasKey("tap_gone"));
    const std::map<std::string, Prefs::Value> seen{{"tap_ADGoldNum", 1}, {"tap_ItemDThree", std::string("3")}, {"tap_levelGold", 90}};
    EXPECT_EQ(prefs->All(), seen);
    EXPECT_EQ(prefs->Count(), seen.size());
    if (GetParam().persistent) {
      const std::map<std::string, Prefs::Value> before{{"tap_gone", 1}, {"tap_levelGold", 1000}};
      // The other connection still finds the 1000 and the key that has been deleted inside the
      // transaction.
      EXPECT_EQ(onFile(), before) << "nothing reaches the file before the outermost transaction ends";
    }
  }
  Reopen(prefs);
  const std::map<std::string, Prefs::Value> after{{"tap_ADGoldNum", 1}, {"tap_ItemDThree", std::string("3")}, {"tap_levelGold", 90}};
  EXPECT_EQ(prefs->All(), after);
  EXPECT_EQ(onFile(), after);
  EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the SQLite file ---

using SqliteStore = QuietLog;

// These settings decide what outlasts a crash: a write-ahead journal that is synced at each
// commit. Lowering the level would weaken the promise without failing the ordinary read and write
// tests.
TEST_F(SqliteStore, RunsWalAtSynchronousFullAndCommitsEachWriteAtOnce) {
  const fs::path file = dir / "prefs.db";
  auto prefs = OpenSqlitePrefs(file.string());
  SqlitePrefs* store = AsSqlite(prefs);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->JournalMode(), "wal");
  EXPECT_EQ(store->SynchronousLevel(), 2);  // FULL
  prefs->SetInt("tap_levelHP", 4);

  // A second connection sees the value while the store is still open: it is committed, not buffered.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = 'tap_levelHP'", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
}

// The child writes a rising number and reports it through a pipe after both values are committed.
// The parent kills it in the middle of its work and compares the file with the last report.
TEST_F(SqliteStore, WritesReportedCommittedSurviveSigkill) {
  const fs::path file = dir / "prefs.db";
  constexpr int kReportsBeforeKill = 150;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto prefs = OpenSqlitePrefs(file.string());  // its own connection: none is carried over a fork
    for (int i = 1;; ++i) {
      prefs->SetInt("tap_counter", i);
      prefs->SetString("tap_counterText", std::to_string(i));
      // Reported after both writes have returned, so a number in the pipe means its commits are
      // done. The child leaves through _exit so that it does not go on to run the rest of the test
      // program.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
  }
  // With the parent's copy of the write end closed, the reads below reach the end of the pipe once
  // the child is dead, instead of waiting for more.
  close(fds[1]);
  int last = 0;
  int value = 0;
  // The child does not wait for the parent, so more reports can be in the pipe when the kill
  // arrives. They are read after it to find the true last one.
  while (last < kReportsBeforeKill && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
    last = value;
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  close(fds[0]);
  ASSERT_GE(last, kReportsBeforeKill);

  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(AsSqlite(prefs), nullptr);
  EXPECT_EQ(AsSqlite(prefs)->IntegrityCheck(), "ok");
  const int stored = prefs->GetInt("tap_counter");
  // With 150 as the last report, 150 and 151 are both right, as the child may have been killed
  // between committing 151 and reporting it. Less than 150 would be a lost commit.
  EXPECT_GE(stored, last);
  EXPECT_LE(stored, last + 1);  // killed after a commit but before its report
  const int storedText = std::stoi(prefs->GetString("tap_counterText", "0"));
  // The text is written after the number in a commit of its own, so it may lag by one: number 151
  // with text 150 is a kill between the two.
  EXPECT_TRUE(storedText == stored || storedText == stored - 1) << storedText << " vs " << stored;
  EXPECT_TRUE(ErrorLines().empty());
}

// Values another program wrote into the file: numbers of any storage class read as what they say.
TEST_F(SqliteStore, ForeignStorageClassesReadForWhatTheySay) {
  const fs::path file = dir / "prefs.db";
  // Creates the file with its table and closes it again at the end of the statement, ready for the
  // plain connection.
  OpenSqlitePrefs(file.string())->SetInt("tap_x", 0);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "INSERT OR REPLACE INTO prefs VALUES ('tap_real', 57.0), ('tap_frac', 2.5), "
                         "('tap_huge', 9000000000), ('tap_low', -9000000000), ('tap_blob', x'3132')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  auto prefs = OpenSqlitePrefs(file.string());
  // A whole real reads as an int, while 2.5 has no int value and gives the fallback. Integers
  // beyond the int range are held to its ends, unlike text that is too large, which reads as no
  // number. The blob's bytes 31 and 32 are the characters "12".
  EXPECT_EQ(prefs->GetInt("tap_real"), 57);
  EXPECT_EQ(prefs->GetInt("tap_frac", -1), -1);
  EXPECT_EQ(prefs->GetString("tap_frac"), "2.5");
  EXPECT_EQ(prefs->GetInt("tap_huge"), INT_MAX);
  EXPECT_EQ(prefs->GetInt("tap_low"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("tap_blob"), 12);
  EXPECT_EQ(prefs->All().size(), 6u);
  EXPECT_TRUE(ErrorLines().empty());
}

// Simulates a full disk, writes on as a running game would, and then lets the disk take data
// again. Nothing may be lost for the reader at any point.
TEST_F(SqliteStore, RefusedWritesAreHeldInMemoryWithOneErrorLineAndSavedWhenTheFileTakesThemAgain) {
  const fs::path file = dir / "prefs.db";
  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(AsSqlite(prefs), nullptr);
  prefs->SetInt("tap_gamelevel", 3);
  prefs->SetInt("tap_levelGold", 10);
  {
    // At a limit of 0 bytes no file of this process can take more data, so SQLite's writes fail.
    // The two values above were committed before that and stay readable.
    FileSizeLimit full(0);
    prefs->SetAll({{"tap_levelHP", 4}, {"tap_levelHPTime", 1800}});  // refused in a transaction, then rolled back
    prefs->SetInt("tap_gamelevel", 4);
    prefs->SetString("tap_storedTimeKey", "1700000000");
    prefs->DeleteKey("tap_levelGold");
    for (int i = 0; i < 50; ++i) prefs->SetInt("tap_levelHPTime", 1800 - i);  // a countdown's writes
    EXPECT_TRUE(prefs->HoldsUnsavedWrites());
    // Held writes win over the file, which still says 3, and the held deletion hides a key that is
    // still stored.
    EXPECT_EQ(prefs->GetInt("tap_gamelevel"), 4);
    EXPECT_FALSE(prefs->HasKey("tap_levelGold"));
    // The last of the 50 writes is 1800 - 49 = 1751; later writes to a key replace the one held
    // for it.
    EXPECT_EQ(prefs->GetInt("tap_levelHPTime"), 1751);
    const std::map<std::string, Prefs::Value> held{{"tap_gamelevel", 4},
                                                    {"tap_levelHP", 4},
                                                    {"tap_levelHPTime", 1751},
                                                    {"tap_storedTimeKey", std::string("1700000000")}};
    EXPECT_EQ(prefs->All(), held);
    EXPECT_EQ(prefs->Count(), held.size());
    const auto errors = ErrorLines();
    // More than fifty refused writes give a single line, so a countdown cannot flood the log while
    // the disk is full.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("disk"), std::string::npos) << "the reason, not the rollback's answer: " << errors[0].text;
    // Lifted inside the block so that the next write can succeed with the same store still open.
    full.Lift();
    prefs->SetInt("tap_levelHPTime", 1700);  // the next write saves everything held
    EXPECT_FALSE(prefs->HoldsUnsavedWrites());
  }
  // Closed and reopened, so the comparison is with the file and no longer with what the store held
  // in memory.
  prefs.reset();
  auto reopened = OpenSqlitePrefs(file.string());
  const std::map<std::string, Prefs::Value> saved{{"tap_gamelevel", 4},
                                                   {"tap_levelHP", 4},
                                                   {"tap_levelHPTime", 1700},
                                                   {"tap_storedTimeKey", std::string("1700000000")}};
  EXPECT_EQ(reopened->All(), saved);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SqliteStore, AHugeStoreOpensAfterABoundedHealthCheck) {
  const fs::path file = dir / "prefs.db";
  OpenSqlitePrefs(file.string())->SetInt("tap_gamelevel", 9);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // A recursive query makes 300000 rows in one statement, so that the health check has far more to
  // read than it can manage in a millisecond.
  ASSERT_EQ(sqlite3_exec(raw,
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                         "INSERT INTO prefs SELECT 'tap_fill' || i, i FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  Log::TakeLines();

  // A check given no time at all must still open the store, and say it stopped.
  auto opened = SqlitePrefs::Open(file, std::chrono::milliseconds(1));
  ASSERT_EQ(opened.status, SqlitePrefs::OpenStatus::Opened) << opened.error;
  EXPECT_EQ(opened.prefs->GetInt("tap_gamelevel"), 9);
  bool stopped = false;
  // Running out of time is not damage: the log has to say that the check stopped, but not as an
  // error.
  for (const auto& line : Log::TakeLines()) {
    EXPECT_NE(line.level, LogLine::Level::Error) << line.text;
    stopped = stopped || line.text.find("health check stopped") != std::string::npos;
  }
  EXPECT_TRUE(stopped);
}

// --- damaged files ---

TEST_F(SqliteStore, GarbageFileIsKeptAsideWithItsSideFilesAndAFreshStoreStarts) {
  const fs::path file = dir / "prefs.db";
  const std::string garbage = Garbage(8192, 'g');
  // The content does not start with SQLite's file header, so the file is not recognised as a
  // database.
  WriteBytes(file, garbage);
  WriteBytes(dir / "prefs.db-wal", "old wal");
  WriteBytes(dir / "prefs.db-shm", "old shm");

  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(AsSqlite(prefs), nullptr);
  EXPECT_TRUE(prefs->All().empty());
  prefs->SetInt("tap_gamelevel", 3);
  EXPECT_EQ(prefs->GetInt("tap_gamelevel"), 3);

  const fs::path aside = dir / "prefs.db.corrupt";
  EXPECT_EQ(ReadBytes(aside), garbage);
  // The side files get the new base name with their usual endings, which is the naming SQLite
  // expects for files that belong to a database. The damaged set stays together and does not mix
  // with the fresh store.
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-wal"), "old wal");
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-shm"), "old shm");
  const auto errors = ErrorLines();
  // One line names both the original path and the copy, so that the old data can be found.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
  EXPECT_NE(errors[0].text.find(aside.string()), std::string::npos) << errors[0].text;

  prefs.reset();
  // Opening again finds a healthy file with the new value, so the replacement is a lasting store.
  EXPECT_EQ(OpenSqlitePrefs(file.string())->GetInt("tap_gamelevel"), 3);
}

TEST_F(SqliteStore, AnEarlierDamagedCopyIsNeverOverwritten) {
  const fs::path file = dir / "prefs.db";
  // Stands for a copy left by earlier damage; the new one has to move on to a numbered name.
  WriteBytes(dir / "prefs.db.corrupt", "first damaged copy");
  const std::string garbage = Garbage(4096, 'h');
  WriteBytes(file, garbage);

  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(AsSqlite(prefs), nullptr);
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt"), "first damaged copy");
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt.1"), garbage);
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find((dir / "prefs.db.corrupt.1").string()), std::string::npos) << errors[0].text;
}

TEST_F(SqliteStore, DamagedPagesBehindAValidHeaderAreDetected) {
  const fs::path file = dir / "prefs.db";
  {
    auto prefs = OpenSqlitePrefs(file.string());
    // 400 values of 200 characters are about 80000 bytes, enough to spread over many pages of 4096
    // bytes.
    for (int i = 0; i < 400; ++i) prefs->SetString("tap_key" + std::to_string(i), std::string(200, 'v'));
  }  // closing checkpoints the journal into the file
  // With the journal gone, the main file holds all the data, so damaging it cannot be made good
  // from the journal.
  ASSERT_FALSE(fs::exists(dir / "prefs.db-wal"));
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 5u * 4096);
  // Overwrites the second to fourth blocks of 4096 bytes and keeps the first, with its valid
  // header. The file therefore still looks like a database, and the damage shows when the pages
  // are read.
  bytes.replace(4096, 3 * 4096, Garbage(3 * 4096, 'p'));  // the table's pages, not the file header
  WriteBytes(file, bytes);

  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(AsSqlite(prefs), nullptr);
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt"), bytes);
  EXPECT_TRUE(prefs->All().empty());
  EXPECT_EQ(ErrorLines().size(), 1u);
}

// A healthy database whose table has the wrong columns is handled like a damaged one: it is moved
// aside byte for byte.
TEST_F(SqliteStore, ADatabaseWithAnotherPrefsTableIsKeptAsideAndAFreshStoreStarts) {
  const fs::path file = dir / "prefs.db";
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE prefs (id INTEGER PRIMARY KEY, name TEXT, data BLOB); "
                              "INSERT INTO prefs VALUES (1, 'theme', x'00ff')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  // Read after the connection is closed, so that the bytes are final when they are compared with
  // the copy.
  const std::string foreign = ReadBytes(file);

  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(AsSqlite(prefs), nullptr);  // not the in-memory fallback
  EXPECT_TRUE(ReadBytes(dir / "prefs.db.corrupt") == foreign);  // kept unchanged
  EXPECT_EQ(ErrorLines().size(), 1u);
  prefs->SetInt("tap_gamelevel", 2);
  prefs.reset();
  EXPECT_EQ(OpenSqlitePrefs(file.string())->GetInt("tap_gamelevel"), 2);
  EXPECT_TRUE(ErrorLines().empty());
}

// --- a store that cannot be written ---

// A record on file that the game may read but not write: a read-only file or folder (for a test
// run as root, the check runs as the unprivileged "nobody", whom the modes stop), a full disk, or a
// read-only folder left behind by a kill with the last commits still in the journal.
struct Unwritable {
  const char* name;
  // Permission bits for the folder and, below, for all files in it, including the journal files of
  // the kill case.
  mode_t folderMode;
  mode_t fileMode;
  bool fullDisk;
  // Writes the record in a child that exits without closing the store, so the last commits are
  // still in the journal.
  bool killedFirst;
  const char* reason;  // what the error line says is wrong
};
void PrintTo(const Unwritable& c, std::ostream* out) { *out << c.name; }

class UnwritableStore : public QuietLog, public ::testing::WithParamInterface<Unwritable> {
 protected:
  // The folder has to be writable again before TempDir deletes it. This body runs before the base
  // class destroys dir, and it also runs when an ASSERT ends the test early.
  ~UnwritableStore() override { fs::permissions(dir.Path(), fs::perms::owner_all); }
};

TEST_P(UnwritableStore, ShowsItsRecordHoldsNewWritesInMemoryAndNamesTheReason) {
  const Unwritable c = GetParam();
  const fs::path file = dir / "prefs.db";
  if (c.killedFirst) {
    const pid_t writer = fork();
    if (writer == 0) {
      auto prefs = OpenSqlitePrefs(file.string());
      prefs->SetAll({{"tap_gamelevel", 9}, {"tap_levelGold", 140}});
      _exit(0);  // no close: the commits stay in the journal beside the file
    }
    waitpid(writer, nullptr, 0);
    // Makes sure the journal really holds something; otherwise this case would be no different
    // from the plain read-only folder.
    ASSERT_GT(fs::file_size(dir / "prefs.db-wal"), 0u);
  } else {
    OpenSqlitePrefs(file.string())->SetAll({{"tap_gamelevel", 9}, {"tap_levelGold", 140}});
  }
  const std::string bytes = ReadBytes(file);
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    fs::permissions(entry.path(), static_cast<fs::perms>(c.fileMode));
  fs::permissions(dir.Path(), static_cast<fs::perms>(c.folderMode));

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The check runs in a child because giving up root and limiting file sizes affect the whole
  // process. A gtest failure there would not reach the parent's result, so failures are gathered
  // as text and sent through a pipe.
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string failures;
    const auto check = [&](bool ok, const std::string& what) {
      if (!ok) failures += what + "; ";
    };
    // Root ignores permission bits, so it has to become another user for them to count. The
    // full-disk case skips this: the size limit stops root as well, and its folder mode 0700 would
    // shut nobody out.
    if (geteuid() == 0 && !c.fullDisk) {
      constexpr uid_t kNobody = 65534;
      // Groups are given up before the user, since the right to change them goes with the user id.
      // Setting the real, effective and saved ids leaves no way back to root.
      check(setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                setresuid(kNobody, kNobody, kNobody) == 0,
            "cannot run as nobody");
    }
    // Kept outside the if so that the limit holds until the end of the child, over the opening and
    // the writes that follow.
    std::optional<FileSizeLimit> full;
    if (c.fullDisk) full.emplace(0);
    auto prefs = OpenSqlitePrefs(file.string());
    check(AsSqlite(prefs) && AsSqlite(prefs)->ReadOnly(), "not opened for reading");
    check(prefs->GetInt("tap_gamelevel") == 9 && prefs->GetInt("tap_levelGold") == 140, "the record is not shown");
    // True straight after opening, before anything has been written, so that the game can warn the
    // player early.
    check(prefs->HoldsUnsavedWrites(), "the player is not told");
    prefs->SetInt("tap_levelGold", 180);
    prefs->SetAll({{"tap_gamelevel", 10}, {"tap_pendingGold", 40}});
    check(prefs->GetInt("tap_levelGold") == 180 && prefs->GetInt("tap_gamelevel") == 10 &&
              prefs->GetInt("tap_pendingGold") == 40,
          "new writes are not read back");
    const auto errors = ErrorLines();
    check(errors.size() == 1, std::to_string(errors.size()) + " error lines");
    if (!errors.empty()) {
      const std::string& line = errors[0].text;
      check(line.find(file.string()) != std::string::npos && line.find(c.reason) != std::string::npos, line);
    }
    // The size limit applies to files and not to pipes, so the report gets through in the
    // full-disk case too. A short write becomes exit code 1, which the parent checks.
    const ssize_t written = write(fds[1], failures.data(), failures.size());
    _exit(written == static_cast<ssize_t>(failures.size()) ? 0 : 1);
  }
  // Without this the read loop would not see the end of the pipe after the child has gone.
  close(fds[1]);
  std::string failures;
  char buffer[512];
  // The pipe is emptied before waiting for the child, since a child blocked on a full pipe would
  // not exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(failures, "");
  EXPECT_EQ(ReadBytes(file), bytes) << "the file is left as it was";
  fs::permissions(dir.Path(), fs::perms::owner_all);
  // The file still says 140: the 180 written in the child was held in its memory and ended with
  // it.
  EXPECT_EQ(OpenSqlitePrefs(file.string())->GetInt("tap_levelGold"), 140);
}

// The folder is left open to all where the file is what should refuse, and the other way round, so
// that the message must name the right one. After a kill both are read-only, so the expected text
// leaves open which is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableStore,
    ::testing::Values(Unwritable{"ReadOnlyFile", 0777, 0444, false, false, "the file cannot be written: Permission denied"},
                      Unwritable{"ReadOnlyFolder", 0555, 0666, false, false, "its folder cannot be written: Permission denied"},
                      Unwritable{"ReadOnlyFolderAfterAKill", 0555, 0444, false, true, "cannot be written: Permission denied"},
                      Unwritable{"FullDisk", 0700, 0600, true, false, "disk I/O error"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a store that cannot be opened ---

struct Unopenable {
  const char* name;
  // A function instead of a path, because the temporary folder does not exist until the test runs,
  // and some cases first have to put something in the way.
  std::function<fs::path(const TempDir&)> make;  // answers the store file to open
};
void PrintTo(const Unopenable& c, std::ostream* out) { *out << c.name; }

class UnopenableStore : public QuietLog, public ::testing::WithParamInterface<Unopenable> {};

// Opening must still give a working store, since the caller gets no error back; the log line
// carries the reason. Unlike a damaged file, what stands at the path is left where it is.
TEST_P(UnopenableStore, FallsBackToMemoryWithOneErrorLineAndMovesNothing) {
  const fs::path file = GetParam().make(dir);
  auto prefs = OpenSqlitePrefs(file.string());
  ASSERT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
  prefs->SetInt("tap_levelGold", 40);
  EXPECT_EQ(prefs->GetInt("tap_levelGold"), 40);
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
  std::error_code ec;
  // Matters most where the store path is a folder, which could be renamed like a damaged file. The
  // error_code form answers false for a path that cannot be examined, instead of throwing.
  EXPECT_FALSE(fs::exists(fs::path(file.string() + ".corrupt"), ec));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnopenableStore,
    ::testing::Values(
        // /proc takes no new files, whoever runs the test (root included).
        Unopenable{"FolderThatTakesNoFiles", [](const TempDir&) { return fs::path("/proc/slidegate/prefs.db"); }},
        Unopenable{"FolderIsAFile",
                   [](const TempDir& d) {
                     // A regular file takes the place of the folder, so nothing can be created
                     // beneath it.
                     WriteBytes(d / "data", "not a folder");
                     return d / "data" / "prefs.db";
                   }},
        Unopenable{"StoreIsAFolder",
                   [](const TempDir& d) {
                     fs::create_directory(d / "prefs.db");
                     return d / "prefs.db";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg
