// slidegate --scenario, run as the real binary on scenario files: what it prints, its exit
// status, and that the dumps show the game the steps played.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

const fs::path kFiles = fs::path(SLIDEGATE_TESTS_DIR) / "app/scenario" / "files";

// One finished run of the binary. The status stays -1 unless the process exited by itself. Dumps()
// parses each line of standard output and json::parse throws on a line that is not JSON, so stray
// output fails a test instead of being skipped.
struct Outcome {
  int status = -1;
  std::vector<std::string> out;
  std::vector<std::string> err;
  std::vector<json> Dumps() const {
    std::vector<json> dumps;
    for (const auto& line : out) dumps.push_back(json::parse(line));
    return dumps;
  }
};

// A file that cannot be opened gives an empty list, the same as an empty file. Line ends are
// dropped, and a last line without one still counts.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the binary through the shell and reads its two output streams back from files. Process id
// and test name are both part of the folder's name, so tests running side by side do not overwrite
// each other's scenario, out and err files.
class Scenario : public ::testing::Test {
 protected:
  Scenario() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("sg_scenario_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(dir_ / "resources");
  }
  // The overload with an error code does not throw on a failed removal, which matters in a
  // destructor, where an exception would end the test program.
  ~Scenario() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  /// Runs the binary on `file`; with `ownResources` its resource folder is empty, so levels
  /// can only come from the scenario.
  Outcome Play(const fs::path& file, bool ownResources = false) const {
    // The quotes keep a path with spaces as one argument, which the missing-file case with its "no
    // such file.json" depends on.
    std::string command = std::string("'") + SLIDEGATE_BINARY + "' --scenario '" + file.string() + "'";
    if (ownResources) command += " --resources '" + (dir_ / "resources").string() + "'";
    command += " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    // std::system answers a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2. A run ended by a signal has no exit code and is
    // reported as -1.
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Lines(dir_ / "out");
    run.err = Lines(dir_ / "err");
    return run;
  }
  // Each call overwrites the same scenario file. The stream is a temporary that closes at the end
  // of its statement, so the text is fully on disk before the binary starts.
  Outcome PlayText(const std::string& text) const {
    const fs::path file = dir_ / "scenario.json";
    std::ofstream(file) << text;
    return Play(file);
  }
  /// The board fixture with other steps; without `onLevel` the steps start on the home screen.
  Outcome PlayBoardLevel(const json& steps, bool onLevel = true) const {
    // Reading the fixture as ordered_json keeps its keys in the order of the file when it is
    // written out again. The run gets the empty resource folder, so the board can come only from
    // the level record in the scenario.
    std::ifstream in(kFiles / "board_level.json");
    ordered_json scenario = ordered_json::parse(in);
    scenario["steps"] = steps;
    if (!onLevel) scenario.erase("start");
    const fs::path file = dir_ / "board.json";
    std::ofstream(file) << scenario.dump();
    return Play(file, true);
  }

  fs::path dir_;
};

// Shared by the test for files that are refused outright and the test for steps that fail while
// running. Both look for `reason` as a substring, so the rest of the message may change freely.
struct BadFile {
  const char* text;
  const char* reason;  // a part of the one line on standard error
};

// A refused file gives status 2, nothing on standard output and exactly one line on standard
// error, so a caller can tell it from a run that started and then failed.
TEST_F(Scenario, InvalidFilesExitTwoWithOneLineAndNoOutput) {
  // Steps are counted from 1 in the messages, so a wrong second step reads "step 2". Among the
  // values, 99999999999 is a whole number but lies beyond the 2147483647 that a 32-bit int holds,
  // and it has to be refused rather than cut down.
  const std::vector<BadFile> cases{
      {"{\"steps\": [", "not valid JSON"},
      {"[]", "a scenario is a JSON object"},
      {R"({"stpes": []})", "unknown key \"stpes\""},
      {R"({"steps": [{"frames": 1}, {"jump": [1, 2]}]})", "step 2: unknown step \"jump\""},
      {R"({"steps": [{}]})", "step 1: a step is an object"},
      {R"({"steps": [5]})", "step 1: a step is an object"},
      {R"({"steps": [{"press": [1, 2], "release": true}]})", "step 1: a step has one key"},
      {R"({"steps": [{"move": [1, 2], "speed": 3}]})", "step 1: unexpected key \"speed\""},
      {R"({"steps": [{"move": [1, 2], "frames": 0}]})", "step 1: the frames of \"move\""},
      {R"({"steps": [{"press": [1, 2, 3]}]})", "step 1: \"press\" wants a point"},
      {R"({"steps": [{"tap_px": ["1", 2]}]})", "step 1: \"tap_px\" wants a point"},
      {R"({"steps": [{"frames": -1}]})", "step 1: \"frames\" wants a whole number"},
      {R"({"steps": [{"frames": 1.5}]})", "step 1: \"frames\" wants a whole number"},
      {R"({"steps": [{"seconds": "1"}]})", "step 1: \"seconds\" wants seconds"},
      {R"({"steps": [{"release": false}]})", "step 1: \"release\" wants true"},
      {R"({"steps": [{"button": ""}]})", "step 1: \"button\" wants a button name"},
      {R"({"steps": [{"key": "ctrl+q"}]})", "step 1: \"key\" wants a key"},
      {R"({"steps": [{"ad": "maybe"}]})", "step 1: \"ad\" wants"},
      {R"({"steps": [{"dump": 3}]})", "step 1: \"dump\" wants a label"},
      {R"({"prefs": {"tap_levelGold": 1.5}})", "\"prefs\" key \"tap_levelGold\""},
      {R"({"prefs": {"tap_levelGold": 99999999999}})", "\"prefs\" key \"tap_levelGold\""},
      {R"({"levels": {"0": {}}})", "\"levels\" key \"0\""},
      {R"({"levels": {"7": 7}})", "\"levels\" entry 7"},
      {R"({"screen": [0, 1920]})", "\"screen\" wants"},
      {R"({"now": -5})", "\"now\" wants"},
      {R"({"seed": -1})", "\"seed\" wants"},
      {R"({"start": "home"})", "\"start\" wants"},
      {R"({"ads": "real"})", "\"ads\" wants"},
      {R"({"login": "maybe"})", "\"login\" wants"},
      {R"({"bAndroid": 1})", "\"bAndroid\" wants"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome run = PlayText(c.text);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    // This has to be an ASSERT because the next line reads err[0]. It ends the whole test, so the
    // cases after a failing one are not run.
    ASSERT_EQ(run.err.size(), 1u);
    EXPECT_NE(run.err[0].find(c.reason), std::string::npos) << run.err[0];
  }
  // A file that cannot be read follows the same rule as one with wrong content: status 2 and a
  // single line.
  const Outcome missing = Play(dir_ / "no such file.json");
  EXPECT_EQ(missing.status, 2);
  ASSERT_EQ(missing.err.size(), 1u);
  EXPECT_NE(missing.err[0].find("cannot read"), std::string::npos);
}

// These files are well formed, so the fault shows only when the step is reached. Each case dumps
// "a" before the failing step and "b" after it: "a" must have been printed and "b" must not.
TEST_F(Scenario, StepsThatCannotRunExitTwoAfterTheDumpsBeforeThem) {
  // The ad cases differ in how far they get. Without an "ads" key, "reward" fails with a message
  // that offers both "sim" and "store", while "twice" and "silent" can be had only with "store".
  // "close" is accepted under "sim" and then fails because no advertisement is showing.
  const std::vector<BadFile> cases{
      {R"({"steps": [{"dump": "a"}, {"button": "btnNoSuch"}, {"dump": "b"}]})", "step 2: \"button\": no button named \"btnNoSuch\""},
      {R"({"steps": [{"dump": "a"}, {"button": "GameNoSuchPanel/btnClose"}, {"dump": "b"}]})", "no button named \"GameNoSuchPanel/btnClose\""},
      {R"({"steps": [{"dump": "a"}, {"button": "GameRevivePanel/btnClose"}, {"dump": "b"}]})", "the button \"GameRevivePanel/btnClose\" is not visible"},
      {R"({"steps": [{"dump": "a"}, {"ad": "reward"}, {"dump": "b"}]})",
       "step 2: \"ad\": the scenario does not play with simulated advertisements (\"ads\": \"sim\" or \"store\")"},
      {R"({"steps": [{"dump": "a"}, {"ad": "twice"}, {"dump": "b"}]})", "step 2: \"ad\": \"twice\" needs the simulated ad network (\"ads\": \"store\")"},
      {R"({"ads": "sim", "steps": [{"dump": "a"}, {"ad": "silent"}, {"dump": "b"}]})", "\"silent\" needs the simulated ad network (\"ads\": \"store\")"},
      {R"({"ads": "sim", "steps": [{"dump": "a"}, {"ad": "close"}, {"dump": "b"}]})", "step 2: \"ad\": no simulated advertisement is on screen"},
      // The level screen's restart control exists but is hidden while the home screen shows
      // (a player past the first visit is not sent into level 1 by the home screen).
      {R"({"prefs": {"tap_gamelevel": 3, "tap_firstgame": 1},
           "steps": [{"dump": "a"}, {"button": "btnReplayGame"}, {"dump": "b"}]})", "step 2: \"button\": the button \"btnReplayGame\" is not visible"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome run = PlayText(c.text);
    EXPECT_EQ(run.status, 2);
    // Exactly one line proves both halves: the dump before the failing step was kept, and the run
    // stopped before the one after it.
    ASSERT_EQ(run.out.size(), 1u);
    EXPECT_EQ(json::parse(run.out[0])["label"], "a");
    ASSERT_EQ(run.err.size(), 1u);
    EXPECT_NE(run.err[0].find(c.reason), std::string::npos) << run.err[0];
  }
}

// Declining the privacy terms quits the game: the run ends at that step as the window closes,
// says so when steps were left, and stores no consent.
TEST_F(Scenario, DecliningThePrivacyTermsEndsTheRunThere) {
  // The button is step 2 of 4, which leaves the 2 unplayed steps named in the message. Quitting is
  // a regular end of the game, so the exit status is 0 even though steps were left over.
  const Outcome run = PlayText(R"({"prefs": {"tap_UserAgreeYingSi": 0},
      "steps": [{"dump": "terms"}, {"button": "btnNoAgree"}, {"frames": 5}, {"dump": "after"}]})");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.out.size(), 1u) << "nothing plays after the quit";
  EXPECT_EQ(json::parse(run.out[0])["label"], "terms");
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_NE(run.err[0].find("the game quit at step 2; the 2 steps after it were not played"), std::string::npos) << run.err[0];

  // The last step's quit leaves nothing to say; --dump shows the state the game quit in.
  std::ofstream(dir_ / "decline.json") << R"({"prefs": {"tap_UserAgreeYingSi": 0}, "steps": [{"button": "btnNoAgree"}]})";
  // The command is put together here because Play passes no further options. The scenario has no
  // dump step, so the single line expected below can come only from --dump.
  const std::string command = std::string("'") + SLIDEGATE_BINARY + "' --scenario '" + (dir_ / "decline.json").string() +
                              "' --frames 30 --dump >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
  // A raw result of 0 already means a normal exit with status 0, so nothing needs decoding here.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(Lines(dir_ / "err").empty());
  const std::vector<std::string> out = Lines(dir_ / "out");
  ASSERT_EQ(out.size(), 1u);
  const json end = json::parse(out[0]);
  EXPECT_EQ(end["prefs"]["tap_UserAgreeYingSi"], 0);
  EXPECT_EQ(end["frame"], 3) << "the boot frame and the click's two, and none of --frames";
}

TEST_F(Scenario, ABootDumpHasEveryKeyInOrderAndNoBoard) {
  const Outcome run = Play(kFiles / "boot_keys.json");
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
  EXPECT_TRUE(run.err.empty());
  ASSERT_EQ(run.out.size(), 1u);
  // Plain json sorts its object keys, which would hide a wrong order. ordered_json keeps them as
  // printed.
  const ordered_json dump = ordered_json::parse(run.out[0]);
  std::vector<std::string> keys;
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"label", "frame", "run", "camera", "board", "hud", "screens", "ui",
                                            "error_box", "ad", "services", "prefs", "other_prefs", "logs"}));
  EXPECT_EQ(dump["label"], "home");
  EXPECT_EQ(dump["frame"], 3) << "the boot frame and two more";
  // Two ordered_json objects are equal only if their keys also come in the same order, so this
  // checks the order inside "run" as well as the values.
  EXPECT_EQ(dump["run"], (ordered_json{{"bStart", false}, {"bPlay", false}, {"gameRunState", 0}, {"GameRunTime", 0},
                                       {"gameTime", 180}}));
  for (const char* k : {"size", "x", "y"}) EXPECT_TRUE(dump["camera"][k].is_number()) << k;
  EXPECT_TRUE(dump["board"].is_null());
  EXPECT_EQ(dump["hud"], (ordered_json{{"useItem", 0}}));
  ASSERT_TRUE(dump["screens"].is_array());
  EXPECT_NE(std::find(dump["screens"].begin(), dump["screens"].end(), "GameInitSystem"), dump["screens"].end())
      << "the boot opens the home screen: " << dump["screens"].dump();
  // What the visible screens show, by path from their view: texts as read, other objects true,
  // hidden ones absent.
  ASSERT_EQ(dump["ui"].size(), dump["screens"].size());
  const ordered_json& home = dump["ui"]["GameInitSystem"];
  EXPECT_EQ(home["LevelStrip/Level2/uiLevel2"], "3");
  EXPECT_EQ(home["LevelStrip"], true);
  EXPECT_FALSE(home.contains("uOtherGame")) << "the other-games box starts hidden";
  EXPECT_TRUE(dump["error_box"].is_null());
  const ordered_json& prefs = dump["prefs"];
  EXPECT_EQ(prefs["tap_gamelevel"], 3);
  EXPECT_EQ(prefs["tap_tentylevel"], "hello") << "texts stay texts";
  EXPECT_FALSE(prefs.contains("tap_scenarioNote")) << "only the record's own keys are listed";
  EXPECT_EQ(dump["other_prefs"], 1) << "and the others counted";
  EXPECT_EQ(prefs["tap_storedTimeKey"], "1767225600") << "the first start stores the wall clock of `now`";
  ASSERT_TRUE(dump["logs"].is_array());
  // The list may be empty. The loop checks the form of the lines that are there, not that any were
  // written.
  for (const auto& line : dump["logs"]) {
    EXPECT_TRUE(line["level"] == "info" || line["level"] == "error");
    EXPECT_TRUE(line["text"].is_string());
  }
}

TEST_F(Scenario, StepsRunTheirFrames) {
  const Outcome run = Play(kFiles / "frame_steps.json");
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
  const std::vector<json> dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  // The boot frame has run before the first step, so the count starts at 1 and not at 0.
  EXPECT_EQ(dumps[0]["frame"], 1);
  EXPECT_EQ(dumps[1]["frame"], 1 + 2 + 30) << "0.5 s is 30 frames";
  // 0.51 s rounds up to 31 frames, a tap runs 2, a move over 4 frames 4, a release 1, a tap 2;
  // clock, background, foreground and zero frames run none.
  EXPECT_EQ(dumps[2]["frame"], 33 + 31 + 2 + 4 + 1 + 2);
}

// The steps begin on the home screen because `false` removes the "start" key from the fixture. The
// first dump is the state to compare with: no board before the click, a board after it.
TEST_F(Scenario, TheHomeScreensStartButtonOpensTheLevelScreenWithTheBoard) {
  const Outcome run =
      PlayBoardLevel(json::parse(R"([{"dump": "home"}, {"button": "btnStartLevel"}, {"dump": "level"}])"), false);
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
  const std::vector<json> dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(dumps[0]["board"].is_null());
  EXPECT_EQ(dumps[1]["frame"], dumps[0]["frame"].get<int>() + 2) << "press, frame, release, frame";
  // Comparing the whole list means the home screen must be gone, not merely covered by the level
  // screen.
  EXPECT_EQ(dumps[1]["screens"], json::array({"GameLevelSystem"}));
  ASSERT_TRUE(dumps[1]["board"].is_object());
  EXPECT_EQ(dumps[1]["board"]["level"], 12);
}

// The only step is a dump, so all values are those of a freshly built level that nobody has
// touched.
TEST_F(Scenario, LevelStartDumpsTheBoardOfTheScenariosLevelRecord) {
  const Outcome run = PlayBoardLevel(json::array({json{{"dump", "built"}}}));
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
  ASSERT_EQ(run.out.size(), 1u);
  const json dump = json::parse(run.out[0]);
  EXPECT_EQ(dump["run"]["bStart"], true);
  // The level is set up but its clock stands still, so GameRunTime below still has its full 90.
  // The press test at the end shows what sets bPlay.
  EXPECT_EQ(dump["run"]["bPlay"], false);
  EXPECT_EQ(dump["run"]["GameRunTime"], 90);
  EXPECT_EQ(dump["screens"], json::array({"GameLevelSystem"})) << "as if start was pressed on the home screen";
  EXPECT_EQ(dump["hud"]["useItem"], 0);
  // On a board five cells wide the columns run from 0 to 4, and 2 is the middle one.
  EXPECT_EQ(dump["camera"]["x"], 2);
  const json& board = dump["board"];
  ASSERT_TRUE(board.is_object());
  EXPECT_EQ(board["level"], 12);
  EXPECT_EQ(board["width"], 5);
  EXPECT_EQ(board["height"], 5);
  EXPECT_EQ(board["chackWin"], false);

  const json& shapes = board["shapes"];
  // Glued members are not counted here: the three entries stand for four shapes, one of them
  // listed inside the second entry.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0]["ShapeID"], 3);
  EXPECT_EQ(shapes[0]["ColorID"], 3);
  EXPECT_EQ(shapes[0]["cells"], json::parse("[[1,2],[1,3]]"));
  EXPECT_EQ(shapes[0]["bMoveShape"], true);
  EXPECT_EQ(shapes[0]["covered"], false);
  EXPECT_EQ(shapes[1]["bMainAdhesion"], 1);
  ASSERT_EQ(shapes[1]["members"].size(), 1u) << "the glued child is listed under its main";
  EXPECT_EQ(shapes[1]["members"][0]["ColorID"], 4);
  EXPECT_EQ(shapes[1]["members"][0]["cells"], json::parse("[[4,1]]")) << "a member's cells are board cells";
  EXPECT_EQ(shapes[1]["members"][0]["bMainAdhesion"], 2);
  EXPECT_EQ(shapes[2]["ColorID"], 11);

  const json& doors = board["doors"];
  // The cells fit the sides: y is 4 for side 1, the top row of a board five high, and x is 0 for
  // side 3, the left column.
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_EQ(doors[0]["side"], 1) << "doors come by side, top first";
  EXPECT_EQ(doors[0]["ColorID"], 3);
  EXPECT_EQ(doors[0]["cells"], json::parse("[[1,4],[2,4]]"));
  EXPECT_EQ(doors[1]["side"], 3);
  EXPECT_EQ(doors[1]["WallType"], 9);
  EXPECT_EQ(doors[1]["cells"], json::parse("[[0,3]]"));
  // The whole list is compared, so an additional obstacle or an additional key in the entry fails
  // the test too.
  EXPECT_EQ(board["obstacles"], json::parse(R"([{"ObstacleID": 1, "cells": [[3,3]]}])"));
  EXPECT_EQ(board["walks"], json::parse(R"([{"colorID": 5, "x": 2, "y": 0, "trigger": false}])"));
}

TEST_F(Scenario, ALevelThatCannotBeReadLeavesNoBoardAndItsLineIsDumpedOnce) {
  // The level is a string that itself holds JSON, cut off after "Width". The scenario around it
  // stays valid, so the run is not refused and ends with status 0.
  const Outcome run = PlayText(R"({"prefs": {"tap_gamelevel": 4, "tap_UserAgreeYingSi": 1}, "start": "level",
                              "levels": {"4": "{\"ID\": 4, \"Width\": "},
                              "steps": [{"dump": "x"}, {"frames": 1}, {"dump": "y"}]})");
  ASSERT_EQ(run.status, 0);
  const std::vector<json> dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(dumps[0]["board"].is_null());
  // Counting instead of searching catches both a missing line and a repeated one.
  int told = 0;
  for (const auto& line : dumps[0]["logs"])
    told += line["level"] == "error" && line["text"].get<std::string>().starts_with("Failed to read level 4");
  EXPECT_EQ(told, 1) << dumps[0]["logs"].dump();
  EXPECT_EQ(dumps[1]["logs"], json::array()) << "a dump holds the lines since the previous one";
}

// The first press on the board starts the level clock through the board's input loop.
TEST_F(Scenario, APressOnTheBoardStartsTheClock) {
  // The second dump shows 88 because the clock runs down from 90. The 2.1 s, together with the few
  // frames of pressing and releasing, stay below three seconds, so two whole seconds have been
  // taken off.
  const Outcome run = PlayBoardLevel(json::parse(R"([{"dump": "before"}, {"press": [2, 2]}, {"frames": 3},
                                                 {"release": true}, {"seconds": 2.1}, {"dump": "after"}])"));
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err[0]);
  const std::vector<json> dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["run"]["bPlay"], false);
  EXPECT_EQ(dumps[1]["run"]["bPlay"], true);
  EXPECT_EQ(dumps[1]["run"]["GameRunTime"], 88);
}

}  // namespace
}  // namespace sg
