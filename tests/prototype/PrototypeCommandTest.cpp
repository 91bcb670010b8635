// `slidegate --prototype FILE` as a player or a script runs it: the shipped example scene played
// to the win by a scenario, and a scene that does not read told in one line with status 2.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileText.h"

namespace sg::testing {
namespace {

namespace fs = std::filesystem;
using support::Slurp;
using nlohmann::json;

const fs::path kHere = fs::path(SLIDEGATE_TESTS_DIR) / "prototype";
const fs::path kExample = fs::path(SLIDEGATE_RESOURCES) / "Prototype" / "scene1.json";

struct Outcome {
  // Stays -1 when the command did not end by a normal exit, so it cannot be mistaken for a real
  // exit status.
  int status = -1;
  std::string out;
  std::string err;
};

class PrototypeCommand : public ::testing::Test {
 protected:
  PrototypeCommand() {
    // The process id and the test name together keep test runs going on at the same time out of
    // each other's folder.
    dir_ = fs::temp_directory_path() / ("sg_prototype_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  ~PrototypeCommand() override {
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor, which would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the program through the shell with both output streams sent to files in the scratch
  // folder. The arguments are pasted in as they are, so callers put quotes around paths. Each call
  // overwrites the two files, which is why the result carries their text.
  Outcome Slidegate(const std::string& args) const {
    const std::string command = std::string("'") + SLIDEGATE_BINARY + "' " + args + " >'" + (dir_ / "out").string() +
                                "' 2>'" + (dir_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit status itself, so it has to be unpacked
    // first.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir_ / "out"), Slurp(dir_ / "err")};
  }

  fs::path dir_;
};

TEST_F(PrototypeCommand, TheExampleScenePlaysToTheWin) {
  const Outcome run = Slidegate("--prototype '" + kExample.string() + "' --scenario '" +
                            (kHere / "scenarios" / "scene1_win.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, json> dumps;
  std::istringstream lines(run.out);
  // Each dump is one line of JSON. Filing them by label lets the checks below pick a moment by
  // name, and a line that is not JSON throws and fails the test.
  for (std::string line; std::getline(lines, line);) {
    json d = json::parse(line);
    dumps[d["label"]] = d;
  }
  const json& start = dumps.at("start");
  ASSERT_TRUE(start["prototype"].is_object());
  EXPECT_EQ(start["prototype"]["shapes"].size(), 3u);
  EXPECT_EQ(start["board"], nullptr);
  EXPECT_FALSE(start["prototype"]["OverHand"]);
  const json& leaving = dumps.at("green leaving")["prototype"];
  EXPECT_TRUE(leaving["OverHand"]);
  EXPECT_EQ(leaving["shapes"][1]["cells"], json::parse("[[2, 3], [3, 3]]"));
  // A leaving shape is still listed, marked by bOverTouch, until its way out is over. That is why
  // index 1 can still be read here.
  EXPECT_TRUE(leaving["shapes"][1]["bOverTouch"]);
  EXPECT_EQ(dumps.at("one left")["prototype"]["shapes"].size(), 1u);
  // The dump gives the run state as a number: 0 while a shape is left, 1 once the last one is out.
  EXPECT_EQ(dumps.at("one left")["run"]["gameRunState"], 0);
  const json& won = dumps.at("won");
  EXPECT_TRUE(won["prototype"]["shapes"].empty());
  EXPECT_EQ(won["run"]["gameRunState"], 1);
  EXPECT_FALSE(won["run"]["bStart"]);
  EXPECT_NE(std::find(won["screens"].begin(), won["screens"].end(), "GameOverSystem"), won["screens"].end()) << won["screens"];
}

// A tap in the very first frames lands on the prototype alone, never on the level the boot had
// opened and is taking down: no clock of that level runs and no revive offer comes over the board.
TEST_F(PrototypeCommand, AnEarlyTapStartsNoClockOfTheLevelTheBootOpened) {
  // The temporary stream is closed at the end of this statement, so the scenario is fully on disk
  // before the program reads it. Its 200 seconds outlast the 120 on the clock, so a clock started
  // by the tap would have run out by the second dump.
  std::ofstream(dir_ / "early.json") << R"({"steps": [{"tap": [0, 0]}, {"frames": 2}, {"dump": "start"},
                                                      {"seconds": 200}, {"dump": "later"}]})";
  const Outcome run = Slidegate("--prototype '" + kExample.string() + "' --scenario '" + (dir_ / "early.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string start, later;
  std::getline(lines, start);
  std::getline(lines, later);
  const json d = json::parse(later);
  EXPECT_EQ(json::parse(start)["run"]["GameRunTime"], 120);
  EXPECT_EQ(d["screens"], json::array()) << "no revive offer over the prototype";
  // The tap took no shape off the board either.
  EXPECT_EQ(d["prototype"]["shapes"].size(), json::parse(start)["prototype"]["shapes"].size());
}

TEST_F(PrototypeCommand, AMalformedSceneIsOneErrorLineAndStatusTwo) {
  std::ofstream(dir_ / "bad.json") << R"({"width": 2, "height": 2, "map": "0000", "shapes": [{"cells": [[5, 5]]}]})";
  const struct {
    std::string file;
    std::string says;
  } cases[] = {{(dir_ / "bad.json").string(), "shapes[0].cells[0] [5,5] is off the 2 x 2 board"},
               {(dir_ / "missing.json").string(), "cannot read"},
               {dir_.string(), "it is a folder"}};
  for (const auto& c : cases) {
    // Both ways of running are tried, since a bad scene must stop the program before a window-less
    // run or a scenario begins.
    for (const std::string& extra : std::vector<std::string>{"--headless", "--scenario '" + (kHere / "scenarios" / "scene1_win.json").string() + "'"}) {
      const Outcome run = Slidegate("--prototype '" + c.file + "' " + extra);
      EXPECT_EQ(run.status, 2) << c.file;
      EXPECT_EQ(run.out, "");
      // Counting line ends checks that there is one line of error text and that it is finished.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_NE(run.err.find("slidegate: --prototype " + c.file + ": "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
  }
}

TEST_F(PrototypeCommand, AScenarioCarriesItsOwnSceneAndChecksIt) {
  // The only shape already rests on its exit cell, so a single tap sends it out, and 1.2 seconds
  // are enough for the exit to end and the win to be set.
  std::ofstream(dir_ / "s.json") << R"({"prototype": {"width": 1, "height": 1, "map": "0", "shapes": [{"cells": [[0, 0]],
      "exits": {"left": {"slide": 1, "at": [[0, 0]]}}}]}, "steps": [{"frames": 1}, {"tap": [0, 0]}, {"seconds": 1.2}, {"dump": "end"}]})";
  Outcome run = Slidegate("--scenario '" + (dir_ / "s.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["run"]["gameRunState"], 1);
  // Opening the stream again empties the file, so the second run sees only this shorter scenario.
  // Its scene stops after the width, and the error has to name both the "prototype" key and the
  // missing "height".
  std::ofstream(dir_ / "s.json") << R"({"prototype": {"width": 1}, "steps": []})";
  run = Slidegate("--scenario '" + (dir_ / "s.json").string() + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("\"prototype\": \"height\" is missing"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sg::testing
