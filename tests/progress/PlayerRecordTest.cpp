/*
 * Exercises the saved player record: what a first start writes, which stored values survive a
 * start-up, how the text helpers format, and how the record fares on a real SQLite file. The
 * record's start-up runs as its component is added to an active node and works on whatever store
 * is in place, so tests fill or swap the store first and add the component last. Several tests
 * build a host of their own to get a fresh store or to act out a restart. The log is shared, so
 * tests that count error lines drain it just before the start they measure.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/Application.h"
#include "platform/services/TempDir.h"
#include "RecordFixture.h"

namespace sg::testing {
namespace {

using PlayerRecord = RecordTest;

TEST_F(PlayerRecord, FreshInstallWritesExactlyTheFirstStartDefaults) {
  GameConfig& c = StartRecord();

  EXPECT_EQ(c.GameLevelID(), 1);
  EXPECT_EQ(c.GamelevelGold(), 0);
  EXPECT_EQ(c.GamelevelHP(), 5);
  // The whole store is compared, so one extra or missing key fails the test just as a wrong value
  // does.
  const std::map<std::string, Prefs::Value> expected{
      {"tap_gamelevel", 1},    {"tap_levelGold", 0},    {"tap_guideID", 0},      {"tap_levelHP", 5},
      {"tap_ItemDOne", 0},     {"tap_ItemDTwo", 0},     {"tap_ItemDThree", 0},   {"tap_ItemDOneLock", 0},
      {"tap_ItemDTwoLock", 0}, {"tap_ItemDThreeLock", 0}};
  EXPECT_EQ(Store().All(), expected);  // full lives: no countdown stamp, nothing else written
  // The switches are stored inverted, so unset means sound, music and vibration on.
  EXPECT_EQ(c.GeteffectAudioOnOff(), 0);
  EXPECT_EQ(c.GetBackGroundAudioOnOff(), 0);
  EXPECT_EQ(c.GetopenzhendongOnOff(), 0);
  EXPECT_EQ(c.language, LanguageEnum::Zw);
  EXPECT_FALSE(c.bWuxianHP);
  EXPECT_FALSE(LifeCountdownRuns(c));
  EXPECT_TRUE(GetScene().Services().App().runInBackground);
  EXPECT_EQ(GetScene().Services().App().targetFrameRate, 60);
  // Asserted before the comparison below, which would also pass if both pointers were null.
  ASSERT_NE(GetScene().Find("Ads"), nullptr);
  EXPECT_EQ(c.uiAds.get(), GetScene().Find("Ads"));
}

TEST_F(PlayerRecord, LevelBelowOneRestartsProgressButKeepsSwitchesAndCounters) {
  // Each value gets a new host, because start-up overwrites the stored level with 1 and would
  // leave nothing to test for the second value. 0 is the edge and -3 lies clearly below it.
  for (int storedLevel : {0, -3}) {
    HeadlessHost host(Options());
    Prefs& store = host.GetScene().Services().GetPrefs();
    store.SetInt("tap_gamelevel", storedLevel);
    store.SetInt("tap_levelGold", 999);
    store.SetInt("tap_ItemDTwoLock", 1);
    store.SetInt("tap_firstgame", 1);
    store.SetInt("tap_openzhendong", 1);
    store.SetInt("tap_faillevelCount", 2);
    store.SetInt("tap_ADGoldNum", 2);
    // Adding the component is what triggers the reset, so all seeding has to come before it. Gold
    // 999 and the lock fall back to 0, while the switch and both counters keep the values stored
    // above.
    GameConfig& c = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
    SCOPED_TRACE(storedLevel);
    EXPECT_EQ(c.GameLevelID(), 1);
    EXPECT_EQ(c.GamelevelGold(), 0);
    EXPECT_EQ(c.GameItemDTwoLock(), 0);
    EXPECT_EQ(c.GamelevelHP(), 5);
    EXPECT_EQ(c.Gamefirstgame(), 1);
    EXPECT_EQ(c.GetopenzhendongOnOff(), 1);
    EXPECT_EQ(c.GamefaillevelCount(), 2);
    EXPECT_EQ(c.GameADGoldNum(), 2);
  }
}

TEST_F(PlayerRecord, ReturningPlayerKeepsProgress) {
  // Level 7 is above zero, so start-up must leave the seeded gold and booster alone instead of
  // writing first-start defaults.
  SeedPlayer(5);
  Store().SetInt("tap_levelGold", 120);
  Store().SetInt("tap_ItemDOne", 3);
  GameConfig& c = StartRecord();
  EXPECT_EQ(c.GameLevelID(), 7);
  EXPECT_EQ(c.GamelevelGold(), 120);
  EXPECT_EQ(c.GameItemDOne(), 3);
}

TEST_F(PlayerRecord, AccessorsWriteThroughToTheStoreAtOnce) {
  GameConfig& c = StartRecord();
  c.SetGamelevelGold(450);
  c.SetopenzhendongOnOff(1);
  c.SetGamefaillevel(12);
  EXPECT_EQ(Store().GetInt("tap_levelGold"), 450);
  EXPECT_EQ(Store().GetInt("tap_openzhendong"), 1);
  EXPECT_EQ(Store().GetInt("tap_faillevel"), 12);
  // Changes the store without going through the record, to show that its getter goes back to the
  // store.
  Store().SetInt("tap_gamelevel", 42);
  EXPECT_EQ(c.GameLevelID(), 42);  // read back on every access, never cached
}

// The list of hard levels depends on gamehead. 18 and 297 tell the two lists apart: 297 is hard
// only under "tap_", 18 only under "wx_".
TEST_F(PlayerRecord, HardLevelsFollowTheKeyPrefix) {
  GameConfig& tap = StartRecord();
  EXPECT_EQ(tap.lvKnuID.size(), 57u);
  EXPECT_TRUE(tap.IsHardLevel(31));
  EXPECT_TRUE(tap.IsHardLevel(297));
  EXPECT_FALSE(tap.IsHardLevel(18));
  EXPECT_FALSE(tap.IsHardLevel(1));

  // Another build's prefix: set before the record wakes, as that build's scene would have it.
  HeadlessHost host(Options());
  Node* node = host.GetScene().CreateNode("GameConfig");
  // On an inactive node the component's start-up is held back, which leaves room to set gamehead
  // before SetActive(true) runs it. Otherwise the list and the default keys would be made with the
  // "tap_" prefix.
  node->SetActive(false);
  GameConfig* wx = node->AddComponent<GameConfig>();
  wx->gamehead = "wx_";
  node->SetActive(true);
  EXPECT_EQ(wx->lvKnuID.size(), 30u);
  EXPECT_TRUE(wx->IsHardLevel(18));
  EXPECT_TRUE(wx->IsHardLevel(153));
  EXPECT_FALSE(wx->IsHardLevel(297));
  EXPECT_EQ(host.GetScene().Services().GetPrefs().GetInt("wx_gamelevel"), 1);
  // This host has a store of its own, so the "tap_" keys written for the first record above cannot
  // show up here.
  EXPECT_FALSE(host.GetScene().Services().GetPrefs().HasKey("tap_gamelevel"));
}

TEST_F(PlayerRecord, ExistingAdsObjectIsNotDuplicated) {
  GetScene().CreateNode("Ads");
  GameConfig& c = StartRecord();
  // The record holds only an "Ads" object it created itself. One that is already there is neither
  // copied nor taken over.
  EXPECT_EQ(c.uiAds.get(), nullptr);
  EXPECT_EQ(GetScene().Root()->ChildCount(), 2u);  // "Ads" and "GameConfig"
}

TEST(NumberText, TruncatesToTwoDecimalsWithUnits) {
  // Digits are cut, not rounded: 1099 is 1.099 thousand and gives "1.09K", and 999999 stays
  // "999.99K" instead of moving up to 1M. Zeros at the end are dropped, so 1009 is cut to 1.00 and
  // shown as "1K".
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},           {999, "999"},         {1000, "1K"},         {1009, "1K"},
      {1050, "1.05K"},    {1099, "1.09K"},      {1100, "1.1K"},       {1234, "1.23K"},
      {1500, "1.5K"},     {12345, "12.34K"},    {999999, "999.99K"},  {1000000, "1M"},
      {1234567, "1.23M"}, {999999999, "999.99M"}, {2000000000, "2B"}, {1234567890, "1.23B"},
      {-5, "-5"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(GameConfig::GetNumberToString(count), text) << count;
}

TEST(TimeText, MinutesBelowAnHourHoursFromAnHour) {
  // The format switches at exactly 3600. 7322 is 2 x 3600 + 2 x 60 + 2, hence "02:02:02", and
  // hours may grow past two digits, as 360000 shows.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {65, "01:05"}, {1800, "30:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {7322, "02:02:02"},
      {360000, "100:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameConfig::GetSecondsToTimeFormat(seconds), text) << seconds;
}

TEST(PlayerRecordFile, ProgressSurvivesARestartOnTheSqliteStore) {
  Log::SetEcho(false);
  TempDir dir;
  const std::string file = (dir / "prefs.db").string();
  {
    // The inner scope destroys this host before the same file is opened again, so the values
    // checked later come from the file and not from a live record.
    HeadlessHost host;
    // The store has to be swapped before the record exists, or start-up would write its defaults
    // to the host's own store instead of the file.
    host.GetScene().Services().SetPrefs(OpenSqlitePrefs(file));
    GameConfig& c = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
    c.SetGameLevelID(12);
    c.SetGamelevelGold(80);
    // Takes the fifth life away, which leaves 4 and also stores the countdown's time stamp checked
    // at the end.
    c.ChargeLife();
  }
  HeadlessHost host;
  host.GetScene().Services().SetPrefs(OpenSqlitePrefs(file));
  GameConfig& c = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
  EXPECT_EQ(c.GameLevelID(), 12);
  EXPECT_EQ(c.GamelevelGold(), 80);
  EXPECT_EQ(c.GamelevelHP(), 4);
  EXPECT_FALSE(c.GamestoredTimeKey().empty());
}


// A player record on a real SQLite file in a temp folder.
class RecordFile : public RecordTest {
 protected:
  // The base fixture turns the echo off for the whole process, so it is turned on again for tests
  // that run later.
  ~RecordFile() override { Log::SetEcho(true); }

  // Acts out one launch of the game on the file. Calling it again after the previous host is gone
  // is a restart, and the record lives only as long as the returned host.
  std::unique_ptr<HeadlessHost> Start() {
    auto host = std::make_unique<HeadlessHost>(Options());
    host->GetScene().Services().SetPrefs(OpenSqlitePrefs(file));
    host->GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
    return host;
  }
  static GameConfig& Record(HeadlessHost& host) { return *host.GetScene().Find("GameConfig")->GetComponent<GameConfig>(); }
  // Goes round Prefs with a connection of its own, so a test can plant value types that SetInt
  // cannot write. If the open fails, only this helper returns early and the calling test goes on.
  void Exec(const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(raw);
  }

  // Must stay declared before the file path, since members are initialised in this order and the
  // path is built from the folder.
  TempDir dir;
  const std::string file = (dir / "prefs.db").string();
};

// A level stored with the wrong type or size keeps gold, boosters and the tutorial.
TEST_F(RecordFile, AStoredLevelOfTheWrongTypeNeverWipesTheRestOfTheRecord) {
  struct Case {
    const char* level;  // SQL literal
    int levelAfter;
    std::size_t errorLines;
  };
  const Case cases[] = {
      {"'57'", 57, 0},
      {"57.0", 57, 0},
      {"' 57 '", 57, 0},
      {"9000000000", INT_MAX, 0},  // beyond 32 bits: as far as an int goes
      {"'level five'", 1, 1},      // says no number: that value alone starts over
      {"x'00'", 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    std::filesystem::remove(file);
    // The UPDATE statements below change only rows that exist, so a first start has to create
    // them. The host is dropped at once so that no game is running while the file is edited.
    Start().reset();  // a first start, then progress
    Exec(std::string("UPDATE prefs SET value = 320 WHERE key = 'tap_levelGold'; "
                     "UPDATE prefs SET value = 2 WHERE key = 'tap_ItemDOne'; "
                     "UPDATE prefs SET value = 3 WHERE key = 'tap_guideID'; "
                     "UPDATE prefs SET value = ") +
         k.level + " WHERE key = 'tap_gamelevel'");
    // Drops what the first start logged, so the count below covers the second start alone.
    Log::TakeLines();
    auto host = Start();
    GameConfig& c = Record(*host);
    EXPECT_EQ(c.GameLevelID(), k.levelAfter);
    // An unreadable level falls back to 1 without the reset that a stored level of 0 or less
    // brings, so gold stays at 320.
    EXPECT_EQ(c.GamelevelGold(), 320);
    EXPECT_EQ(c.GameItemDOne(), 2);
    EXPECT_EQ(c.GameGuideID(), 3);
    EXPECT_EQ(ErrorLines().size(), k.errorLines);
  }
}

// A store whose writes are refused at start-up with lives to count (another program holds its
// write lock): the countdown waits its 30 minutes on what the game holds in memory (it used to
// restart itself until the stack overflowed), with one error line; the file catches up later.
TEST_F(RecordFile, AStoreThatRefusesWritesKeepsTheGameRunningOnWhatItHolds) {
  {
    auto host = Start();
    Record(*host).SetGamelevelGold(75);
    // Four lives are one short of full, so the next start has a countdown to run and something to
    // write.
    Record(*host).SetGamelevelHP(4);
  }
  Log::TakeLines();
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
  // Takes SQLite's write lock but still lets others read, so the next start sees 75 gold and 4
  // lives and then has its writes refused.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto host = Start();
  GameConfig& c = Record(*host);
  EXPECT_EQ(c.GamelevelHP(), 4);
  EXPECT_TRUE(host->GetScene().IsRoutineRunning(c.huifuCoro));
  EXPECT_EQ(c.huifuHpTime, 1800);
  host->RunSeconds(5);
  EXPECT_EQ(c.huifuHpTime, 1795);
  c.ChargeLife();
  EXPECT_EQ(c.GamelevelHP(), 3);
  c.SetGamelevelGold(c.GamelevelGold() + 40);
  // 75 + 40 = 115, read from memory because the locked file still holds 75.
  EXPECT_EQ(c.GamelevelGold(), 115);
  EXPECT_TRUE(host->GetScene().Services().GetPrefs().HoldsUnsavedWrites());
  EXPECT_EQ(ErrorLines().size(), 1u);

  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);  // the next write saves what was held
  host->RunSeconds(1);
  EXPECT_FALSE(host->GetScene().Services().GetPrefs().HoldsUnsavedWrites());
  // Ends the game before the file is opened again, so the last two checks read what was really
  // saved.
  host.reset();
  sqlite3_close(locker);
  auto again = Start();
  EXPECT_EQ(Record(*again).GamelevelGold(), 115);
  EXPECT_EQ(Record(*again).GamelevelHP(), 3);
}

// Kills a process that makes fresh installs one after another at random moments: every store
// left behind holds the whole first-start record or nothing of it.
TEST_F(RecordFile, AKillDuringTheFirstStartLeavesAllOfItsDefaultsOrNone) {
  constexpr int kRounds = 12;
  int killedInside = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string roundFile = (dir / ("round" + std::to_string(round) + ".db")).string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child loops over numbered files without end and never returns into the test code. Only
    // the kill below stops it.
    if (child == 0) {
      for (int i = 0;; ++i) {
        const std::string f = roundFile + "." + std::to_string(i);
        HeadlessHost host(Options());
        host.GetScene().Services().SetPrefs(OpenSqlitePrefs(f));
        host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
      }
    }
    // The product is taken modulo 30,000 before the addition, so waits lie between 20 and 50 ms:
    // round 0 waits 20,000 microseconds, round 4 waits 20,000 + 1,676.
    usleep(static_cast<useconds_t>(20'000 + round * 7'919 % 30'000));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes to the files while they are read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (int i = 0;; ++i) {
      const std::string f = roundFile + "." + std::to_string(i);
      if (!std::filesystem::exists(f)) break;
      auto prefs = OpenSqlitePrefs(f);
      const auto all = prefs->All();
      SCOPED_TRACE(f);
      // An empty store is an accepted outcome: the kill came before the defaults were saved.
      // Anything from one to nine keys would be a half-written record and fails the size check
      // below.
      if (all.empty()) {
        ++killedInside;
        continue;
      }
      EXPECT_EQ(all.size(), 10u);
      EXPECT_EQ(prefs->GetInt("tap_gamelevel"), 1);
      EXPECT_EQ(prefs->GetInt("tap_levelHP"), 5);
    }
  }
  // Only reported and not checked, because whether a kill lands inside a first start depends on
  // timing.
  RecordProperty("StoresLeftEmpty", killedInside);
}

}  // namespace
}  // namespace sg::testing
