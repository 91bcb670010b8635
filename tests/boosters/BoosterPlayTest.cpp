// The hammer and the hairdryer played by the real binary on scenario files: armed on the level
// screen's booster bar, used by a tap on a piece, paid for by their stored counts. Each test
// builds its small board, plays the taps and reads the board back from the dumps.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "playthrough/LevelJson.h"
#include "support/ScenarioBinary.h"

namespace sg::testing {
namespace {

using nlohmann::json;
using play::LevelJson;
using Dumps = ScenarioBinary::Dumps;

constexpr int kSingle = 1;
constexpr int kWide = 4;  // 2 x 1
constexpr int kCover1x1 = 24;
constexpr int kGrey = 11;
/// Covers of a colour: the hammer leaves grey pieces alone, covers included.
constexpr int kCoverColour = 10;
constexpr int kHammers = 9;
constexpr int kDryers = 5;
/// The strike lands 0.8 s after the tap; a removal's cover step 0.06 s after that.
constexpr double kHammerSeconds = 1.0;
/// The hairdryer blows at 0.8 s and ends its pass 2 s later.
constexpr double kDryerSeconds = 3.0;

class Boosters : public ::testing::Test {
 protected:
  /// Plays `steps` on `level` as level 1, both boosters unlocked with plenty of each; `extra`
  /// adds scenario keys, and prefs to those below.
  Dumps Play(const LevelJson& level, const json& steps, const json& extra = json::object(), int seed = 7) const {
    json scenario = {{"prefs",
                      {{"tap_UserAgreeYingSi", 1}, {"tap_gamelevel", 1}, {"tap_firstgame", 1}, {"tap_levelHP", 5},
                       {"tap_guideID", 17}, {"tap_ItemDOneLock", 1}, {"tap_ItemDOne", kHammers},
                       {"tap_ItemDTwoLock", 1}, {"tap_ItemDTwo", kDryers}}},
                     {"seed", seed},
                     {"start", "level"},
                     {"levels", {{"1", json::parse(level.Text())}}},
                     {"steps", steps}};
    for (const auto& [key, value] : extra.items()) {
      if (key == "prefs")
        scenario["prefs"].update(value);
      else
        scenario[key] = value;
    }
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return ScenarioBinary("boosters_" + name + "_" + std::to_string(seed)).Play(scenario);
  }
};

/// A piece record as a glued group's member list holds it.
nlohmann::ordered_json Record(int shapeId, int colour, int x, int y) {
  return {{"point", {{"x", std::to_string(x)}, {"y", std::to_string(y)}, {"z", "0"}}},
          {"ColorID", colour},
          {"ShapeID", shapeId},
          {"ShapeScale", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}};
}

/// Steps: arm the hammer, tap (x, y), let the strike land, dump.
void Hammer(json& steps, int x, int y, const std::string& label) {
  steps.push_back({{"button", "btnHammer"}});
  steps.push_back({{"tap", {x, y}}});
  steps.push_back({{"seconds", kHammerSeconds}});
  steps.push_back({{"dump", label}});
}

/// Steps: arm the hairdryer, tap (x, y), let the whole pass run, dump.
void Dryer(json& steps, int x, int y, const std::string& label) {
  steps.push_back({{"button", "btnHairdrye"}});
  steps.push_back({{"tap", {x, y}}});
  steps.push_back({{"seconds", kDryerSeconds}});
  steps.push_back({{"dump", label}});
}

/// The piece (`cover` false) or the cover of the dump's board list, glued members included,
/// that stands on (x, y); null when there is none.
json At(const json& dump, int x, int y, bool cover = false) {
  const auto on = [&](const json& s) {
    if ((s["ShapeID"].get<int>() >= kCover1x1) != cover) return false;
    for (const json& c : s["cells"])
      if (c[0] == x && c[1] == y) return true;
    return false;
  };
  for (const json& s : dump["board"]["shapes"]) {
    if (on(s)) return s;
    for (const json& m : s["members"])
      if (on(m)) return m;
  }
  return nullptr;
}

json CoverAt(const json& dump, int x, int y) { return At(dump, x, y, true); }

int Pref(const json& dump, const std::string& key) { return dump["prefs"].value(key, -1); }

/// "side along" for every door that carries a lock.
std::set<std::string> LockedDoors(const json& dump) {
  std::set<std::string> out;
  for (const json& d : dump["board"]["doors"])
    if (d["bLock"].get<bool>()) out.insert(std::to_string(d["side"].get<int>()) + " " + d["cells"][0].dump());
  return out;
}

json DoorOn(const json& dump, int side) {
  for (const json& d : dump["board"]["doors"])
    if (d["side"] == side) return d;
  return nullptr;
}

TEST_F(Boosters, TheHammerTakesOneHazardStepInItsOrderOfPriorityAndThenThePiece) {
  // Ice 2 and a lock on (0, 0); a bomb and two ropes on (2, 0); nothing acts on them but the
  // hammer, which the player pays one at a time.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Piece(kSingle, 1, {0, 0}, {{"Freeze", 2}, {"Lock", 1}});
  level.Piece(kSingle, 2, {2, 0}, {{"Boom", 60}, {"eRope", {4, 5}}});
  level.Piece(kSingle, 3, {3, 2});  // keeps the level from being won
  json steps = json::array();
  for (int i = 1; i <= 4; ++i) Hammer(steps, 0, 0, "a" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) Hammer(steps, 2, 0, "b" + std::to_string(i));
  Dumps d = Play(level, steps);

  struct Expect {
    const char* label;
    int x;
    bool there;
    int ice, lock, bomb, ropes;
  };
  const Expect table[] = {
      {"a1", 0, true, 1, 1, 0, 0},  {"a2", 0, true, 0, 1, 0, 0}, {"a3", 0, true, 0, 0, 0, 0},
      {"a4", 0, false, 0, 0, 0, 0}, {"b1", 2, true, 0, 0, 0, 2}, {"b2", 2, true, 0, 0, 0, 1},
      {"b3", 2, true, 0, 0, 0, 0},
  };
  int paid = 0;
  for (const Expect& e : table) {
    SCOPED_TRACE(e.label);
    ++paid;
    EXPECT_EQ(Pref(d[e.label], "tap_ItemDOne"), kHammers - paid);
    EXPECT_EQ(d[e.label]["hud"]["useItem"], 0) << "disarmed after each use";
    const json s = At(d[e.label], e.x, 0);
    ASSERT_EQ(!s.is_null(), e.there);
    if (s.is_null()) continue;
    EXPECT_EQ(s["bFreeze"], e.ice);
    EXPECT_EQ(s["bLock"], e.lock);
    EXPECT_EQ(s["bRope"], e.ropes);
    if (e.x == 2) EXPECT_EQ(s["bBoom"], e.bomb);
    if (e.x == 2) EXPECT_FALSE(s["icons"].contains("bomb")) << "the bomb is gone with the first strike";
  }
  EXPECT_EQ(d["b1"]["board"]["shapes"].size(), 2u) << "the bombed piece still stands after its bomb went";
}

TEST_F(Boosters, TheHammerCutsARopeOfAColourDrawnAtRandomFromThoseLeft) {
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Piece(kSingle, 2, {0, 0}, {{"eRope", {4, 5, 6}}});
  level.Piece(kSingle, 3, {3, 2});
  json steps = json::array();
  Hammer(steps, 0, 0, "one cut");
  std::set<json> left;
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    Dumps d = Play(level, steps, json::object(), seed);
    const json s = At(d["one cut"], 0, 0);
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["bRope"], 2);
    const json ropes = s["icons"]["ropes"];
    ASSERT_EQ(ropes.size(), 2u) << "two ropes still drawn";
    for (const json& colour : ropes) EXPECT_TRUE(colour == 4 || colour == 5 || colour == 6);
    left.insert(ropes);
  }
  EXPECT_GE(left.size(), 2u) << "the colour cut is not always the same";
}

TEST_F(Boosters, ABombTheHammerRemovedNeverComesBackWithARevive) {
  // The bomb on (0, 0) is struck off; the one on (3, 0) runs out and its revive re-arms bombs.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 3);
  level.Piece(kSingle, 1, {0, 0}, {{"Boom", 40}});
  level.Piece(kSingle, 2, {3, 0}, {{"Boom", 4}});
  level.Piece(kSingle, 3, {1, 2});
  json steps = json::array();
  Hammer(steps, 0, 0, "struck");
  steps.push_back({{"seconds", 4.5}});
  steps.push_back({{"dump", "offer"}});
  steps.push_back({{"button", "GameRevivePanel/btnAdsRevive"}});
  steps.push_back({{"seconds", 2}});
  steps.push_back({{"dump", "revived"}});
  Dumps d = Play(level, steps, {{"ads", "test"}});
  const json struck = At(d["struck"], 0, 0);
  ASSERT_FALSE(struck.is_null());
  EXPECT_EQ(struck["bBoom"], 0);
  EXPECT_NE(std::find(d["offer"]["screens"].begin(), d["offer"]["screens"].end(), "GameReviveSystem"),
            d["offer"]["screens"].end());
  const json after = At(d["revived"], 0, 0);
  ASSERT_FALSE(after.is_null());
  EXPECT_EQ(after["bBoom"], 0) << "a revive restarts only the bombs still on the board";
  EXPECT_FALSE(after["icons"].contains("bomb"));
  EXPECT_GT(At(d["revived"], 3, 0)["bBoom"].get<int>(), 0);
}

/// A 5 x 4 board for the removal's board-wide steps: a right-hand door lock on the top door at
/// x 0 with plain doors at x 2 and on the right side, a mechanical door at the bottom, an iced
/// piece (0, 2), a locked piece (1, 2), a piece tied with a rope of colour 5 (2, 2) and a
/// cover of count 4 over a piece on (4, 0). The pieces the boosters remove stand in row 1.
LevelJson RemovalBoard() {
  LevelJson level(5, 4);
  level.Door(LevelJson::Up, {{0, 3}}, 9, LevelJson::DoorKind::Plain, {{"bLock", 1}});
  level.Door(LevelJson::Up, {{2, 3}}, 9);
  level.Door(LevelJson::Right, {{4, 2}}, 9);
  level.Door(LevelJson::Down, {{2, 0}}, 9, LevelJson::DoorKind::Mechanical, {{"bOpen", 1}});
  level.Piece(kSingle, 6, {0, 2}, {{"Freeze", 6}});
  level.Piece(kSingle, 6, {1, 2}, {{"Lock", 3}});
  level.Piece(kSingle, 6, {2, 2}, {{"eRope", {5}}});
  level.Piece(kSingle, 6, {4, 0});
  level.Piece(kCover1x1, kCoverColour, {4, 0}, {{"CoverCount", 4}});
  return level;
}

TEST_F(Boosters, AHammeredPieceGoesWithEveryBoardWideStepOfARemovalAtOnce) {
  // A plain piece, then a key, then scissors of colour 5: each removal moves the door lock one
  // door on without a slide, switches the mechanical door, melts the ice and lowers the cover;
  // the key melts a second step and opens a lock, the scissors melt a second step and cut.
  LevelJson level = RemovalBoard();
  level.Piece(kSingle, 1, {0, 1});
  level.Piece(kSingle, 1, {1, 1}, {{"Key", 1}});
  level.Piece(kSingle, 1, {2, 1}, {{"Scissors", 5}});
  json steps = {{{"dump", "start"}}};
  Hammer(steps, 0, 1, "plain");
  Hammer(steps, 1, 1, "key");
  Hammer(steps, 2, 1, "scissors");
  Dumps d = Play(level, steps);

  // The right-hand lock goes round the doors that take a lock: top x 0, top x 2, right y 2.
  struct Expect {
    const char* label;
    int ice, lock, rope, cover;
    const char* lockOn;
  };
  const Expect table[] = {{"start", 6, 3, 1, 4, "1 [0,3]"},
                          {"plain", 5, 3, 1, 3, "1 [2,3]"},
                          {"key", 3, 2, 1, 2, "4 [4,2]"},
                          {"scissors", 1, 2, 0, 1, "1 [0,3]"}};
  bool open = DoorOn(d["start"], 2)["bOpenDoor"].get<bool>();
  for (const Expect& e : table) {
    SCOPED_TRACE(e.label);
    const json& dump = d[e.label];
    EXPECT_EQ(At(dump, 0, 2)["bFreeze"], e.ice);
    EXPECT_EQ(At(dump, 1, 2)["bLock"], e.lock);
    EXPECT_EQ(At(dump, 2, 2)["bRope"], e.rope);
    const json cover = CoverAt(dump, 4, 0);
    ASSERT_FALSE(cover.is_null());
    EXPECT_EQ(cover["mCoverCount"], e.cover);
    EXPECT_EQ(LockedDoors(dump), std::set<std::string>{e.lockOn}) << "one door lock, already on its new door";
    if (std::string(e.label) != "start") {
      const bool now = DoorOn(dump, 2)["bOpenDoor"].get<bool>();
      EXPECT_NE(now, open) << "the mechanical door switched once";
      open = now;
    }
  }
  EXPECT_TRUE(At(d["scissors"], 0, 1).is_null() && At(d["scissors"], 1, 1).is_null() && At(d["scissors"], 2, 1).is_null());
}

TEST_F(Boosters, TheHammerOnACoverCountsItDownAndRevealsWhatLayUnder) {
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Piece(kSingle, 2, {0, 0}, {{"Freeze", 1}});
  level.Piece(kCover1x1, kCoverColour, {0, 0}, {{"CoverCount", 2}});
  level.Piece(kSingle, 3, {3, 2});
  json steps = json::array();
  Hammer(steps, 0, 0, "one");
  Hammer(steps, 0, 0, "two");
  Dumps d = Play(level, steps);
  bool sawCover = false;
  for (const json& s : d["one"]["board"]["shapes"]) {
    if (s["ShapeID"] == kCover1x1) {
      sawCover = true;
      EXPECT_EQ(s["mCoverCount"], 1);
    } else if (s["ColorID"] == 2) {
      EXPECT_TRUE(s["covered"].get<bool>());
      EXPECT_EQ(s["bFreeze"], 1) << "the strike went to the cover, not to the ice under it";
    }
  }
  EXPECT_TRUE(sawCover);
  const json revealed = At(d["two"], 0, 0);
  ASSERT_FALSE(revealed.is_null());
  EXPECT_TRUE(CoverAt(d["two"], 0, 0).is_null()) << "the cover is gone";
  EXPECT_FALSE(revealed["covered"].get<bool>());
  EXPECT_EQ(Pref(d["two"], "tap_ItemDOne"), kHammers - 2);
}

TEST_F(Boosters, ACarrierStruckOrBlownOffLeavesItsChildOnItsCellReadyToPlay) {
  const nlohmann::ordered_json child = Record(kSingle, 4, 0, 0);
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Piece(kSingle, 2, {0, 0}, {{"Embedded", 1}, {"Children", {child}}});
  level.Piece(kSingle, 2, {2, 0}, {{"Embedded", 1}, {"Children", {child}}});
  level.Piece(kSingle, 3, {3, 2});
  json steps = json::array();
  Hammer(steps, 0, 0, "struck");
  Dryer(steps, 2, 0, "blown");  // the first carrier's child is colour 4: it stays
  Dumps d = Play(level, steps);
  for (const char* label : {"struck", "blown"}) {
    SCOPED_TRACE(label);
    const json left = At(d[label], 0, 0);
    ASSERT_FALSE(left.is_null());
    EXPECT_EQ(left["ColorID"], 4) << "the child, not its carrier";
    EXPECT_TRUE(left["bMoveShape"].get<bool>());
    EXPECT_EQ(left["bEmbedded"], 0);
  }
  const json second = At(d["blown"], 2, 0);
  ASSERT_FALSE(second.is_null());
  EXPECT_EQ(second["ColorID"], 4);
}

TEST_F(Boosters, TheHammerArmedHitsTheGluedMemberItselfAndTheGroupRegroups) {
  // A grey-free group: main (0, 0) colour 1, members (1, 0) colour 2 and (2, 0) colour 3.
  // The middle member is struck: the two ends are no longer joined.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Glued({kSingle, 1, {0, 0}}, {{kSingle, 2, {1, 0}}, {kSingle, 3, {2, 0}}});
  json steps = json::array();
  Hammer(steps, 1, 0, "struck");
  Dumps d = Play(level, steps);
  const json& shapes = d["struck"]["board"]["shapes"];
  ASSERT_EQ(shapes.size(), 2u) << shapes.dump();
  EXPECT_TRUE(At(d["struck"], 1, 0).is_null());
  for (const json& s : shapes) EXPECT_TRUE(s["members"].empty()) << "two single pieces";
  EXPECT_EQ(At(d["struck"], 0, 0)["ColorID"], 1);
  EXPECT_EQ(At(d["struck"], 2, 0)["ColorID"], 3);
}

TEST_F(Boosters, TheHairdryerBlowsOffItsColourTakesAStepOffTheHazardedAndLeavesTheRest) {
  // Colour 2: a plain piece (0, 0), an iced one (1, 0), a locked one (2, 0) and a covered one
  // (3, 0); colour 3 on (0, 2); a grey block on (3, 2).
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 3);
  level.Piece(kSingle, 2, {0, 0});
  level.Piece(kSingle, 2, {1, 0}, {{"Freeze", 2}});
  level.Piece(kSingle, 2, {2, 0}, {{"Lock", 2}});
  level.Piece(kSingle, 2, {3, 0});
  level.Piece(kCover1x1, kCoverColour, {3, 0}, {{"CoverCount", 5}});
  level.Piece(kSingle, 3, {0, 2});
  level.Piece(kSingle, kGrey, {3, 2});
  json steps = json::array();
  steps.push_back({{"button", "btnHairdrye"}});
  steps.push_back({{"tap", {0, 0}}});
  steps.push_back({{"seconds", 0.5}});
  steps.push_back({{"dump", "blowing"}});
  steps.push_back({{"seconds", kDryerSeconds - 0.5}});
  steps.push_back({{"dump", "done"}});
  Dumps d = Play(level, steps);

  const json& blowing = d["blowing"];
  EXPECT_TRUE(blowing["board"]["hairdryerShown"].get<bool>());
  EXPECT_EQ(Pref(blowing, "tap_ItemDTwo"), kDryers) << "paid when the pass ends";
  EXPECT_EQ(blowing["hud"]["useItem"], 2);

  const json& done = d["done"];
  EXPECT_TRUE(At(done, 0, 0).is_null()) << "blown off";
  EXPECT_EQ(At(done, 1, 0)["bFreeze"], 0) << "one ice step from the hairdryer, one when the blown piece landed";
  EXPECT_EQ(At(done, 2, 0)["bLock"], 1);
  const json cover = CoverAt(done, 3, 0);
  ASSERT_FALSE(cover.is_null());
  EXPECT_TRUE(At(done, 3, 0)["covered"].get<bool>()) << "the covered piece is untouched";
  EXPECT_EQ(cover["mCoverCount"], 4) << "the cover pays one layer per piece blown off";
  EXPECT_FALSE(At(done, 0, 2).is_null());
  EXPECT_FALSE(At(done, 3, 2).is_null());
  EXPECT_FALSE(done["board"]["hairdryerShown"].get<bool>());
  EXPECT_EQ(Pref(done, "tap_ItemDTwo"), kDryers - 1);
  EXPECT_EQ(done["hud"]["useItem"], 0);
  EXPECT_EQ(done["run"]["gameRunState"], 0);
}

TEST_F(Boosters, AfterAHairdryerPassTheLocksMoveOneStepPerRemovalAndAnOddCountSwitchesTheMechanicalDoors) {
  struct Case {
    const char* name;
    int blown;
  };
  for (const Case c : {Case{"one blown off", 1}, Case{"two blown off", 2}}) {
    SCOPED_TRACE(c.name);
    LevelJson level = RemovalBoard();
    for (int i = 0; i < c.blown; ++i) level.Piece(kSingle, 1, {i, 1});
    json steps = {{{"dump", "start"}}};
    Dryer(steps, 0, 1, "done");
    Dumps d = Play(level, steps, json::object(), 7 + c.blown);  // a run of its own per case
    const bool switched =
        DoorOn(d["start"], 2)["bOpenDoor"].get<bool>() != DoorOn(d["done"], 2)["bOpenDoor"].get<bool>();
    EXPECT_EQ(switched, c.blown % 2 == 1);
    EXPECT_EQ(CoverAt(d["done"], 4, 0)["mCoverCount"], 4 - c.blown);
    // The lock goes round the doors 0 -> 2 on the top, then the right side's door.
    const std::set<std::string> locks = LockedDoors(d["done"]);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(*locks.begin(), c.blown == 1 ? "1 [2,3]" : "4 [4,2]");
  }
}

TEST_F(Boosters, TheHairdryerTakesAGluedGroupsMembersOfItsColourWhateverTheirHazards) {
  // Main (0, 0) colour 1; members (1, 0) colour 2 with a lock, (0, 1) colour 3, (2, 0) colour 2.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  nlohmann::ordered_json locked = Record(kSingle, 2, 1, 0);
  locked["Lock"] = 2;
  nlohmann::ordered_json group = {
      {"Embedded", 2}, {"Children", {locked, Record(kSingle, 3, 0, 1), Record(kSingle, 2, 2, 0)}}};
  level.Piece(kSingle, 1, {0, 0}, group);
  level.Piece(kSingle, 2, {3, 2});
  json steps = json::array();
  Dryer(steps, 3, 2, "done");
  Dumps d = Play(level, steps);
  const json& shapes = d["done"]["board"]["shapes"];
  ASSERT_EQ(shapes.size(), 1u) << shapes.dump();
  const json& main = shapes[0];
  EXPECT_EQ(main["ColorID"], 1);
  ASSERT_EQ(main["members"].size(), 1u) << "the colour-3 member is still glued to the main";
  EXPECT_EQ(main["members"][0]["ColorID"], 3);
  EXPECT_TRUE(At(d["done"], 1, 0).is_null() && At(d["done"], 2, 0).is_null());
}

// A glued member that carries both a key and scissors, blown off by the hairdryer, opens a
// lock and cuts the ropes of its colour, as the hammer and a plain piece blown off do.
TEST_F(Boosters, AGluedMemberBlownOffWithAKeyAndScissorsAppliesBoth) {
  LevelJson level(5, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  nlohmann::ordered_json carrier = Record(kSingle, 2, 1, 0);
  carrier["Key"] = 1;
  carrier["Scissors"] = 4;
  level.Piece(kSingle, 1, {0, 0}, {{"Embedded", 2}, {"Children", {carrier}}});
  level.Piece(kSingle, 2, {2, 2});
  level.Piece(kSingle, 5, {4, 0}, {{"Lock", 1}});
  level.Piece(kSingle, 6, {4, 2}, {{"eRope", {4}}});
  json steps = json::array();
  Dryer(steps, 2, 2, "done");
  Dumps d = Play(level, steps);
  const json& done = d["done"];
  EXPECT_TRUE(At(done, 1, 0).is_null()) << "the member is blown off";
  ASSERT_FALSE(At(done, 4, 0).is_null());
  EXPECT_EQ(At(done, 4, 0)["bLock"], 0) << "its key opened the lock";
  ASSERT_FALSE(At(done, 4, 2).is_null());
  EXPECT_EQ(At(done, 4, 2)["bRope"], 0) << "its scissors cut the rope";
}

TEST_F(Boosters, ALevelWhoseLastPiecesTheHairdryerBlowsOffAGroupIsWon) {
  // Only a grey main with two colour-2 members is left: blowing the members off wins.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Glued({kSingle, kGrey, {1, 1}}, {{kSingle, 2, {0, 1}}, {kSingle, 2, {2, 1}}});
  json steps = json::array();
  steps.push_back({{"button", "btnHairdrye"}});
  steps.push_back({{"tap", {0, 1}}});
  steps.push_back({{"seconds", 1.2}});
  steps.push_back({{"dump", "blown"}});
  steps.push_back({{"seconds", 3}});
  steps.push_back({{"dump", "result"}});
  Dumps d = Play(level, steps);
  EXPECT_EQ(d["blown"]["run"]["gameRunState"], 1);
  EXPECT_TRUE(d["blown"]["board"]["chackWin"].get<bool>());
  const json& screens = d["result"]["screens"];
  EXPECT_NE(std::find(screens.begin(), screens.end(), "GameOverSystem"), screens.end());
  EXPECT_EQ(Pref(d["result"], "tap_ItemDTwo"), kDryers - 1);
}

TEST_F(Boosters, PressesTheArmedBoosterRefusesKeepItArmedAndUnpaid) {
  // The hairdryer on a cover or a grey block, and either booster during a hairdryer pass.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{3, 2}}, 3);
  level.Piece(kSingle, 2, {0, 0});
  level.Piece(kCover1x1, kCoverColour, {0, 0}, {{"CoverCount", 3}});
  level.Piece(kSingle, kGrey, {2, 0});
  level.Piece(kWide, 3, {2, 2});
  level.Piece(kSingle, 1, {0, 2});
  json steps = {{{"button", "btnHairdrye"}}, {{"tap", {0, 0}}}, {{"tap", {2, 0}}}, {{"seconds", 1}}, {{"dump", "refused"}},
                {{"tap", {2, 2}}},           {{"seconds", 0.3}}, {{"tap", {0, 2}}}, {{"seconds", 2.8}}, {{"dump", "one pass"}}};
  Dumps d = Play(level, steps);
  const json& refused = d["refused"];
  EXPECT_EQ(refused["hud"]["useItem"], 2);
  EXPECT_FALSE(refused["board"]["hairdryerShown"].get<bool>());
  EXPECT_EQ(Pref(refused, "tap_ItemDTwo"), kDryers);
  EXPECT_EQ(CoverAt(refused, 0, 0)["mCoverCount"], 3);
  const json& pass = d["one pass"];
  EXPECT_TRUE(At(pass, 2, 2).is_null()) << "the wide colour-3 piece went";
  EXPECT_FALSE(At(pass, 0, 2).is_null()) << "the tap during the pass did nothing";
  EXPECT_EQ(Pref(pass, "tap_ItemDTwo"), kDryers - 1);
}

TEST_F(Boosters, ABoardClosedDuringAHairdryerPassStillPaysForIt) {
  // The pass wins the level at once; the player goes home from the result before the pass
  // would have ended.
  LevelJson level(3, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 3);
  level.Piece(kSingle, 2, {0, 0});
  json steps = {{{"button", "btnHairdrye"}}, {{"tap", {0, 0}}},   {{"seconds", 2.0}},
                {{"dump", "won"}},           {{"button", "GameOverPanel/btnBackMain"}}, {{"dump", "home"}}};
  Dumps d = Play(level, steps);
  EXPECT_EQ(d["won"]["run"]["gameRunState"], 1);
  EXPECT_EQ(Pref(d["won"], "tap_ItemDTwo"), kDryers);
  EXPECT_TRUE(d["home"]["board"].is_null());
  EXPECT_EQ(Pref(d["home"], "tap_ItemDTwo"), kDryers - 1);
}

}  // namespace
}  // namespace sg::testing
