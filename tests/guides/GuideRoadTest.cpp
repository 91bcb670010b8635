// The tutorials played by the real binary on generated scenario files: a new player's road from
// level 6 to level 17 on one-move levels, each guide shown once at its level, the booster guides
// unlocking their booster with two of it, each booster used once from its item page and paid
// for; and the drag hint sweeping until the first touch.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/ScenarioBinary.h"

namespace sg::testing {
namespace {

using nlohmann::json;
using Dumps = ScenarioBinary::Dumps;

Dumps Play(const json& scenario) {
  return ScenarioBinary(std::string("guides_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())
      .Play(scenario);
}

/// Numbers as level files write them: "1", "-0.82".
std::string Num(float v) {
  std::string s = std::to_string(v);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

json Point(float x, float y) { return {{"x", Num(x)}, {"y", Num(y)}, {"z", "0"}}; }

/// A 3 x 3 board whose only piece stands on (1, 2) under its door: a tap takes it out.
json OneMoveLevel(int id) {
  return {{"ID", id},
          {"CreameraPoint", Point(0, 1)},
          {"RunTime", 60},
          {"Width", 3},
          {"Height", 3},
          {"MapData", "111111111"},
          {"wallDatas",
           {{{"point", Point(1, -0.82f)}, {"ObjName", "wall-down_3"}, {"WallType", 4}},
            {{"point", Point(1, 2.82f)},
             {"ObjName", "door-up_1"},
             {"WallType", 11},
             {"ColorID", 2},
             {"DoorPoint", json::array({Point(1, 2)})}}}},
          {"shapeDatas", json::array({json{{"point", Point(1, 2)},
                                           {"ColorID", 2},
                                           {"ShapeID", 1},
                                           {"ShapeScale", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}}})}};
}

bool Shows(const json& dump, const std::string& screen, const std::string& path) {
  return dump["ui"].contains(screen) && dump["ui"][screen].contains(path);
}

bool GuideOpen(const json& dump) {
  for (const json& s : dump["screens"])
    if (s == "GameGuideSystem") return true;
  return false;
}

int Pref(const json& dump, const std::string& key) {
  return dump["prefs"].contains(key) ? dump["prefs"][key].get<int>() : 0;
}

TEST(GuideRoad, ANewPlayerSeesGuidesOneToFiveOnceEachAndGetsTwoOfEachBooster) {
  json levels = json::object();
  for (int id = 6; id <= 17; ++id) levels[std::to_string(id)] = OneMoveLevel(id);
  json steps = json::array();
  const auto dump = [&](const std::string& label) { steps.push_back({{"dump", label}}); };
  // The slide (or a booster's strike), the win wait, the result's title.
  const auto winAndContinue = [&](int id, double seconds = 2.5) {
    steps.push_back({{"tap", {1, 2}}});
    steps.push_back({{"seconds", seconds}});
    dump("won " + std::to_string(id));
    steps.push_back({{"button", "btnComplete"}});
    dump("after " + std::to_string(id));
  };
  const auto close = [&](const std::string& label) {
    steps.push_back({{"button", "GameGuidePanel/btnHideClose"}});
    dump(label);
  };
  // 6 -> guide 1 on the way into 7.
  winAndContinue(6);
  close("7 open");
  // 7 -> 8, whose build opens the clock guide; its item page points at the clock, and the
  // player's own tap on it uses one, before the level's first move too.
  winAndContinue(7);
  close("8 item page");
  steps.push_back({{"button", "GameGuidePanel/btnUseItem"}});
  dump("8 pointed");
  steps.push_back({{"button", "btnTime"}});
  dump("8 used");
  for (int id = 8; id <= 11; ++id) winAndContinue(id);
  close("12 item page");
  // The item page arms the hammer and points at the piece; the tap strikes it, and the level
  // is won by the hammer (the strike at 0.8 s, then the win wait and the title).
  steps.push_back({{"button", "GameGuidePanel/btnUseItem"}});
  dump("12 hand");
  winAndContinue(12, 3.5);
  winAndContinue(13);
  winAndContinue(14);  // -> guide 4 on the way into 15
  close("15 open");
  winAndContinue(15);  // 16's build: the hairdryer guide
  close("16 item page");
  steps.push_back({{"button", "GameGuidePanel/btnUseItem"}});
  dump("16 hand");
  winAndContinue(16, 3.5);  // the whole hairdryer pass
  const json scenario = {{"prefs",
                          {{"tap_UserAgreeYingSi", 1}, {"tap_gamelevel", 6}, {"tap_firstgame", 1}, {"tap_levelHP", 5},
                           {"tap_levelGold", 100}}},
                         {"start", "level"},
                         {"levels", levels},
                         {"steps", steps}};
  Dumps d = Play(scenario);
  ASSERT_TRUE(d.count("after 16"));

  const json& won6 = d["after 6"];
  EXPECT_TRUE(GuideOpen(won6)) << "guide 1 before level 7";
  EXPECT_TRUE(Shows(won6, "GameGuideSystem", "Box/uiguide1"));
  EXPECT_EQ(Pref(won6, "tap_guideID"), 1);
  EXPECT_EQ(Pref(won6, "tap_levelGold"), 100) << "the gold of level 6 waits for the guide to close";
  EXPECT_EQ(d["7 open"]["board"]["level"], 7);
  EXPECT_EQ(Pref(d["7 open"], "tap_levelGold"), 140);
  EXPECT_FALSE(GuideOpen(d["7 open"]));

  const json& clock = d["after 7"];
  EXPECT_TRUE(Shows(clock, "GameGuideSystem", "Box/uiguide2"));
  EXPECT_FALSE(Shows(clock, "GameGuideSystem", "Box/uiguide1")) << "only its own page";
  EXPECT_EQ(Pref(clock, "tap_ItemDThreeLock"), 1);
  EXPECT_EQ(Pref(clock, "tap_ItemDThree"), 2);
  EXPECT_TRUE(Shows(d["8 item page"], "GameGuideSystem", "Box/uiguideItem/uiguideTime"));
  EXPECT_FALSE(Shows(d["8 item page"], "GameGuideSystem", "Box/uiguideItem/uiguideHammer"));
  const json& pointed = d["8 pointed"];
  EXPECT_FALSE(GuideOpen(pointed));
  EXPECT_TRUE(Shows(pointed, "GameLevelSystem", "BoosterBar/uClockHint")) << "the hand points at the clock";
  EXPECT_EQ(Pref(pointed, "tap_ItemDThree"), 2) << "the card itself uses no clock";
  EXPECT_EQ(pointed["run"]["GameRunTime"], 60);
  EXPECT_EQ(Pref(d["8 used"], "tap_ItemDThree"), 1) << "the player's tap used one clock";
  EXPECT_EQ(d["8 used"]["run"]["GameRunTime"], 80);
  EXPECT_FALSE(Shows(d["8 used"], "GameLevelSystem", "BoosterBar/uClockHint"));

  for (int id : {8, 9, 10, 12, 13})
    EXPECT_FALSE(GuideOpen(d["after " + std::to_string(id)])) << "no guide on the way into " << id + 1;
  EXPECT_TRUE(Shows(d["after 11"], "GameGuideSystem", "Box/uiguide3"));
  EXPECT_EQ(Pref(d["after 11"], "tap_ItemDOne"), 2);
  EXPECT_EQ(Pref(d["after 11"], "tap_ItemDOneLock"), 1);
  EXPECT_TRUE(Shows(d["after 14"], "GameGuideSystem", "Box/uiguide4"));
  EXPECT_TRUE(Shows(d["after 15"], "GameGuideSystem", "Box/uiguide5"));
  EXPECT_EQ(Pref(d["after 15"], "tap_ItemDTwo"), 2);
  EXPECT_EQ(Pref(d["after 15"], "tap_ItemDTwoLock"), 1);
  EXPECT_TRUE(Shows(d["16 item page"], "GameGuideSystem", "Box/uiguideItem/uiguideHairdrye"));

  // Each booster guide's use button arms its booster and puts the hand over the level's piece;
  // the tap uses the booster, wins the level and pays one of the two.
  for (const auto& [label, armed] : {std::pair{"12 hand", 1}, std::pair{"16 hand", 2}}) {
    const json& hand = d[label];
    EXPECT_EQ(hand["hud"]["useItem"], armed) << label;
    ASSERT_TRUE(hand["board"]["boosterHand"].is_object()) << label;
    EXPECT_EQ(hand["board"]["boosterHand"]["x"], 1.5) << "half a cell right of the piece on (1, 2)";
    EXPECT_EQ(hand["board"]["boosterHand"]["y"], 1.5);
  }
  EXPECT_EQ(Pref(d["12 hand"], "tap_ItemDOne"), 2);
  EXPECT_EQ(d["won 12"]["run"]["gameRunState"], 1) << "the hammer took the last piece";
  EXPECT_TRUE(d["won 12"]["board"]["boosterHand"].is_null()) << "gone with the tap";
  EXPECT_EQ(Pref(d["after 12"], "tap_ItemDOne"), 1);
  EXPECT_EQ(Pref(d["16 hand"], "tap_ItemDTwo"), 2);
  EXPECT_EQ(d["won 16"]["run"]["gameRunState"], 1) << "the hairdryer blew the last piece off";
  EXPECT_EQ(Pref(d["won 16"], "tap_ItemDTwo"), 1);

  const json& end = d["after 16"];
  EXPECT_EQ(end["board"]["level"], 17);
  EXPECT_FALSE(GuideOpen(end));
  EXPECT_EQ(Pref(end, "tap_guideID"), 5);
  EXPECT_EQ(Pref(end, "tap_levelGold"), 100 + 11 * 40);
  EXPECT_EQ(Pref(end, "tap_ItemDThree"), 1);
  EXPECT_EQ(Pref(end, "tap_ItemDOne"), 1);
  EXPECT_EQ(Pref(end, "tap_ItemDTwo"), 1);
}

TEST(GuideRoad, AGuideSeenOnceNeverOpensAgainAndLevelsWithoutOneOpenNone) {
  // Guide progress 3 already: winning 6 goes straight to 7, 8 opens nothing; a loss and a
  // rebuild of 8 for a player at progress 2 opens nothing either.
  json levels = {{"6", OneMoveLevel(6)}, {"7", OneMoveLevel(7)}, {"8", OneMoveLevel(8)}};
  const json steps = {{{"tap", {1, 2}}}, {{"seconds", 2.5}}, {{"button", "btnComplete"}}, {{"dump", "7"}},
                      {{"tap", {1, 2}}}, {{"seconds", 2.5}}, {{"button", "btnComplete"}}, {{"dump", "8"}}};
  const json scenario = {{"prefs",
                          {{"tap_UserAgreeYingSi", 1}, {"tap_gamelevel", 6}, {"tap_firstgame", 1}, {"tap_levelHP", 5},
                           {"tap_guideID", 3}}},
                         {"start", "level"},
                         {"levels", levels},
                         {"steps", steps}};
  Dumps d = Play(scenario);
  EXPECT_EQ(d["7"]["board"]["level"], 7);
  EXPECT_FALSE(GuideOpen(d["7"]));
  EXPECT_EQ(d["8"]["board"]["level"], 8);
  EXPECT_FALSE(GuideOpen(d["8"]));
  EXPECT_EQ(Pref(d["8"], "tap_guideID"), 3);
  EXPECT_EQ(Pref(d["8"], "tap_ItemDThree"), 0);
}

TEST(GuideRoad, TheDragHintSweepsUntilTheFirstTouchOfAShapeAndIsGoneAfter) {
  json level = OneMoveLevel(3);
  level["shapeDatas"][0]["point"] = Point(0, 0);  // away from its door: a drag, not a tap
  level["bGuide"] = 1;
  level["startPoint"] = Point(0, 0);
  level["endPoint"] = Point(2, 0);
  json steps = json::array();
  // Sample the hand through one sweep and pause, then touch the piece.
  for (int i = 0; i < 20; ++i) {
    steps.push_back({{"frames", 6}});
    steps.push_back({{"dump", "t" + std::to_string(i)}});
  }
  steps.push_back({{"press", {0, 0}}});
  steps.push_back({{"frames", 2}});
  steps.push_back({{"release", true}});
  steps.push_back({{"frames", 30}});
  steps.push_back({{"dump", "after touch"}});
  const json scenario = {{"prefs", {{"tap_UserAgreeYingSi", 1}, {"tap_gamelevel", 3}, {"tap_firstgame", 1}, {"tap_levelHP", 5}}},
                         {"start", "level"},
                         {"levels", {{"3", level}}},
                         {"steps", steps}};
  Dumps d = Play(scenario);
  std::vector<double> xs;
  for (int i = 0; i < 20; ++i) {
    const json& hint = d["t" + std::to_string(i)]["board"]["hint"];
    ASSERT_TRUE(hint.is_object()) << "the dump shows the hint";
    ASSERT_TRUE(hint["active"].get<bool>());
    xs.push_back(hint["x"].get<double>());
  }
  // From 0.8 toward 2.8 in 0.45 s, back to 0.8, a 0.5 s pause, again.
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 2.0);
  EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), 0.8, 0.05);
  int risesAfterReturn = 0;
  for (std::size_t i = 1; i < xs.size(); ++i)
    if (xs[i - 1] < 0.81 && xs[i] > 0.81) ++risesAfterReturn;
  EXPECT_GE(risesAfterReturn, 2) << "it sweeps again after the pause";
  EXPECT_FALSE(d["after touch"]["board"]["hint"]["active"].get<bool>()) << "gone at the first touch";
}

}  // namespace
}  // namespace sg::testing
