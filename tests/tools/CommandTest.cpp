// levelsolve as a command: exit status, the one-line reason for files it cannot take, and the
// machine-readable solution.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "LevelRecord.h"
#include "PuzzleFixture.h"

namespace sg::levels::test {
namespace {

namespace fs = std::filesystem;

class LevelSolveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("levelsolve-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  int Run(const std::string& args) { return RunTool(LEVELSOLVE_BINARY, args); }

  int RunTool(const std::string& binary, const std::string& args) {
    const std::string cmd = binary + " " + args + " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const char* name) const {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

LevelSketch Simple(int doorColour) {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kRight, 0, 2, doorColour, false}};
  s.pieces = {Piece(3, 1, {0, 0}), Piece(1, kGrey, {2, 2})};
  return s;
}

TEST_F(LevelSolveCommand, SolvedLevelPrintsItsMovesAsJson) {
  const std::string file = Write("level.json", LevelJson(ToLevelConfig(Simple(1))));
  ASSERT_EQ(Run("--json " + file), 0) << Read("err");
  const auto j = nlohmann::json::parse(Read("out"));
  EXPECT_EQ(j["status"], "solved");
  EXPECT_EQ(j["file"], file);
  ASSERT_EQ(j["moves"].size(), 1u);
  const auto& move = j["moves"][0];
  EXPECT_EQ(move["piece"], 0);
  EXPECT_EQ(move["path"].front(), nlohmann::json::array({0, 0}));
  EXPECT_EQ(move["path"].back(), nlohmann::json::array({2, 0}));
  EXPECT_EQ(move["leaves"], true);
  EXPECT_EQ(move["side"], kRight);
  EXPECT_EQ(move["door"], 0);
  // The guide's figures come with it, and --moves-only leaves them out.
  EXPECT_EQ(j["figures"]["repositions"], 0);
  EXPECT_EQ(j["figures"]["depth"], 0);
  EXPECT_EQ(j["figures"]["colouredDepth"], 0);
  EXPECT_EQ(j["figures"]["openingDepartures"], 1);
  EXPECT_EQ(j["figures"]["drags"], 1);
  EXPECT_FALSE(j["figures"].contains("headline")) << "no mechanic, no headline";
  EXPECT_TRUE(j["figures"]["bombs"].is_array());
  EXPECT_EQ(j["figures"]["firstMoveShare"], 1.0);
  EXPECT_TRUE(j["figures"]["mechanics"].is_array());
  ASSERT_EQ(Run("--json --moves-only " + file), 0);
  EXPECT_FALSE(nlohmann::json::parse(Read("out")).contains("figures"));
}

TEST_F(LevelSolveCommand, UnsolvableLevelExitsOne) {
  EXPECT_EQ(Run(Write("level.json", LevelJson(ToLevelConfig(Simple(2))))), 1);
  EXPECT_NE(Read("out").find("unsolvable"), std::string::npos);
}

TEST_F(LevelSolveCommand, FilesThatAreNotLevelsExitThreeWithOneLine) {
  LevelConfig overlapping = ToLevelConfig(Simple(1));
  overlapping.shapeDatas[1].point = {"0", "1", "0"};
  LevelConfig wideDoor = ToLevelConfig(Simple(1));
  wideDoor.wallDatas.push_back(ExtraDoor(11, 1, {{0, 2}, {1, 2}, {2, 2}, {2, 2}}));
  LevelConfig offBoard = ToLevelConfig(Simple(1));
  offBoard.shapeDatas[0].point = {"2", "2", "0"};  // a tall piece at the top row
  LevelConfig cover = ToLevelConfig(Simple(1));
  cover.shapeDatas[1].ShapeID = 24;  // a cover with no count, which the game refuses too
  LevelConfig peeping = ToLevelConfig(Simple(1));
  peeping.shapeDatas.push_back(peeping.shapeDatas[1]);
  peeping.shapeDatas.back().ShapeID = 24;  // a one-cell lid over half of the two-cell piece
  peeping.shapeDatas.back().point = {"0", "0", "0"};
  peeping.shapeDatas.back().CoverCount = 1;
  // The game is fenced by its wall pieces, the model reads MapData: they must agree.
  LevelConfig openHole = ToLevelConfig(Simple(1));
  openHole.MapData[1 * 3 + 1] = '0';  // (1, 1) is no cell, yet no wall faces it
  LevelConfig wallOnCell = ToLevelConfig(Simple(1));
  CWallData stray;
  stray.point = {"1", "0", "0"};
  stray.WallType = 3;
  stray.ObjName = "wall-up_1";  // between (1, 0) and (1, 1), both board cells
  wallOnCell.wallDatas.push_back(stray);
  LevelConfig greyOnly = ToLevelConfig(Simple(1));
  greyOnly.shapeDatas.erase(greyOnly.shapeDatas.begin());
  const struct { const char* name; std::string text; const char* reason; } cases[] = {
      {"text.json", "this is not JSON", "not JSON"},
      {"point.json", R"({"Width": 3, "Height": 3, "CreameraPoint": {"x": "1", "y": 1}})", "CreameraPoint"},
      {"overlap.json", LevelJson(overlapping), "overlaps"},
      {"door.json", LevelJson(wideDoor), "1 to 3 cells"},
      {"off.json", LevelJson(offBoard), "not on the board"},
      {"cover.json", LevelJson(cover), "shapeDatas[1].CoverCount: is below 1 on a cover shape"},
      {"peeping.json", LevelJson(peeping), "unsupported: shapeDatas[0] reaches out from under its cover"},
      {"hole.json", LevelJson(openHole), "has no wall toward (1, 1)"},
      {"wall.json", LevelJson(wallOnCell), "stands on the board cell (1, 1)"},
      {"grey.json", LevelJson(greyOnly), "no coloured piece"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(Write(c.name, c.text)), 3) << c.name;
    const std::string err = Read("err");
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.name << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
  }
  EXPECT_EQ(Run((dir_ / "missing.json").string()), 3);
}

TEST_F(LevelSolveCommand, SeveralFilesExitWithTheWorstStatus) {
  const std::string good = Write("good.json", LevelJson(ToLevelConfig(Simple(1))));
  const std::string stuck = Write("stuck.json", LevelJson(ToLevelConfig(Simple(2))));
  EXPECT_EQ(Run(good + " " + stuck + " " + good), 1);
  // Colour 1 has no door at all: answered before any search, whatever the budget.
  EXPECT_EQ(Run("--max-states 1 " + stuck), 1);
  // Every piece could leave alone, but the grey block holds the L's way out for good: only the
  // search can tell, and a budget of one state does not let it.
  LevelSketch held;
  held.width = 3;
  held.height = 3;
  held.doors = {{kUp, 0, 3, 1, false}};
  held.pieces = {Piece(8, 1, {0, 1}), Piece(1, kGrey, {1, 2})};
  const std::string heldFile = Write("held.json", LevelJson(ToLevelConfig(held)));
  EXPECT_EQ(Run("--max-states 1 " + heldFile), 2);
  EXPECT_EQ(Run(heldFile), 1);
}

// A budget too small for the search, or for the figures after the answer: the JSON names the
// limit, says what it left unmeasured, and the command exits 2; with budget enough, 0 and none.
TEST_F(LevelSolveCommand, ACutShortSearchNamesItsLimitAndWhatItLeftUnmeasured) {
  LevelSketch walled;  // the red piece behind two walls of grey blocks: many states to two drags
  walled.width = 8;
  walled.height = 6;
  walled.doors = {{kUp, 7, 1, 1, false}};
  walled.pieces = {Piece(1, 1, {0, 0})};
  for (int y : {2, 4})
    for (int x = 0; x < 8; ++x) walled.pieces.push_back(Piece(1, kGrey, {x, y}));
  const std::string file = Write("level.json", LevelJson(ToLevelConfig(walled)));
  const struct { const char* args; const char* limit; } cases[] = {
      {"--max-states 1", "states"}, {"--max-seconds 0.000001", "seconds"}, {"--max-mb 0.0625", "memory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(std::string("--json ") + c.args + " " + file), 2) << Read("err");
    const auto j = nlohmann::json::parse(Read("out"));
    EXPECT_EQ(j["status"], "budget exhausted");
    EXPECT_EQ(j["limit"], c.limit);
    EXPECT_FALSE(j.contains("figures"));
  }
  ASSERT_EQ(Run("--json " + file), 0) << Read("err");
  const auto full = nlohmann::json::parse(Read("out"));
  EXPECT_FALSE(full["figures"].contains("limit"));
  EXPECT_TRUE(full["figures"]["notMeasured"].empty());
  // Between the two: a win proven the fewest drags, its first moves cut short.
  const std::size_t states = full["states"];
  bool cutFigures = false;
  for (std::size_t budget = 64; budget < states && !cutFigures; budget += budget / 4) {
    const int status = Run("--json --max-states " + std::to_string(budget) + " " + file);
    const auto j = nlohmann::json::parse(Read("out"));
    if (j["status"] != "solved") continue;
    SCOPED_TRACE(budget);
    cutFigures = j["figures"].contains("limit");
    if (!cutFigures) continue;
    EXPECT_EQ(j["figures"]["limit"], "states");
    EXPECT_EQ(j["figures"]["notMeasured"], nlohmann::json::array({"first moves"}));
    EXPECT_FALSE(j["figures"].contains("firstMoveShare"));
    EXPECT_EQ(status, 2);
  }
  EXPECT_TRUE(cutFigures) << "no budget between the answer and its figures, " << states << " states in all";
}

#ifdef LEVELREPLAY_BINARY
// The door rules and bombs as the real game plays them: levelreplay asks levelsolve for each
// level's solution and plays it headless through the game; every level must end in the win.
// Each board shows one rule the solution depends on.
TEST_F(LevelSolveCommand, TheRealGameWinsEachDoorRuleAndBombLevelTheSolverSolves) {
  auto bottomRow = [](int width, int height) {
    LevelSketch s;
    s.width = width;
    s.height = height;
    for (int x = 0; x < width; ++x) {
      s.doors.push_back({kUp, x, 1, x + 1, false});
      s.pieces.push_back(Piece(1, x + 1, {x, 0}));
    }
    return s;
  };
  // Red's door is a closed mechanical door: it opens at the first departure and shuts at the
  // second, so red must leave second.
  LevelSketch mechanical = bottomRow(3, 3);
  mechanical.doors[0].mechanical = true;
  // Red already stands at its shut mechanical door; once it opens, a press takes red out.
  LevelSketch waiting = mechanical;
  waiting.pieces[0].anchor = {0, 2};
  // Iced and closed: the one departure that melts the ice switches it open.
  LevelSketch icedMechanical = bottomRow(2, 3);
  icedMechanical.doors[0].mechanical = true;
  icedMechanical.doors[0].freeze = 1;
  // Ice on a plain door melts one step at each departure.
  LevelSketch doorIce = bottomRow(3, 3);
  doorIce.doors[0].freeze = 2;
  // A right-hand lock on yellow's door moves onto red's (iced) door and then round the corner
  // to the right side: red waits for two steps.
  LevelSketch lock;
  lock.width = 3;
  lock.height = 3;
  lock.doors = {{kUp, 0, 1, 4, false}, {kUp, 2, 1, 1, false}, {kRight, 1, 1, 2, false}};
  lock.doors[0].lock = 1;
  lock.pieces = {Piece(1, 4, {0, 0}), Piece(1, 1, {2, 0}), Piece(1, 2, {1, 1})};
  lock.pieces[1].freeze = 1;
  // A bomb on the red piece, which can only leave third: just enough time for three moves.
  LevelSketch bomb = bottomRow(4, 3);
  bomb.pieces[0].freeze = 2;
  bomb.pieces[0].boom = 3 * kSecondsPerMove;

  std::string files;
  int n = 0;
  for (const LevelSketch* s : {&mechanical, &waiting, &icedMechanical, &doorIce, &lock, &bomb}) {
    const std::string file = Write("level" + std::to_string(++n) + ".json", LevelJson(ToLevelConfig(*s)));
    ASSERT_EQ(Run(file), 0) << file << ": " << Read("out");
    files += " " + file;
  }
  const std::string args = "--solver " + std::string(LEVELSOLVE_BINARY) + files;
  EXPECT_EQ(RunTool(LEVELREPLAY_BINARY, args), 0) << Read("out") << Read("err");
  const std::string out = Read("out");
  EXPECT_NE(out.find("6 of 6 levels won"), std::string::npos) << out;

  // Shared out between processes, with one level that cannot be played among them: the others
  // are still each won once, and the broken one fails the run.
  const std::string broken = Write("level7.json", "{\"Width\":");
  EXPECT_EQ(RunTool(LEVELREPLAY_BINARY, "--jobs 3 " + args + " " + broken), 1) << Read("out") << Read("err");
  const std::string shared = Read("out");
  EXPECT_NE(shared.find("6 of 7 levels won"), std::string::npos) << shared;
  for (int k = 1; k <= 6; ++k)
    EXPECT_NE(shared.find("level" + std::to_string(k) + ".json: won after"), std::string::npos) << k << "\n" << shared;

  // The records of the levels hold their solutions: with them the replay needs no solver at all
  // (one that cannot run), and a level whose text changed since is solved again, or here, not.
  const std::string records = (dir_ / "records.jsonl").string();
  ASSERT_EQ(Run("--record " + records + files), 0) << Read("err");
  Write("level6.json", LevelJson(ToLevelConfig(mechanical)) + "\n");
  EXPECT_EQ(RunTool(LEVELREPLAY_BINARY, "--solver /nonexistent --solutions " + records + files), 1) << Read("err");
  const std::string recorded = Read("out");
  EXPECT_NE(recorded.find("5 of 6 levels won"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("level6.json: NOT WON: no solution to play"), std::string::npos) << recorded;
}
#endif

// One record per level, in level order, read back as it was measured; a level that cannot be
// played is a record with its reason, and the command says so.
TEST_F(LevelSolveCommand, RecordsHoldEveryFigureOfEachLevel) {
  LevelSketch arrows = Corridor();
  arrows.pieces[0].arrow = 2;
  const std::string second = Write("level2.json", LevelJson(ToLevelConfig(arrows)));
  const std::string first = Write("level1.json", LevelJson(ToLevelConfig(Corridor())));
  const std::string broken = Write("level3.json", "{\"Width\":");
  const std::string records = (dir_ / "records.jsonl").string();
  EXPECT_EQ(Run("--record " + records + " --jobs 2 " + second + " " + broken + " " + first), 3);
  EXPECT_NE(Read("err").find("level3.json"), std::string::npos) << Read("err");
  const auto read = ReadRecords(records);
  ASSERT_EQ(read.size(), 3u);
  std::ifstream in(records);
  std::string line;
  for (int level : {1, 2, 3}) {
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["level"], level);
  }
  EXPECT_FALSE(read.at(3).error.empty());
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    const std::string text = Read(level == 1 ? "level1.json" : "level2.json");
    const LevelRecord& r = read.at(level);
    const LevelRecord fresh = MeasureRecord(level, text);
    EXPECT_EQ(r.hash, TextHash(text));
    EXPECT_EQ(r.figures.depth, fresh.figures.depth);
    EXPECT_EQ(r.figures.solution.first.firstMoves, fresh.figures.solution.first.firstMoves);
    EXPECT_EQ(r.figures.solution.first.working, fresh.figures.solution.first.working);
    ASSERT_EQ(r.figures.solution.moves.size(), fresh.figures.solution.moves.size());
    for (std::size_t m = 0; m < r.figures.solution.moves.size(); ++m) {
      EXPECT_EQ(r.figures.solution.moves[m].piece, fresh.figures.solution.moves[m].piece);
      EXPECT_EQ(r.figures.solution.moves[m].path, fresh.figures.solution.moves[m].path);
      EXPECT_EQ(r.figures.solution.moves[m].door, fresh.figures.solution.moves[m].door);
    }
    ASSERT_EQ(r.figures.mechanics.size(), fresh.figures.mechanics.size());
    for (std::size_t m = 0; m < r.figures.mechanics.size(); ++m) {
      EXPECT_EQ(r.figures.mechanics[m].name, fresh.figures.mechanics[m].name);
      EXPECT_EQ(r.figures.mechanics[m].matters, fresh.figures.mechanics[m].matters);
      EXPECT_EQ(r.figures.mechanics[m].without, fresh.figures.mechanics[m].without);
      EXPECT_EQ(r.figures.mechanics[m].solution.repositions, fresh.figures.mechanics[m].solution.repositions);
    }
  }
  EXPECT_EQ(read.at(2).figures.mechanics.size(), 1u);  // the arrows
}

// Where the grey blocks' order runs out of the level's budget, the record is measured in the
// pairs' order: six coloured blockers in a tunnel over the red piece, six drags.
TEST(Records, AreMeasuredInThePairsOrderWhereTheGreyBlocksOrderRunsOut) {
  std::ifstream in(std::string(SLIDEGATE_RESOURCES) + "/../bench/support/solver_tunnel_coloured.json");
  std::stringstream text;
  text << in.rdbuf();
  RecordBudgets small;
  small.level.maxStates = 100'000;
  const LevelRecord r = MeasureRecord(1, text.str(), small);
  EXPECT_TRUE(r.pairs);
  ASSERT_EQ(r.figures.solution.status, SolveStatus::Solved);
  EXPECT_TRUE(r.figures.solution.minimal);
  EXPECT_EQ(r.figures.depth, 6);
  EXPECT_TRUE(RecordFromJson(nlohmann::json::parse(RecordJson(r).dump()))->pairs);
}

}  // namespace
}  // namespace sg::levels::test

namespace sg::levels::test {
namespace {

TEST_F(LevelSolveCommand, LevelgenRefinesLevelsInPlaceOfTheirLayoutsAndTabulatesThem) {
  LevelSketch s = Corridor();
  s.tiles = {{{2, 0}, 1}};
  fs::create_directories(dir_ / "in");
  Write("in/level30.json", LevelJson(ToLevelConfig(s)));
  const std::string args = "--refine --from 30 --to 30 --in " + (dir_ / "in").string() + " --out " +
                           (dir_ / "outdir").string() + " --table " + (dir_ / "table.md").string();
  ASSERT_EQ(RunTool(LEVELGEN_BINARY, args), 0) << Read("err");
  EXPECT_NE(Read("out").find("without floor tiles"), std::string::npos) << Read("out");
  std::string error;
  const auto refined = LoadLevelConfig((dir_ / "outdir" / "level30.json").string(), error);
  ASSERT_TRUE(refined) << error;
  EXPECT_TRUE(refined->walkDatas.empty());
  EXPECT_EQ(refined->shapeDatas.size(), 3u);
  EXPECT_NE(Read("table.md").find("| 30 |"), std::string::npos);
  // A missing level is an error line and exit 1; refining with a seed is a usage error.
  EXPECT_EQ(RunTool(LEVELGEN_BINARY, "--refine --from 31 --to 31 --in " + (dir_ / "in").string() + " --out " +
                                         (dir_ / "outdir").string()),
            1);
  EXPECT_EQ(RunTool(LEVELGEN_BINARY, "--refine --seed 1 --from 30 --to 30 --in x --out y"), 2);
}

}  // namespace
}  // namespace sg::levels::test
