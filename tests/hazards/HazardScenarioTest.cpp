// Hazards played by the real binary on the scenario files in scenarios/: whole levels won through
// locks, keys, ice and a travelling door lock, the bomb countdown with the pause and the three
// ways out of the bomb revive, and a level refused for a count out of range.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScenarioBinary.h"

namespace sg::testing {
namespace {

using nlohmann::json;

const std::filesystem::path kScenarios = std::filesystem::path(SLIDEGATE_TESTS_DIR) / "hazards" / "scenarios";

// Each test plays a scenario through binary_ and gets back named dumps such as d["key gone"]. The
// checks read those JSON dumps, so a renamed dump in a scenario file must be renamed in its test
// as well.
class HazardScenarios : public ::testing::Test {
 protected:
  // Kept apart from PlayFile so that a test can change the JSON before it is played, as the
  // refused level test does.
  static json Load(const std::string& name) { return ScenarioBinary::Load(kScenarios / (name + ".json")); }
  ScenarioBinary::Dumps PlayFile(const std::string& name) const { return binary_.Play(Load(name)); }

  ScenarioBinary binary_{"hazards"};
};

/// The board's shape of `colour`, or null when none is left.
json Piece(const json& dump, int colour) {
  // Returns a copy of the first match, so a scenario needs distinct colours for the pieces it
  // checks.
  for (const json& s : dump["board"]["shapes"])
    if (s["ColorID"] == colour) return s;
  // Becomes JSON null. The result is a non-const temporary, so Piece(...)["cells"] on a missing
  // piece reads as null and fails the comparison instead of throwing.
  return nullptr;
}

/// What the bomb of the piece of `colour` shows: its seconds, true for the bare bomb, or null.
json Bomb(const json& dump, int colour) {
  const json piece = Piece(dump, colour);
  // The order matters. The piece is const here, and a const null throws when indexed by key, so
  // the null test must come before the icons are read.
  if (piece.is_null() || !piece["icons"].contains("bomb")) return nullptr;
  // The seconds are text, so callers compare with "12" and not 12. The bBoom field of the same
  // piece is a number.
  return piece["icons"]["bomb"];
}

/// The doors showing a lock, as "side x,y" of their first cell.
std::vector<std::string> LockedDoors(const json& dump) {
  std::vector<std::string> out;
  for (const json& d : dump["board"]["doors"]) {
    // Both the door's state and its picture must say locked. A door where the two disagree is left
    // out, which makes the expected list fail.
    if (!d["bLock"].get<bool>() || !d["lockShown"].get<bool>()) continue;
    // Side 1 with first cell [1, 3] gives "1 1,3". Callers compare the whole list, so a second
    // locked door fails the test too.
    out.push_back(std::to_string(d["side"].get<int>()) + " " + std::to_string(d["cells"][0][0].get<int>()) + "," +
                  std::to_string(d["cells"][0][1].get<int>()));
  }
  return out;
}

// The run state and the board's own flag must agree. In these tests the state is 1 after a win, 2
// after a declined revive and 0 while play goes on.
bool Won(const json& dump) { return dump["run"]["gameRunState"] == 1 && dump["board"]["chackWin"] == true; }

// Piece 2 holds the key, piece 1 the lock, and piece 3 is in ice. The ice reads 2 at first, 1 once
// piece 2 has left and 0 once piece 1 has left, so the pieces can go out in just the order 2, 1,
// 3.
TEST_F(HazardScenarios, TheKeyMustLeaveBeforeTheLockedPieceAndIceMeltsOnTheWay) {
  auto d = PlayFile("key_before_lock_win");
  const json& tried = d["locked piece tried"];
  EXPECT_EQ(Piece(tried, 1)["cells"], json::parse("[[1, 0]]")) << "the locked piece does not move";
  EXPECT_EQ(Piece(tried, 1)["icons"]["lock"], "1");
  EXPECT_EQ(Piece(d["iced piece tried"], 3)["cells"], json::parse("[[3, 1]]"));
  EXPECT_EQ(Piece(d["iced piece tried"], 3)["icons"]["ice"], "2");

  const json& keyGone = d["key gone"];
  EXPECT_TRUE(Piece(keyGone, 2).is_null());
  EXPECT_EQ(Piece(keyGone, 1)["bMoveShape"], true);
  EXPECT_FALSE(Piece(keyGone, 1)["icons"].contains("lock"));
  EXPECT_EQ(Piece(keyGone, 3)["icons"]["ice"], "1");

  EXPECT_TRUE(Piece(d["lock opened"], 1).is_null()) << "the piece left once its lock was open";
  EXPECT_EQ(Piece(d["lock opened"], 3)["bFreeze"], 0);
  EXPECT_TRUE(Won(d["last out"]));
  EXPECT_EQ(d["result"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
}

// The lock goes clockwise: side 1 is the top, 4 the right, 2 the bottom and 3 the left, with y
// growing upwards. Piece 1 waits at the top until the lock moves on, and piece 3 then has to wait
// at the bottom.
TEST_F(HazardScenarios, ALockTravelsRoundTheBoardAndThePieceAtItsDoorWaits) {
  auto d = PlayFile("lock_travel_win");
  EXPECT_EQ(LockedDoors(d["top locked"]), std::vector<std::string>{"1 1,3"});
  EXPECT_EQ(Piece(d["top locked"], 1)["cells"], json::parse("[[1, 3]]")) << "stopped under its locked door";
  EXPECT_EQ(LockedDoors(d["lock on the right"]), std::vector<std::string>{"4 3,1"});
  EXPECT_EQ(LockedDoors(d["lock on the bottom"]), std::vector<std::string>{"2 2,0"});
  EXPECT_TRUE(Piece(d["lock on the bottom"], 1).is_null()) << "the top door opened when the lock left it";
  EXPECT_EQ(Piece(d["bottom piece waits"], 3)["cells"], json::parse("[[2, 0]]")) << "its door is locked now";
  EXPECT_EQ(LockedDoors(d["lock on the left"]), std::vector<std::string>{"3 0,1"});
  EXPECT_TRUE(Won(d["last out"]));
  EXPECT_EQ(d["result"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
}

TEST_F(HazardScenarios, BombsCountFromTheFirstTouchHoldWhilePausedAndTheGoldReviveRearmsOnlyTheOneThatWentOff) {
  auto d = PlayFile("bomb_pause_gold_revive");
  EXPECT_EQ(Bomb(d["armed"], 1), "12") << "armed, not counting before the first touch";
  EXPECT_EQ(Bomb(d["first touch"], 1), "12");
  EXPECT_EQ(Bomb(d["one second"], 1), "11");
  EXPECT_EQ(Bomb(d["two seconds"], 1), "10");
  EXPECT_EQ(Bomb(d["two seconds"], 3), "28");
  EXPECT_EQ(Bomb(d["paused"], 1), "10") << "no second counts while the pause screen shows";
  EXPECT_EQ(Bomb(d["paused"], 3), "28");
  EXPECT_EQ(Bomb(d["resumed"], 1), "9");

  const json& offer = d["offer"];
  EXPECT_EQ(offer["screens"], json::array({"GameLevelSystem", "GameReviveSystem"}));
  EXPECT_EQ(offer["ui"]["GameReviveSystem"]["Box/uBoom"], true) << "the bomb variant of the offer";
  EXPECT_FALSE(offer["ui"]["GameReviveSystem"].contains("Box/uTime"));
  EXPECT_EQ(Bomb(offer, 1), true) << "the seconds label goes, the bomb stays";
  // Compared with the offer's own reading, not a fixed number, since what counts is that no second
  // passes between the two dumps.
  EXPECT_EQ(Bomb(d["offer held"], 3), Bomb(offer, 3)) << "the other bomb holds while the offer shows";

  const json& revived = d["revived"];
  EXPECT_EQ(revived["prefs"]["tap_levelGold"], 0);
  EXPECT_EQ(revived["screens"], json::array({"GameLevelSystem"}));
  // The field holds 21 right after the revive, and the label reads "20" one second later.
  EXPECT_EQ(Piece(revived, 1)["bBoom"], 21);
  // This is where the gold revive differs from the advertisement one, which changes the running
  // bomb as well.
  EXPECT_EQ(Piece(revived, 3)["bBoom"], Piece(offer, 3)["bBoom"]) << "only the bomb that went off gets seconds";
  EXPECT_EQ(Bomb(d["a second later"], 1), "20");
  EXPECT_EQ(d["a second later"]["run"]["gameRunState"], 0);
}

TEST_F(HazardScenarios, TheAdvertisementReviveSetsRunningBombsToTwentyAndTheOneAtZeroToTwentyOne) {
  auto d = PlayFile("bomb_ad_revive");
  EXPECT_EQ(d["offer"]["screens"], json::array({"GameLevelSystem", "GameReviveSystem"}));
  EXPECT_EQ(Piece(d["offer"], 1)["bBoom"], 0);
  EXPECT_EQ(Piece(d["revived"], 1)["bBoom"], 21);
  // The running bomb is set to 20 and the one at zero to 21, so a second later the labels read 19
  // and 20.
  EXPECT_EQ(Piece(d["revived"], 3)["bBoom"], 20);
  EXPECT_EQ(d["revived"]["prefs"]["tap_levelGold"], 900) << "no gold taken";
  EXPECT_EQ(Bomb(d["a second later"], 1), "20");
  EXPECT_EQ(Bomb(d["a second later"], 3), "19");
}

TEST_F(HazardScenarios, DecliningTheBombReviveExplodesThenShowsTheLostResultAfterOnePointOneSeconds) {
  auto d = PlayFile("bomb_decline");
  const json& declined = d["declined"];
  EXPECT_EQ(declined["run"]["gameRunState"], 2);
  EXPECT_EQ(declined["screens"], json::array({"GameLevelSystem"})) << "the explosion plays first";
  EXPECT_FALSE(Piece(declined, 1)["icons"].contains("bomb")) << "the bomb picture gives way to the blast";
  bool vibrated = false;
  // Searches the whole log, so other lines may come before or after the vibration.
  for (const json& line : declined["logs"]) vibrated = vibrated || line["text"] == "vibrate 40 ms";
  EXPECT_TRUE(vibrated);
  EXPECT_EQ(d["exploding"]["screens"], json::array({"GameLevelSystem"}));
  EXPECT_EQ(d["lost"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
  EXPECT_EQ(d["lost"]["prefs"]["tap_levelHP"], 4) << "the loss takes a life";
}

TEST_F(HazardScenarios, ALevelWithACountOutOfRangeIsRefusedWithOneLineNamingTheField) {
  struct Case {
    const char* field;
    json value;
    const char* line;
  };
  // The bad values lie on both sides of the limits: below 0 and above 999 for Freeze, and 0 and 99
  // around the colours 1..13. For a list the expected line also names the index, as in eRope[0].
  const Case cases[] = {
      {"Freeze", -1, "Failed to read level 37: shapeDatas[0].Freeze: is negative"},
      {"Freeze", 1000000, "Failed to read level 37: shapeDatas[0].Freeze: is above 999"},
      {"Boom", -5, "Failed to read level 37: shapeDatas[0].Boom: is negative"},
      {"eRope", json::array({0}), "Failed to read level 37: shapeDatas[0].eRope[0]: is not a colour (1..13)"},
      {"eRope", json::array({99}), "Failed to read level 37: shapeDatas[0].eRope[0]: is not a colour (1..13)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Read afresh for each case, so that one case's bad value is not carried into the next.
    json file = Load("refused_level");
    json& piece = file["levels"]["37"]["shapeDatas"][0];
    // Removes the file's own Freeze first, so that the field under test is the one that gets
    // reported. The Freeze cases put the key back on the next line.
    piece.erase("Freeze");
    piece[c.field] = c.value;
    auto d = binary_.Play(file);
    EXPECT_TRUE(d["opened"]["board"].is_null());
    // The whole list is compared, so a second error line would fail as well as a wrong text.
    EXPECT_EQ(d["opened"]["logs"], json::array({{{"level", "error"}, {"text", c.line}}}));
    EXPECT_EQ(d["tapped"]["logs"], json::array()) << "a touch afterwards changes nothing";
  }
}

}  // namespace
}  // namespace sg::testing
