// The screens' flows played by the real binary on the scenario files in scenarios/: real
// boot, real pointer (drags on the board, clicks on named buttons), real physics. Each test
// reads the dumps by label.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScenarioBinary.h"

namespace sg::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScenarios = fs::path(SLIDEGATE_TESTS_DIR) / "screens" / "scenarios";

using Dumps = ScenarioBinary::Dumps;

// Gives the tests two ways in: play a scenario file as it stands, or load it, change the JSON and
// play the changed copy. Either way the result is a set of dumps looked up by the labels in the
// scenario's "dump" steps.
class ScenarioFlows : public ::testing::Test {
 protected:
  // The running test's name becomes part of the binary's name, which keeps the tests apart.
  // GoogleTest builds a fixture while its test is current, so current_test_info() is not null
  // here.
  ScenarioFlows() : binary_("flows_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {}

  // Returns a fresh JSON value on each call, so a test may edit it without touching the file or
  // another run.
  static json Load(const std::string& name) { return ScenarioBinary::Load(kScenarios / (name + ".json")); }
  /// Runs the binary on the scenario; fails the test unless it exits 0 with nothing on
  /// standard error.
  Dumps Play(const json& scenario) const { return binary_.Play(scenario); }
  Dumps PlayFile(const std::string& name) const { return Play(Load(name)); }

  ScenarioBinary binary_;
};

/// What a visible screen shows at a path of its view ("<hidden>" when it is not shown).
json Ui(const json& dump, const std::string& screen, const std::string& path) {
  // The order of the two contains() checks matters: on a const json, operator[] with a missing key
  // is undefined behaviour, so the screen must be known to exist before its paths are looked up.
  // The dump itself must have a "ui" entry.
  const json& ui = dump["ui"];
  if (!ui.contains(screen) || !ui[screen].contains(path)) return "<hidden>";
  return ui[screen][path];
}

// Presence is what counts: an element with an empty text is still shown, because only the
// "<hidden>" marker means absent.
bool Shows(const json& dump, const std::string& screen, const std::string& path) {
  return Ui(dump, screen, path) != "<hidden>";
}

// A key missing from the save reads as -1, which keeps it apart from a stored 0. It suits numbers
// only: value() throws when the stored value is a string, so the day of the gold advertisement is
// read separately below.
int Pref(const json& dump, const std::string& key) { return dump["prefs"].value(key, -1); }

// The dump is taken on frame 1, so the level must already be built during boot; a home screen
// shown for even one frame would fail here.
TEST_F(ScenarioFlows, AFreshInstallLandsInLevelOneWithoutStoppingAtHome) {
  Dumps d = PlayFile("fresh_install");
  const json& boot = d["boot"];
  EXPECT_EQ(boot["frame"], 1) << "the boot frame itself";
  EXPECT_EQ(boot["screens"], json::array({"GameLevelSystem"}));
  ASSERT_TRUE(boot["board"].is_object());
  EXPECT_EQ(boot["board"]["level"], 1);
  EXPECT_EQ(Pref(boot, "tap_gamelevel"), 1);
  EXPECT_EQ(Pref(boot, "tap_firstgame"), 1) << "the first visit is spent";
  EXPECT_EQ(Ui(boot, "GameLevelSystem", "URootLv/uiPuTongNan/Number"), "1");
  EXPECT_EQ(Ui(boot, "GameLevelSystem", "URootLv/uiTime"), "01:00");
}

// Starting a scenario on the level is what the home screen's start control gives, apart from
// the frames of the click and the lives check.
TEST_F(ScenarioFlows, ALevelStartIsTheHomeStartButtonWithoutTheLivesCheck) {
  const json onLevel = Load("start_level");
  // The second scenario differs in two places only: it loses "start", so it opens at home, and a
  // press on the start button goes in front of the steps. Everything after that is identical, so
  // the dumps can be compared label by label.
  json fromHome = onLevel;
  fromHome.erase("start");
  fromHome["steps"].insert(fromHome["steps"].begin(), json{{"button", "btnStartLevel"}});
  Dumps a = Play(onLevel);
  Dumps b = Play(fromHome);
  for (const char* label : {"on the level", "in play"}) {
    SCOPED_TRACE(label);
    // "frame" is left out of these keys because the route through home spends extra frames on the
    // click.
    for (const char* key : {"run", "camera", "board", "hud", "screens", "ui", "error_box", "prefs"})
      EXPECT_EQ(a[label][key], b[label][key]) << key;
  }
  const json& level = a["on the level"];
  EXPECT_EQ(level["screens"], json::array({"GameLevelSystem"}));
  EXPECT_EQ(Ui(level, "GameLevelSystem", "URootLv/uiPuTongNan/Number"), "12");
  EXPECT_FALSE(Shows(level, "GameLevelSystem", "URootLv/uiKunNan"));
  EXPECT_EQ(Ui(level, "GameLevelSystem", "URootLv/uiTime"), "01:15");
  EXPECT_EQ(Ui(level, "GameLevelSystem", "URootLv/uiGold"), "1.23K");
  EXPECT_EQ(Ui(level, "GameLevelSystem", "BoosterBar/btnHammer/NumRoot/Num"), "2");
  EXPECT_TRUE(Shows(level, "GameLevelSystem", "BoosterBar/btnHairdrye/Lock"));
  // Two seconds of play separate the dumps: 75 seconds reads "01:15" and 73 reads "01:13".
  EXPECT_EQ(Ui(a["in play"], "GameLevelSystem", "URootLv/uiTime"), "01:13") << "the time display follows the clock";

  // With 0 lives the scenario still opens level 12, which shows that starting on the level goes
  // past the lives check made at home.
  json noLives = onLevel;
  noLives["prefs"]["tap_levelHP"] = 0;
  Dumps c = Play(noLives);
  EXPECT_EQ(c["on the level"]["screens"], json::array({"GameLevelSystem"}));
  EXPECT_EQ(c["on the level"]["board"]["level"], 12);
}

// Follows the reward through the save. On the win the stored level goes from 12 to 13 and the 40
// gold is only pending; pressing continue moves it over, so 100 + 40 = 140 and the pending amount
// returns to 0.
TEST_F(ScenarioFlows, WinningByADragShowsFortyGoldAdvancesAndPaysOnlyOnContinue) {
  Dumps d = PlayFile("win_continue");
  const json& won = d["won"];
  // The run state is dumped as a number: these tests see 1 after a win, 2 after a loss and 0 on a
  // newly built level.
  EXPECT_EQ(won["run"]["gameRunState"], 1);
  EXPECT_EQ(won["board"]["shapes"], json::array()) << "the piece left through its door";
  EXPECT_EQ(won["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
  EXPECT_TRUE(Shows(won, "GameOverSystem", "Box/uWin"));
  EXPECT_FALSE(Shows(won, "GameOverSystem", "Box/uLost"));
  EXPECT_EQ(Ui(won, "GameOverSystem", "Box/uWin/uiTxt"), "40");
  EXPECT_EQ(Pref(won, "tap_gamelevel"), 13);
  EXPECT_EQ(Pref(won, "tap_levelGold"), 100) << "nothing paid before continue";
  EXPECT_EQ(Pref(won, "tap_pendingGold"), 40) << "the reward waits, stored with the next level";
  EXPECT_FALSE(Shows(won, "GameOverSystem", "Box/uWin/btnComplete")) << "continue waits for the title";

  EXPECT_TRUE(Shows(d["title done"], "GameOverSystem", "Box/uWin/btnComplete"));
  EXPECT_EQ(Pref(d["title done"], "tap_levelGold"), 100);

  const json& next = d["next level"];
  EXPECT_EQ(Pref(next, "tap_levelGold"), 140);
  EXPECT_EQ(Pref(next, "tap_pendingGold"), 0);
  EXPECT_EQ(next["screens"], json::array({"GameLevelSystem"}));
  EXPECT_EQ(next["board"]["level"], 13);
  EXPECT_EQ(next["run"]["GameRunTime"], 45);
  EXPECT_EQ(Ui(next, "GameLevelSystem", "URootLv/uiGold"), "140");
  EXPECT_EQ(Ui(next, "GameLevelSystem", "URootLv/uiPuTongNan/Number"), "13");
}

// Level 300 has no successor, so the stored level stays where it is while the reward is still
// paid.
TEST_F(ScenarioFlows, WinningTheLastLevelKeepsItAndContinuePlaysItAgain) {
  Dumps d = PlayFile("win_last_level");
  EXPECT_EQ(Ui(d["won"], "GameOverSystem", "Box/uWin/uiTxt"), "40");
  EXPECT_EQ(Pref(d["won"], "tap_gamelevel"), 300);
  EXPECT_EQ(Pref(d["again"], "tap_gamelevel"), 300);
  EXPECT_EQ(Pref(d["again"], "tap_levelGold"), 140);
  EXPECT_EQ(d["again"]["board"]["level"], 300);
}

// The offer and the revived run are compared dump against dump: gold drops from 900 to 0 and the
// clock goes from 0 to 20, while board and lives stay as they were.
TEST_F(ScenarioFlows, TheClockRunsOutAndExactlyNineHundredGoldBuysTwentySeconds) {
  Dumps d = PlayFile("timeout_gold_revive");
  const json& offer = d["offer"];
  EXPECT_EQ(offer["run"]["GameRunTime"], 0);
  EXPECT_EQ(offer["screens"], json::array({"GameLevelSystem", "GameReviveSystem"}));
  EXPECT_TRUE(Shows(offer, "GameReviveSystem", "Box/uTime"));
  EXPECT_FALSE(Shows(offer, "GameReviveSystem", "Box/uBoom"));
  EXPECT_EQ(Ui(offer, "GameReviveSystem", "Box/uTime/Level"), "关卡 20");
  EXPECT_EQ(Ui(offer, "GameLevelSystem", "URootLv/uiTime"), "00:00");
  // The variant offers gold in place of the advertisement.
  EXPECT_TRUE(Shows(offer, "GameReviveSystem", "Box/uTime/btnGoldRevive"));
  EXPECT_FALSE(Shows(offer, "GameReviveSystem", "Box/uTime/btnAdsRevive"));

  const json& revived = d["revived"];
  EXPECT_EQ(Pref(revived, "tap_levelGold"), 0);
  EXPECT_EQ(revived["run"]["GameRunTime"], 20);
  EXPECT_EQ(revived["run"]["bStart"], true);
  EXPECT_EQ(revived["screens"], json::array({"GameLevelSystem"}));
  // Compares the whole board entry, shapes included, so a level built afresh with its pieces back
  // at their starting places would be noticed if any had moved.
  EXPECT_EQ(revived["board"], offer["board"]) << "the same board goes on";
  EXPECT_EQ(Pref(revived, "tap_levelHP"), 5);
  EXPECT_EQ(d["a second later"]["run"]["GameRunTime"], 19);
  EXPECT_EQ(Ui(d["a second later"], "GameLevelSystem", "URootLv/uiTime"), "00:19");

  // Without the variant the advertisement is offered; the test provider grants it at once.
  json ads = Load("timeout_gold_revive");
  ads.erase("bAndroid");
  // Replaces the step by its position, so the press on the gold button must remain the fourth step
  // of the file; inserting a step before it would make this overwrite the wrong one.
  ads["steps"][3] = {{"button", "GameRevivePanel/btnAdsRevive"}};
  Dumps e = Play(ads);
  EXPECT_FALSE(Shows(e["offer"], "GameReviveSystem", "Box/uTime/btnGoldRevive"));
  EXPECT_EQ(e["revived"]["run"]["GameRunTime"], 20);
  // The full 900 is still there, so the advertisement alone paid for the twenty seconds.
  EXPECT_EQ(Pref(e["revived"], "tap_levelGold"), 900);
  EXPECT_EQ(e["revived"]["screens"], json::array({"GameLevelSystem"}));
}

// With the simulated network the revive waits for the card on screen; only a card watched to
// the end revives, the others leave the offer open with the loading message.
TEST_F(ScenarioFlows, TheReviveAdvertisementEndsTheWayThePlayerEndsIt) {
  struct Case {
    const char* ending;
    bool revived;
  };
  for (const Case c : {Case{"reward", true}, Case{"close", false}, Case{"error", false}}) {
    SCOPED_TRACE(c.ending);
    // Loaded again for each ending, so no case starts from the edits of the one before.
    json file = Load("timeout_gold_revive");
    file.erase("bAndroid");
    // In this mode the card stays up until an "ad" step ends it, unlike the test provider above,
    // which grants at once. That leaves room for a dump while the card is showing.
    file["ads"] = "sim";
    // The tap starts the clock and 3.5 seconds run it out. The press on the advertisement button
    // is then dumped twice, before and after the card ends.
    file["steps"] = json::array({{{"tap", {0, 0}}}, {{"seconds", 3.5}}, {{"button", "GameRevivePanel/btnAdsRevive"}},
                                 {{"dump", "card"}}, {{"ad", c.ending}}, {{"dump", "after"}}});
    Dumps d = Play(file);
    EXPECT_EQ(d["card"]["ad"], json({{"kind", "reward"}, {"left", 5}}));
    EXPECT_EQ(d["card"]["run"]["GameRunTime"], 0) << "nothing is granted while the card shows";
    const json& after = d["after"];
    EXPECT_TRUE(after["ad"].is_null());
    if (c.revived) {
      EXPECT_EQ(after["run"]["GameRunTime"], 20);
      EXPECT_EQ(after["screens"], json::array({"GameLevelSystem"}));
      EXPECT_TRUE(after["error_box"].is_null());
    } else {
      EXPECT_EQ(after["run"]["GameRunTime"], 0);
      EXPECT_EQ(after["screens"], json::array({"GameLevelSystem", "GameReviveSystem"}));
      EXPECT_EQ(after["error_box"], "广告加载中...");
    }
    // Gold stays at 900 for all three endings, whether or not the run was revived.
    EXPECT_EQ(Pref(after, "tap_levelGold"), 900);
  }
}

// The life is taken when the offer is declined, not when the clock reaches 0: 5 at the offer, 4 at
// the lost result, and still 4 after the retry.
TEST_F(ScenarioFlows, DecliningTheReviveShowsTheLostResultAndTakesOneLife) {
  Dumps d = PlayFile("timeout_decline");
  EXPECT_EQ(Pref(d["offer"], "tap_levelHP"), 5) << "running out costs nothing yet";
  const json& lost = d["lost"];
  EXPECT_EQ(lost["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
  EXPECT_TRUE(Shows(lost, "GameOverSystem", "Box/uLost"));
  EXPECT_FALSE(Shows(lost, "GameOverSystem", "Box/uWin"));
  EXPECT_EQ(Ui(lost, "GameOverSystem", "Box/uLost/uLevel"), "关卡 20");
  EXPECT_EQ(lost["run"]["gameRunState"], 2);
  EXPECT_EQ(Pref(lost, "tap_levelHP"), 4);
  EXPECT_EQ(Pref(lost, "tap_gamelevel"), 20);
  EXPECT_EQ(Pref(lost, "tap_faillevelCount"), 1);

  const json& retry = d["retry"];
  // Level 20 lost once: its first new try opens the booster offer, once.
  EXPECT_EQ(retry["screens"], json::array({"GameLevelSystem", "GameUseItemSystem"}));
  // The count moves from 1 to 2 without a second loss; the retry that opened the booster offer
  // raised it.
  EXPECT_EQ(Pref(retry, "tap_faillevelCount"), 2);
  EXPECT_EQ(retry["run"]["GameRunTime"], 3);
  EXPECT_EQ(retry["board"]["shapes"].size(), 1u) << "the level is built afresh";
  EXPECT_EQ(Pref(retry, "tap_levelHP"), 4) << "the retry itself is free";
}

TEST_F(ScenarioFlows, LosingTheLastLifeLeavesNoneAndRetryOpensTheLivesShop) {
  Dumps d = PlayFile("timeout_last_life");
  EXPECT_EQ(Pref(d["lost"], "tap_levelHP"), 0);
  const json& retry = d["retry"];
  // The comparison depends on order, and the list does not follow the order of opening: the shop
  // was opened from the result and yet stands before it.
  EXPECT_EQ(retry["screens"], json::array({"GameLevelSystem", "GameBuySystem", "GameOverSystem"}));
  EXPECT_EQ(Pref(retry, "tap_levelHP"), 0);
  EXPECT_EQ(retry["run"]["gameRunState"], 2) << "no new level behind the shop";
}

// Extends the last-life scenario from the point where the shop is open. The purchase takes 450 of
// the 500 gold and leaves 50, adds one life and restarts the level without another press on retry.
TEST_F(ScenarioFlows, WithNoLivesLeftALifeBoughtForGoldInTheShopPlaysTheLevelAgain) {
  json file = Load("timeout_last_life");
  file["prefs"]["tap_levelGold"] = 500;
  file["steps"].push_back({{"button", "GameBuyPanel/btnGoldBuy"}});
  file["steps"].push_back({{"dump", "bought"}});
  // The booster offer lies over the new board, so it is closed before the tap that starts the
  // clock. The 1.05 seconds that follow hold one tick, from 3 to 2.
  file["steps"].push_back({{"button", "GameUseItemPanel/btnClose"}});
  file["steps"].push_back({{"tap", {0, 0}}});
  file["steps"].push_back({{"seconds", 1.05}});
  file["steps"].push_back({{"dump", "playing"}});
  Dumps d = Play(file);
  // The shop shows the number of lives held, which is 0 until the purchase.
  EXPECT_EQ(Ui(d["retry"], "GameBuySystem", "Box/uHP/uiCount"), "0");
  const json& bought = d["bought"];
  EXPECT_EQ(Pref(bought, "tap_levelHP"), 1);
  EXPECT_EQ(Pref(bought, "tap_levelGold"), 50);
  // Level 20 was just lost for the first time: the new try offers a booster.
  EXPECT_EQ(bought["screens"], json::array({"GameLevelSystem", "GameUseItemSystem"}));
  EXPECT_EQ(bought["run"]["gameRunState"], 0);
  EXPECT_EQ(bought["run"]["GameRunTime"], 3) << "the level is built afresh";
  const json& playing = d["playing"];
  EXPECT_EQ(playing["run"]["bPlay"], true);
  EXPECT_EQ(playing["run"]["GameRunTime"], 2);
  EXPECT_EQ(Pref(playing, "tap_levelHP"), 1);
}

// The daily counter of the 300-gold advertisement is cleared at the first start on a new day,
// not before.
TEST_F(ScenarioFlows, TheThreeADayGoldAdvertisementComesBackTheNextDay) {
  constexpr double kNoonUtc = 1767268800;  // 2026-01-01 12:00 UTC
  struct Case {
    const char* storedDay;
    int gold;
    int count;
  };
  // Both cases begin with all three views used. On the same day the press pays nothing and the
  // count stays 3; with yesterday's date the count is cleared at the start, so the press pays 300
  // and the count becomes 1.
  for (const Case c : {Case{"20260101", 0, 3}, Case{"20251231", 300, 1}}) {
    SCOPED_TRACE(c.storedDay);
    // Written out here because the stored day changes from case to case. A tap_firstgame of 1
    // marks the first visit as spent, so the boot stops at home, where the gold "+" opens the
    // shop.
    const json file = {{"prefs", {{"tap_gamelevel", 12}, {"tap_firstgame", 1}, {"tap_levelHP", 5}, {"tap_levelGold", 0},
                                  {"tap_ADGoldDay", c.storedDay}, {"tap_ADGoldNum", 3}}},
                       {"now", kNoonUtc},
                       {"steps", json::array({{{"button", "btnAddGameGold"}}, {{"dump", "shop"}},
                                              {{"button", "GameBuyPanel/btnAdsGold"}}, {{"dump", "after"}}})}};
    Dumps d = Play(file);
    // The label shows views left, not views used: 3 - 3 gives 0/3, and a cleared counter gives
    // 3/3.
    EXPECT_EQ(Ui(d["shop"], "GameBuySystem", "Box/uGold/uAdsGoldLeft"), c.count == 3 ? "今日剩余 0/3" : "今日剩余 3/3");
    EXPECT_EQ(Pref(d["after"], "tap_levelGold"), c.gold);
    EXPECT_EQ(Pref(d["after"], "tap_ADGoldNum"), c.count);
    // Both cases end with the current day stored, so a later start on that day does not clear the
    // count again.
    EXPECT_EQ(d["after"]["prefs"].value("tap_ADGoldDay", ""), "20260101");
  }
}

// A restart in the middle of a run costs a life, unlike the retry after a loss, which has already
// paid with its own. The life goes on confirming, from 5 to 4, and not on opening the question.
TEST_F(ScenarioFlows, RestartThroughTheConfirmationCostsALifeAndHoldsTheClockWhileAsked) {
  Dumps d = PlayFile("restart_confirm");
  const json& asked = d["asked"];
  EXPECT_EQ(asked["screens"], json::array({"GameLevelSystem", "GameCostSystem"}));
  EXPECT_EQ(Ui(asked, "GameCostSystem", "Box/uLv"), "关卡 20");
  EXPECT_EQ(Pref(asked, "tap_levelHP"), 5) << "asking costs nothing";
  // Some time passes between these two dumps with the question open, and the clock must read the
  // same in both.
  EXPECT_EQ(d["held"]["run"]["GameRunTime"], asked["run"]["GameRunTime"]);

  const json& restarted = d["restarted"];
  EXPECT_EQ(Pref(restarted, "tap_levelHP"), 4);
  EXPECT_EQ(restarted["screens"], json::array({"GameLevelSystem"}));
  EXPECT_EQ(restarted["run"]["GameRunTime"], 60);
  EXPECT_EQ(restarted["run"]["bPlay"], false) << "the new board waits for its first touch";
  EXPECT_EQ(restarted["board"]["level"], 20);
}

// Leaving for home drops the board but keeps all 5 lives, whereas restarting the same run would
// take one.
TEST_F(ScenarioFlows, HomeFromTheHudCostsNoLife) {
  Dumps d = PlayFile("home_from_hud");
  const json& home = d["home"];
  EXPECT_EQ(home["screens"], json::array({"GameInitSystem"}));
  EXPECT_TRUE(home["board"].is_null());
  EXPECT_EQ(Pref(home, "tap_levelHP"), 5);
  EXPECT_EQ(Ui(home, "GameInitSystem", "TopBar/uiHp"), "5");
}

// Presses the slots at three moments: the clock before the first touch, the locked ones, and the
// clock once the level is running. Only the last press may use up an item.
TEST_F(ScenarioFlows, LockedSlotsDoNothingAndTheClockAddsExactlyTwentySecondsForOneClock) {
  Dumps d = PlayFile("boosters");
  const json& early = d["clock before play"];
  EXPECT_EQ(early["run"]["bPlay"], false) << "a press on the clock slot does not start the level";
  EXPECT_EQ(early["run"]["GameRunTime"], 60);
  // Both clocks are still held, so the early press was ignored and not saved up for later.
  EXPECT_EQ(Pref(early, "tap_ItemDThree"), 2);

  const json& locked = d["locked"];
  EXPECT_EQ(locked["hud"]["useItem"], 0);
  EXPECT_EQ(locked["screens"], json::array({"GameLevelSystem"})) << "no shop for a locked slot";
  EXPECT_TRUE(Shows(locked, "GameLevelSystem", "URootLv"));
  // The normal level header is still up and the item view is not, so a locked slot did not begin
  // the use of an item.
  EXPECT_FALSE(Shows(locked, "GameLevelSystem", "uItemRoot"));
  for (const char* slot : {"btnHammer", "btnHairdrye"}) {
    EXPECT_TRUE(Shows(locked, "GameLevelSystem", std::string("BoosterBar/") + slot + "/Lock")) << slot;
    EXPECT_FALSE(Shows(locked, "GameLevelSystem", std::string("BoosterBar/") + slot + "/Icon")) << slot;
  }

  const json& clock = d["clock"];
  // Measured from the previous dump, so the addition is checked apart from the seconds already
  // played. The display below pins the total: "01:18" is 78 seconds, that is 58 + 20.
  EXPECT_EQ(clock["run"]["GameRunTime"], locked["run"]["GameRunTime"].get<int>() + 20);
  EXPECT_EQ(Pref(clock, "tap_ItemDThree"), 1);
  EXPECT_EQ(Ui(clock, "GameLevelSystem", "BoosterBar/btnTime/NumRoot/Num"), "1");
  EXPECT_EQ(Ui(clock, "GameLevelSystem", "URootLv/uiTime"), "01:18");
}

TEST_F(ScenarioFlows, HomeStripShowsTheNextSevenLevelsWithHardMarksAndFullLives) {
  Dumps d = PlayFile("home_strip");
  const json& home = d["home"];
  EXPECT_EQ(home["screens"], json::array({"GameInitSystem"}));
  // The stops are named from Level2 on, hence k + 2: k = 0 reads Level2 and must show 297, and k =
  // 6 reads Level8 and must show 303. The numbers run on past level 300, and only 297 carries the
  // hard mark.
  for (int k = 0; k < 7; ++k) {
    const std::string stop = "LevelStrip/Level" + std::to_string(k + 2);
    EXPECT_EQ(Ui(home, "GameInitSystem", stop + "/uiLevel" + std::to_string(k + 2)), std::to_string(297 + k));
    EXPECT_EQ(Shows(home, "GameInitSystem", stop + "/uKun" + std::to_string(k + 2)), k == 0) << 297 + k;
  }
  EXPECT_TRUE(Shows(home, "GameInitSystem", "btnStartLevel/uKun1")) << "the start control of a hard level";
  EXPECT_EQ(Ui(home, "GameInitSystem", "TopBar/uiHPTime/Text"), "已满");

  json fewer = Load("home_strip");
  fewer["prefs"]["tap_levelHP"] = 4;
  // Going back one level moves the hard 297 from the first stop to the second, Level3, and takes
  // the mark off the start control. With 4 lives instead of 5, the top bar has a countdown to
  // show.
  fewer["prefs"]["tap_gamelevel"] = 296;
  Dumps e = Play(fewer);
  EXPECT_EQ(Ui(e["home"], "GameInitSystem", "TopBar/uiHPTime/Text"), "30:00") << "a life's countdown instead";
  EXPECT_FALSE(Shows(e["home"], "GameInitSystem", "btnStartLevel/uKun1"));
  EXPECT_TRUE(Shows(e["home"], "GameInitSystem", "LevelStrip/Level3/uKun3"));
}

}  // namespace
}  // namespace sg::testing
