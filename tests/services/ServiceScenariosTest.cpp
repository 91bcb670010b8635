// The consent, login, compliance and advertisement flows played by the real binary on the
// scenario files in scenarios/, with the store provider over the simulated store and ad network.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ScenarioBinary.h"

namespace sg::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Dumps = ScenarioBinary::Dumps;

const fs::path kScenarios = fs::path(SLIDEGATE_TESTS_DIR) / "services" / "scenarios";

// Each test loads a scenario, may edit it in memory, plays it through the binary and compares the
// dumps, which are looked up by the label given in the scenario's dump steps.
class ServiceScenarios : public ::testing::Test {
 protected:
  ServiceScenarios() {
    // The shipped settings, so the store provider runs; level 1 for a first install.
    fs::create_directories(binary_.Resources() / "Config");
    // Copies, because some tests delete or rewrite the settings and the shipped file must stay as
    // it is. copy_file creates no folders, so Config has to be made first, and it throws when the
    // target already exists.
    fs::copy_file(fs::path(SLIDEGATE_RESOURCES) / "services.json", binary_.Resources() / "services.json");
    fs::copy_file(fs::path(SLIDEGATE_RESOURCES) / "Config" / "level1.json", binary_.Resources() / "Config" / "level1.json");
  }
  // Returns a value of its own, so a test can change steps, levels or prefs without touching the
  // scenario file.
  static json Load(const std::string& name) { return ScenarioBinary::Load(kScenarios / (name + ".json")); }
  // Without settings, the copied file is deleted before the binary starts and stays deleted for
  // the rest of the test. Removing a file that is already gone is no error.
  Dumps Play(const json& scenario, bool withSettings = true) {
    if (!withSettings) fs::remove(binary_.Resources() / "services.json");
    return binary_.Play(scenario);
  }

  // Named after the running test, so that two tests do not use the same name. The test info is
  // already set when the fixture is built.
  ScenarioBinary binary_{std::string("services_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Compares the whole line, not a part of it. The dump must have a "logs" entry, since looking up a
// missing key in a const json is undefined.
bool Logged(const json& dump, const std::string& text) {
  for (const json& line : dump["logs"])
    if (line["text"] == text) return true;
  return false;
}

/// Fails the test for each setting value found in `text`.
void ExpectNoSettingValueIn(const std::string& text, const json& settings) {
  // Each setting must be a string, or get throws, and an empty one would match at position 0 of
  // any text. A failure names the key and a position, so the value itself stays out of the test
  // output.
  for (const auto& [key, value] : settings.items())
    EXPECT_EQ(text.find(value.get<std::string>()), std::string::npos) << key;
}

TEST_F(ServiceScenarios, AFirstStartGoesThroughTheTermsAndTheLoginIntoLevelOne) {
  Dumps d = Play(Load("first_start"));
  const json& terms = d["terms"];
  EXPECT_EQ(terms["screens"], json::array({"GameYinSiSystem", "gameLoginSystem"}));
  // The login screen is already open, yet all three flags are false: neither the login nor the
  // services go ahead before the terms are accepted.
  EXPECT_EQ(terms["services"], json({{"bLogin", false}, {"bInit", false}, {"isInit", false}}));
  EXPECT_EQ(terms["prefs"]["tap_UserAgreeYingSi"], 0);
  const json& after = d["after"];
  EXPECT_EQ(after["prefs"]["tap_UserAgreeYingSi"], 1);
  EXPECT_EQ(after["screens"], json::array({"GameLevelSystem"})) << "a first install goes straight into level 1";
  EXPECT_EQ(after["board"]["level"], 1);
  EXPECT_EQ(after["services"], json({{"bLogin", true}, {"bInit", true}, {"isInit", true}}));
  EXPECT_TRUE(Logged(after, "登录成功，当前用户 ID：desktop-player"));
  EXPECT_EQ(after["ad"]["kind"], "open") << "the open ad shows as soon as it has rendered";
  // The store and the ad network started with the settings, and no dump tells one of them (the
  // product name is the game's own title, on its screens, so it is not looked for).
  json settings = ScenarioBinary::Load(binary_.Resources() / "services.json");
  settings.erase("productName");
  // Serialising the whole dump puts its logs, screens and saved values through one search. dump()
  // leaves Chinese text unescaped, so such a value would be found too.
  for (const auto& [label, dump] : d) ExpectNoSettingValueIn(dump.dump(), settings);
}

TEST_F(ServiceScenarios, ASecondStartLogsInAtOnceAndACancelBringsTheButtonBack) {
  Dumps d = Play(Load("second_start"));
  const json& dialog = d["store dialog"];
  EXPECT_EQ(dialog["screens"], json::array({"gameLoginSystem"})) << "no terms the second time";
  // Passes when the button is absent or null. contains is asked first because the second half
  // reads the key from a const json, which is allowed only when it exists.
  EXPECT_TRUE(dialog["ui"]["gameLoginSystem"].contains("btnLogin") == false ||
              dialog["ui"]["gameLoginSystem"]["btnLogin"].is_null());
  EXPECT_EQ(d["cancelled"]["error_box"], "登录失败,请重试");
  EXPECT_FALSE(d["cancelled"]["services"]["bLogin"]);
  EXPECT_EQ(d["home"]["screens"], json::array({"GameInitSystem"}));
  EXPECT_TRUE(d["home"]["services"]["bLogin"]);
  // Compliance passing after the login: no second ad SDK start, nothing else changes.
  const json& passed = d["compliance passed"];
  EXPECT_TRUE(Logged(passed, "防沉迷成功"));
  EXPECT_EQ(passed["screens"], json::array({"GameInitSystem"}));
  int starts = 0;
  // The sum runs over every dump of the play, so it relies on a log line being carried by just one
  // of them.
  for (const auto& [label, dump] : d)
    for (const json& line : dump["logs"])
      if (line["text"].get<std::string>().starts_with("ad SDK ")) ++starts;
  EXPECT_EQ(starts, 1);
}

TEST_F(ServiceScenarios, ComplianceCodesOtherThanPassChangeNothing) {
  // Each code is paired with the exact line it logs. Code 7 stands for one without a text of its
  // own: its line gives the number and the simulated message.
  const std::pair<int, const char*> cases[] = {
      {1000, "用户登出"}, {1001, "切换账号"}, {1030, "用户当前无法进行游戏"}, {1050, "当前用户玩游戏时长受限"},
      {9002, "实名过程中点击了关闭实名窗"}, {7, "compliance code 7: simulated result"},
  };
  for (const auto& [code, line] : cases) {
    SCOPED_TRACE(code);
    json file = Load("second_start");
    file["login"] = "ok";
    // The compliance code is the only step between the two dumps, so any difference in screens,
    // services or prefs must come from it.
    file["steps"] = json::array({{{"dump", "in"}}, {{"compliance", code}}, {{"dump", "after"}}});
    Dumps d = Play(file);
    const json& before = d["in"];
    const json& after = d["after"];
    EXPECT_TRUE(Logged(after, line));
    EXPECT_EQ(after["screens"], before["screens"]);
    EXPECT_EQ(after["services"], before["services"]);
    EXPECT_EQ(after["prefs"], before["prefs"]);
  }
}

TEST_F(ServiceScenarios, TheReviveAdvertisementGrantsOnlyWhenWatchedAndAtMostOnce) {
  struct Case {
    const char* ending;
    int runTime;  // 20 when revived
    bool errorBox;
  };
  // Only close and error bring up the box. A repeated answer, as in twice, still leaves 20 seconds
  // and not 40, and silent gives neither time nor a message.
  const Case cases[] = {
      {"reward", 20, false}, {"close", 0, true},  {"error", 0, true},
      {"twice", 20, false},  {"extra", 20, false}, {"silent", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    json file = Load("revive_by_ad");
    // Tied to the order of steps in revive_by_ad.json: the element at index 6, counted from zero,
    // is replaced by the ending under test. A step added before it in that file means this number
    // has to move as well.
    file["steps"][6] = {{"ad", c.ending}};
    // Just over a second, so one tick of the clock falls inside it: 20 becomes 19. Two clocks
    // running after a double answer would leave 18.
    file["steps"].push_back({{"seconds", 1.05}});
    file["steps"].push_back({{"dump", "a second later"}});
    Dumps d = Play(file);
    EXPECT_EQ(d["open ad"]["ad"]["kind"], "open");
    EXPECT_EQ(d["card"]["ad"]["kind"], "reward");
    // The run's time is already used up while the card is showing, so the 20 found afterwards can
    // only come from the reward.
    EXPECT_EQ(d["card"]["run"]["GameRunTime"], 0);
    const json& after = d["after"];
    EXPECT_TRUE(after["ad"].is_null());
    EXPECT_EQ(after["run"]["GameRunTime"], c.runTime);
    EXPECT_EQ(!after["error_box"].is_null(), c.errorBox);
    if (c.errorBox) {
      EXPECT_EQ(after["error_box"], "广告加载中...");
    }
    if (c.runTime > 0) {
      EXPECT_EQ(after["screens"], json::array({"GameLevelSystem"}));
      EXPECT_EQ(d["a second later"]["run"]["GameRunTime"], 19) << "the clock runs again, once";
    } else {
      EXPECT_EQ(after["screens"], json::array({"GameLevelSystem", "GameReviveSystem"})) << "still playable";
    }
  }
}

TEST_F(ServiceScenarios, AnAnswerAfterItsScreenClosedChangesNothing) {
  // The network answers two seconds late; meanwhile the player declines the revive offer and
  // the level is lost. The late reward then grants nothing and the lost result stays.
  json file = Load("revive_by_ad");
  file["adnet"] = {{"delay", 120}};
  // The waits of 2.5 seconds are longer than the network's delay, so the closing of the open ad
  // and the arrival of the reward card are both done before the next step. The decline follows the
  // reward with no wait, which puts it ahead of the answer; the last 3 seconds give that answer
  // time to arrive.
  file["steps"] = json::array({{{"seconds", 6}},
                               {{"ad", "close"}},
                               {{"seconds", 2.5}},
                               {{"tap", {0, 0}}},
                               {{"seconds", 3.5}},
                               {{"button", "GameRevivePanel/btnAdsRevive"}},
                               {{"seconds", 2.5}},
                               {{"ad", "reward"}},
                               {{"button", "GameRevivePanel/btnClose"}},
                               {{"dump", "declined"}},
                               {{"seconds", 3}},
                               {{"dump", "answered late"}}});
  Dumps d = Play(file);
  // State 2 is the lost level, reached here by declining. The second dump must show the same state
  // once the late reward has come in.
  EXPECT_EQ(d["declined"]["run"]["gameRunState"], 2);
  const json& late = d["answered late"];
  EXPECT_EQ(late["run"]["gameRunState"], 2);
  EXPECT_EQ(late["run"]["GameRunTime"], 0);
  EXPECT_EQ(late["screens"], d["declined"]["screens"]);
  // The saved lives are compared too, so an answer that gave one back or took another would show
  // even with the same screens.
  EXPECT_EQ(late["prefs"]["tap_levelHP"], d["declined"]["prefs"]["tap_levelHP"]);
}

TEST_F(ServiceScenarios, WinningLevelFifteenShowsAnInterstitialAndLevelFourteenDoesNot) {
  Dumps d = Play(Load("win_interstitial"));
  EXPECT_EQ(d["won"]["ad"]["kind"], "inter");
  EXPECT_EQ(d["won"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
  EXPECT_TRUE(d["after"]["ad"].is_null());
  EXPECT_EQ(d["after"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
  EXPECT_TRUE(Logged(d["after"], "interstitial loaded")) << "the next one loads when it closes";

  json fourteen = Load("win_interstitial");
  fourteen["prefs"]["tap_gamelevel"] = 14;
  // The player's level, the key in the level table and the ID inside it all move to 14, so the two
  // plays use the same board. The entry is copied before "15" is erased.
  fourteen["levels"]["14"] = fourteen["levels"]["15"];
  fourteen["levels"]["14"]["ID"] = 14;
  fourteen["levels"].erase("15");
  // The index counts from the end: of six steps, for example, the one at index 4 goes and the last
  // one stays.
  fourteen["steps"].erase(fourteen["steps"].size() - 2);  // no card to close
  d = Play(fourteen);
  EXPECT_TRUE(d["won"]["ad"].is_null());
  EXPECT_EQ(d["won"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
}

TEST_F(ServiceScenarios, WithoutTheSettingsFileTheGameIsPlayableWithoutAdvertisements) {
  json file = Load("revive_by_ad");
  // These steps replace the scenario's own because no card appears without settings, so none of
  // them ends an advertisement.
  file["steps"] = json::array({{{"dump", "boot"}},
                               {{"tap", {0, 0}}},
                               {{"seconds", 3.5}},
                               {{"button", "GameRevivePanel/btnAdsRevive"}},
                               {{"dump", "asked"}},
                               {{"button", "GameRevivePanel/btnClose"}},
                               {{"seconds", 1.5}},
                               {{"dump", "lost"}}});
  Dumps d = Play(file, false);
  const json& boot = d["boot"];
  EXPECT_TRUE(boot["ad"].is_null());
  // The login counts as done although the services never started, which is what lets the player
  // into the game.
  EXPECT_TRUE(boot["services"]["bLogin"]);
  EXPECT_FALSE(boot["services"]["isInit"]);
  int lines = 0;
  for (const json& line : boot["logs"])
    if (line["text"].get<std::string>().starts_with("service settings: cannot read services")) ++lines;
  EXPECT_EQ(lines, 1);
  // The player sees the same message as after a failed advertisement, and the offer can still be
  // declined, which loses the level below.
  EXPECT_EQ(d["asked"]["error_box"], "广告加载中...");
  EXPECT_TRUE(d["asked"]["ad"].is_null());
  EXPECT_EQ(d["lost"]["run"]["gameRunState"], 2);
}

TEST_F(ServiceScenarios, AMalformedSettingIsToldOnceAtStartUpBeforeTheTermsAndNoValueAnywhere) {
  // The real start-up path of the window (the store provider by default, the player's own store,
  // here an empty one: a first start), run without a window.
  json settings = ScenarioBinary::Load(binary_.Resources() / "services.json");
  settings["rewardSlotId"] = "89041620X";
  // With a title used nowhere else, productName can stay in the search for leaked values, unlike
  // in the first-start test, which has to drop it.
  settings["productName"] = "试验标题";  // the shipped one is the game's own name, on its screens
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the binary reads it.
  std::ofstream(binary_.Resources() / "services.json") << settings.dump();
  const fs::path dir = binary_.Resources().parent_path();
  // The single quotes keep a path with spaces in one piece. Output and errors go to separate files
  // because the dump is parsed from the first alone, while both are searched for values.
  const std::string command = std::string("'") + SLIDEGATE_BINARY + "' --ads store --frames 5 --dump --data-dir '" +
                              (dir / "data").string() + "' --resources '" + binary_.Resources().string() + "' >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status here, not the exit code, and WEXITSTATUS means something
  // only after WIFEXITED has said the process ended normally.
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string out = read(dir / "out");
  const std::string err = read(dir / "err");
  // Throws unless standard output holds exactly one JSON document, so a stray line printed beside
  // the dump fails the test as well.
  const json dump = json::parse(out);
  EXPECT_EQ(dump["screens"], json::array({"GameYinSiSystem", "gameLoginSystem"})) << "still waiting for consent";
  EXPECT_FALSE(dump["services"]["bInit"]);
  int lines = 0;
  for (const json& line : dump["logs"]) lines += line["text"].get<std::string>().starts_with("service settings:");
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(Logged(dump, "service settings: malformed rewardSlotId; store and advertising services are off"));
  // The malformed setting goes to the log and not to the player, so no box may be up; null and
  // empty text both count as none.
  EXPECT_TRUE(dump["error_box"].is_null() || dump["error_box"] == "");
  // The settings searched for are the rewritten ones, so the malformed value itself must not
  // appear in either stream.
  ExpectNoSettingValueIn(out, settings);
  ExpectNoSettingValueIn(err, settings);
}

}  // namespace
}  // namespace sg::testing
