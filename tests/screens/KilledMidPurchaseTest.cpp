// Every purchase and reward killed at each of the store's commits in turn: a forked child plays it
// on a real SQLite file and is killed (SIGKILL) just before its Nth commit reaches the file. The
// record the next start reads is the one before the purchase or the one after it, never half.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SqlitePrefs.h"
#include "platform/services/TempDir.h"
#include "screens/GameBuySystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

namespace fs = std::filesystem;
using Record = std::map<std::string, std::string>;  // watched key -> its stored text ("" when absent)

// Number of the commit at which this process dies. It is set only in the forked child, and 0
// matches no commit, since the count is already 1 when first compared.
int gKillAt = 0;
// Fork hands each child the parent's untouched zero, so commit numbers mean the same in every run.
int gCommits = 0;

// SQLite calls this just before a commit takes effect. Returning 0 lets the commit go on; another
// value would turn it into a rollback. SIGKILL cannot be caught, so no destructor or buffered
// write tidies up first.
int CountCommit(void*) {
  if (++gCommits == gKillAt) raise(SIGKILL);
  return 0;
}

// Runs as an automatic extension on each connection opened after its registration. A result other
// than SQLITE_OK would make that opening fail.
int HookCommits(sqlite3* db, const char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, &CountCommit, nullptr);
  return SQLITE_OK;
}

struct Case {
  const char* name;
  Prefs::Values seed;  // over a returning player at level 12 with five lives
  std::vector<std::string> watched;
  // These keys must be in `watched` too: the test looks them up with at(), which throws for a
  // missing key.
  Record expectedAfter;  // what the whole run leaves in some of the watched keys
  // Answers false when a control could not be pressed, which the child reports as exit code 3.
  // KilledMid is only declared here, because its own methods take a Case.
  std::function<bool(class KilledMid&)> play;
};

class KilledMid : public ScreensTest {
 public:
  using ScreensTest::Boot;
  using ScreensTest::Press;
  const Ref<Node>& Shop() { return Mgr().uiBuyPanel; }
  bool BuyInShop(BuyType type, const std::string& control) {
    Boot();
    // The Android variant is on for gold purchases and off for advertisements: "uTime/btnGoldBuy"
    // ends with the gold control, "uTime/btnAdsBuy" does not.
    InstallAds().SetAndroid(control.ends_with("btnGoldBuy"));
    GameBuySystem::Instance().Open(type);
    return Press(Shop(), control);
  }
  /// Level 20 retried after one loss: the booster offer opens; its advertisement control for the
  /// hammer or the hairdryer is pressed.
  bool TakeOfferedBooster(bool hammer) {
    ServeLevels({20});
    Boot();
    InstallAds();
    if (!Press(Mgr().uiInitPanel, "btnStartLevel")) return false;
    // The booster offered may not be the wanted one, so the view is opened again until its control
    // shows. After 64 tries the answer is false and the case counts as not played.
    for (int i = 0; i < 64; ++i) {
      GameUseItemSystem::Instance().ShowView();
      if (ShownIn(Mgr().uiUseItemPanel, hammer ? "uChuizi" : "uXiChengQi"))
        return Press(Mgr().uiUseItemPanel, hammer ? "uChuizi/btnUseChuiZiAds" : "uXiChengQi/btnUseChuiFengJiAds");
    }
    return false;
  }
  void RunSeconds(double s) { host_.RunSeconds(s); }

  /// Seeds the file, then plays the case in a child killed at commit `killAt` (0: never). Answers
  /// the child's wait status; the commits it made are left in `commits`.
  static void Seed(const Case& c, const fs::path& file) {
    Prefs::Values values = {{"tap_gamelevel", 12}, {"tap_guideID", 17}, {"tap_levelHP", 5},
                            {"tap_levelGold", 0},  {"tap_firstgame", 1}, {"tap_UserAgreeYingSi", 1}};
    // The case's values go last so that they win over the defaults, as when tap_levelGold is 0
    // here and 1000 in the case.
    values.insert(values.end(), c.seed.begin(), c.seed.end());
    // The store handle is a temporary, dropped at the end of this statement and so before the
    // fork: an SQLite connection must not be carried into a child process.
    OpenSqlitePrefs(file.string())->SetAll(values);
  }

  int PlayInChild(const Case& c, const fs::path& file, int killAt, int& commits) {
    // Seeding runs in the parent, where the hook is not registered, so the seed's own commits are
    // not counted.
    Seed(c, file);
    const fs::path count = file.parent_path() / "commits";
    const pid_t child = fork();
    if (child == 0) {
      gKillAt = killAt;
      // Must come before the store is opened on the next line, since automatic extensions reach
      // only connections opened later.
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(&HookCommits));
      GetScene().Services().SetPrefs(OpenSqlitePrefs(file.string()));
      const bool played = c.play(*this);
      // The stream is a temporary whose destructor writes the number out; _exit would not flush
      // it.
      std::ofstream(count) << gCommits;
      // Leaves without running the destructors and exit handlers of the test process that fork
      // copied.
      _exit(played ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A killed child writes no count. Reading the absent file then leaves `commits` as the caller
    // set it.
    std::ifstream(count) >> commits;
    return status;
  }

  // Opens the file afresh, as the next start would, so SQLite first recovers from whatever the
  // kill left behind.
  static Record Read(const fs::path& file, const std::vector<std::string>& keys) {
    auto opened = SqlitePrefs::Open(file);
    Record record;
    if (!opened.prefs) {
      // A store that cannot be opened gets a record of its own, which matches neither a readable
      // before nor after and so is reported as a half.
      record["<store>"] = "cannot open: " + opened.error;
      return record;
    }
    for (const std::string& key : keys) record[key] = opened.prefs->GetString(key);
    return record;
  }
};

std::string Show(const Record& r) {
  std::ostringstream out;
  for (const auto& [key, value] : r) out << key << "=" << value << " ";
  return out.str();
}

// Gold is watched together with the boosters so that one without the other is seen. For
// GoldForClocks, 1000 gold and no clocks is before, 100 gold and 3 clocks is after, and 100 gold
// with no clocks is a half.
const std::vector<std::string> kBoosters = {"tap_levelGold", "tap_ItemDOne", "tap_ItemDTwo", "tap_ItemDThree"};
const std::vector<std::string> kLife = {"tap_levelGold", "tap_levelHP"};
const std::vector<std::string> kAdGold = {"tap_levelGold", "tap_ADGoldDay", "tap_ADGoldNum"};

// Gold cases start with more than the price, so a wrong price shows in the remainder: 1000 - 900
// leaves 100 for the clocks, 500 - 450 leaves 50 for the life.
std::vector<Case> Cases() {
  return {
      {"GoldForClocks", {{"tap_levelGold", 1000}}, kBoosters, {{"tap_levelGold", "100"}, {"tap_ItemDThree", "3"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::Time, "uTime/btnGoldBuy"); }},
      {"GoldForHammers", {{"tap_levelGold", 1500}}, kBoosters, {{"tap_levelGold", "100"}, {"tap_ItemDOne", "3"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::ChuiZi, "uHammer/btnGoldBuy"); }},
      {"GoldForHairdryers", {{"tap_levelGold", 2000}}, kBoosters, {{"tap_levelGold", "100"}, {"tap_ItemDTwo", "3"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::Chui, "uHairdryer/btnGoldBuy"); }},
      {"GoldForALife", {{"tap_levelGold", 500}, {"tap_levelHP", 3}}, kLife, {{"tap_levelGold", "50"}, {"tap_levelHP", "4"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::HP, "uHP/btnGoldBuy"); }},
      {"AdForAClock", {}, kBoosters, {{"tap_ItemDThree", "1"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::Time, "uTime/btnAdsBuy"); }},
      {"AdForAHammer", {}, kBoosters, {{"tap_ItemDOne", "1"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::ChuiZi, "uHammer/btnAdsBuy"); }},
      {"AdForAHairdryer", {}, kBoosters, {{"tap_ItemDTwo", "1"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::Chui, "uHairdryer/btnAdsBuy"); }},
      {"AdForGold", {}, kBoosters, {{"tap_levelGold", "100"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::Gold, "uGold/btnAdsBuy"); }},
      {"AdForALife", {{"tap_levelHP", 3}}, kLife, {{"tap_levelHP", "4"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::HP, "uHP/btnAdsBuy"); }},
      {"DailyAdGold", {{"tap_levelGold", 10}, {"tap_ADGoldNum", 1}, {"tap_ADGoldDay", std::string("19700101")}}, kAdGold,
       {{"tap_levelGold", "310"}, {"tap_ADGoldNum", "2"}},
       [](KilledMid& t) { return t.BuyInShop(BuyType::Gold, "btnAdsGold"); }},
      {"OfferedHammerForAnAd",
       {{"tap_gamelevel", 20}, {"tap_ItemDOneLock", 1}, {"tap_ItemDTwoLock", 1}, {"tap_faillevel", 20}, {"tap_faillevelCount", 1}},
       kBoosters, {{"tap_ItemDOne", "1"}}, [](KilledMid& t) { return t.TakeOfferedBooster(true); }},
      {"OfferedHairdryerForAnAd",
       {{"tap_gamelevel", 20}, {"tap_ItemDOneLock", 1}, {"tap_ItemDTwoLock", 1}, {"tap_faillevel", 20}, {"tap_faillevelCount", 1}},
       kBoosters, {{"tap_ItemDTwo", "1"}}, [](KilledMid& t) { return t.TakeOfferedBooster(false); }},
      // Rewards: the booster a tutorial unlocks with its gift, and a regenerated life with the
      // start of the next countdown (a life without it would be credited again at the next start).
      {"TutorialGiftOfClocks", {{"tap_guideID", 1}}, {"tap_ItemDThreeLock", "tap_ItemDThree", "tap_guideID"},
       {{"tap_ItemDThreeLock", "1"}, {"tap_guideID", "2"}},
       [](KilledMid& t) {
         t.Boot();
         // The guide is chosen before the view opens. The result is true regardless, so the
         // expected lock and guide step are what prove the gift was given.
         GameGuideSystem::Instance().guideType = GuideType::TimeGuide;
         GameGuideSystem::Instance().ShowView();
         return true;
       }},
      {"RegeneratedLife", {{"tap_levelHP", 3}, {"tap_levelHPTime", 2}, {"tap_storedTimeKey", std::string("-1798")}},
       {"tap_levelHP", "tap_storedTimeKey"}, {{"tap_levelHP", "4"}},
       [](KilledMid& t) {
         t.Boot();
         // Three seconds of host time carry the seeded countdown past its end, turning 3 lives
         // into 4.
         t.RunSeconds(3);
         return true;
       }},
  };
}

class KilledMidPurchase : public KilledMid, public ::testing::WithParamInterface<Case> {};

TEST_P(KilledMidPurchase, AtEveryCommitTheNextStartHasTheRecordBeforeOrAfterNeverHalf) {
  const Case& c = GetParam();
  TempDir whole;
  int commits = 0;
  const int status = PlayInChild(c, whole / "prefs.db", 0, commits);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the purchase could not be played: " << status;
  const Record after = Read(whole / "prefs.db", c.watched);
  for (const auto& [key, value] : c.expectedAfter) EXPECT_EQ(after.at(key), value) << key;
  // With no commits the loop below would run no child and the test would pass without checking a
  // thing.
  ASSERT_GT(commits, 0);

  TempDir seededOnly;
  Seed(c, seededOnly / "prefs.db");
  const Record before = Read(seededOnly / "prefs.db", c.watched);
  // If both records were equal, a half could not be told from a whole purchase.
  ASSERT_NE(before, after) << "the run bought nothing";

  std::vector<int> halves;
  // A child killed at commit n leaves commits 1 to n - 1 in its file. With three commits, n = 2
  // shows the record after the first alone. Each round has its own directory, so nothing carries
  // over.
  for (int n = 1; n <= commits; ++n) {
    TempDir dir;
    int made = 0;
    const int killed = PlayInChild(c, dir / "prefs.db", n, made);
    // A child that exits by itself made fewer commits than the uninterrupted run, so commit n was
    // not tested.
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "commit " << n << " of " << commits;
    const Record found = Read(dir / "prefs.db", c.watched);
    if (found != before && found != after) {
      // Does not stop the loop, so one run reports every commit that leaves a half.
      ADD_FAILURE() << "killed at commit " << n << " of " << commits << ": " << Show(found) << "\n  before: " << Show(before)
                    << "\n  after:  " << Show(after);
      halves.push_back(n);
    }
  }
  EXPECT_TRUE(halves.empty());
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, KilledMidPurchase, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::testing
