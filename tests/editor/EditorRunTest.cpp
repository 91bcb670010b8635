// `slidegate --edit` driven by a script of clicks: it builds a small level (resize, a shape, a
// drag, a door, an undone obstacle), saves it, plays it in the game and comes back; the saved
// file then plays to the win through --scenario. Files that do not read are told in the editor
// and in the log, and nothing is overwritten.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "editor/LevelDocument.h"
#include "support/FileText.h"

namespace sg::editor {
namespace {

namespace fs = std::filesystem;
using support::Slurp;
using nlohmann::json;

const fs::path kScripts = fs::path(SLIDEGATE_TESTS_DIR) / "editor" / "scripts";

struct Outcome {
  int status = -1;
  std::map<std::string, json> dumps;
  std::string err;
};

class EditorRun : public ::testing::Test {
 protected:
  EditorRun() {
    dir_ = fs::temp_directory_path() /
           ("sg_editor_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  ~EditorRun() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  /// Runs the binary; with `timeoutSeconds`, a run that takes longer is stopped and fails.
  Outcome Slidegate(const std::string& args, int timeoutSeconds = 0) const {
    const std::string limit = timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : "";
    const std::string command = limit + "'" + SLIDEGATE_BINARY + "' " + args + " >'" + (dir_ / "out").string() + "' 2>'" +
                                (dir_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.err = Slurp(dir_ / "err");
    std::istringstream lines(Slurp(dir_ / "out"));
    for (std::string line; std::getline(lines, line);) {
      json d = json::parse(line);
      o.dumps[d["label"]] = d;
    }
    return o;
  }
  Outcome Edit(const fs::path& file, const std::string& script, const std::string& more = "") const {
    return Slidegate("--edit '" + file.string() + "' --scenario '" + (kScripts / script).string() + "' " + more);
  }

  fs::path dir_;
};

TEST_F(EditorRun, AScriptBuildsALevelSavesItAndTheSavedFilePlaysToTheWin) {
  const fs::path file = dir_ / "level42.json";
  const Outcome run = Edit(file, "build_small_level.json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json& placed = run.dumps.at("placed")["editor"];
  EXPECT_EQ(placed["width"], 3);
  EXPECT_EQ(placed["height"], 3);
  EXPECT_EQ(placed["selection"]["name"], "Shape1");
  EXPECT_EQ(placed["colour"], 2);
  const json& built = run.dumps.at("built")["editor"];
  EXPECT_EQ(built["verdict"], "solvable in 1 move") << built;
  EXPECT_EQ(built["saved"], false);
  EXPECT_TRUE(built["canRedo"]) << "the obstacle was undone";
  EXPECT_EQ(run.dumps.at("built")["board"]["obstacles"].size(), 0u);
  // The solution, one move at a time on the board: the shape leaves, and the level comes back.
  EXPECT_EQ(run.dumps.at("step 1")["editor"]["step"], 1);
  EXPECT_TRUE(run.dumps.at("step 1")["board"]["shapes"].empty());
  EXPECT_EQ(run.dumps.at("step 0")["editor"]["step"], 0);
  EXPECT_EQ(run.dumps.at("step 0")["board"]["shapes"].size(), 1u);
  EXPECT_EQ(run.dumps.at("saved")["editor"]["saved"], true);
  // Playing opened the level in the game, and the Editor button came back to the editor.
  const json& played = run.dumps.at("played");
  EXPECT_TRUE(played["editor"]["playing"]);
  EXPECT_EQ(played["run"]["gameRunState"], 1) << played["run"];
  EXPECT_FALSE(run.dumps.at("back")["editor"]["playing"]);
  EXPECT_EQ(run.dumps.at("back")["board"]["shapes"].size(), 1u) << "the editor shows its level again";

  // The file is a level record the game reads: the shape beside its door on the left.
  const json level = json::parse(Slurp(file));
  EXPECT_EQ(level["ID"], 42);
  EXPECT_EQ(level["Width"], 3);
  EXPECT_EQ(level["MapData"], "111111111");
  ASSERT_EQ(level["shapeDatas"].size(), 1u);
  EXPECT_EQ(level["shapeDatas"][0]["point"]["x"], "0");
  EXPECT_EQ(level["shapeDatas"][0]["point"]["y"], "1");
  EXPECT_EQ(level["shapeDatas"][0]["ColorID"], 2);
  json scenario = {{"prefs", {{"tap_gamelevel", 42}, {"tap_firstgame", 1}, {"tap_levelHP", 5}}},
                   {"start", "level"},
                   {"levels", {{"42", level}}},
                   {"steps", json::parse(R"([{"frames": 2}, {"press": [0, 1]}, {"frames": 1}, {"move": [-2, 1], "frames": 10},
                                              {"release": true}, {"seconds": 2}, {"dump": "end"}])")}};
  std::ofstream(dir_ / "play.json") << scenario.dump();
  const Outcome play = Slidegate("--scenario '" + (dir_ / "play.json").string() + "'");
  ASSERT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(play.dumps.at("end")["run"]["gameRunState"], 1);
  EXPECT_TRUE(play.dumps.at("end")["board"]["shapes"].empty());
}

// A file the editor could not read (too wide a board, no JSON, a named pipe, a folder) is told
// at once, in the panel and the log; a save then keeps it and writes the level beside it.
TEST_F(EditorRun, AFileThatDoesNotReadIsToldAndKeptWhenTheDesignerSaves) {
  std::ofstream(dir_ / "wide.json") << R"({"ID": 1, "CreameraPoint": {"x": "0", "y": "0", "z": "0"}, "RunTime": 60, "Width": 10, "Height": 4,
    "MapData": "1111111111111111111111111111111111111111"})";
  std::ofstream(dir_ / "broken.json") << "{ not json";
  ASSERT_EQ(::mkfifo((dir_ / "pipe.json").c_str(), 0644), 0);
  fs::create_directories(dir_ / "folder.json");
  std::ofstream(dir_ / "script.json") << R"({"steps": [{"frames": 2}, {"dump": "open"}, {"button": "btnSave"}, {"frames": 1},
                                                       {"dump": "saved"}, {"button": "btnSave"}, {"frames": 1}, {"dump": "again"}]})";
  const struct {
    const char* file;
    const char* says;
  } cases[] = {{"wide.json", "the board is 10 x 4 cells; the editor takes boards from 1 x 1 to 9 x 12"},
               {"broken.json", "is not a level file"},
               {"pipe.json", "is a named pipe, not a level file"},
               {"folder.json", "is a folder, not a level file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = dir_ / c.file;
    const bool regular = fs::is_regular_file(file);
    const std::string before = regular ? Slurp(file) : "";
    // `timeout`: a named pipe must not keep the editor waiting for a writer.
    const Outcome run = Slidegate("--edit '" + file.string() + "' --scenario '" + (dir_ / "script.json").string() + "'", 60);
    ASSERT_EQ(run.status, 0) << run.err;
    const json& open = run.dumps.at("open");
    const std::string message = open["editor"]["message"];
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    bool logged = false;
    for (const json& line : open["logs"]) logged |= line["level"] == "error" && line["text"].get<std::string>().find(c.says) != std::string::npos;
    EXPECT_TRUE(logged) << open["logs"];
    EXPECT_EQ(open["editor"]["width"], 6) << "a blank level is open instead";

    const fs::path beside = dir_ / (fs::path(c.file).stem().string() + "-1.json");
    const json& saved = run.dumps.at("saved")["editor"];
    EXPECT_TRUE(saved["saved"]);
    EXPECT_EQ(saved["file"], beside.string()) << "later saves go to the new file";
    EXPECT_NE(saved["message"].get<std::string>().find("is not the file the editor read, so it is kept; saved " + beside.string()),
              std::string::npos)
        << saved["message"];
    EXPECT_EQ(run.dumps.at("again")["editor"]["message"], "saved " + beside.string());
    if (regular) {
      EXPECT_EQ(Slurp(file), before) << "the file that was not read is never written over";
    }
    EXPECT_EQ(fs::is_fifo(file), c.file == std::string("pipe.json"));
    std::string error;
    const auto written = LevelDocument::ReadFile(beside, error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(written->Width, 6);
    fs::remove(beside);
  }
}

// A level edited through a link is saved into the file the link names, and the link stays.
TEST_F(EditorRun, SavingFollowsALinkToTheFileItNames) {
  fs::create_directories(dir_ / "real");
  fs::copy_file(fs::path(SLIDEGATE_RESOURCES) / "Config" / "level3.json", dir_ / "real" / "level3.json");
  fs::create_symlink("real/level3.json", dir_ / "link.json");
  std::ofstream(dir_ / "script.json") << R"({"steps": [{"frames": 2}, {"button": "btnShorter"}, {"button": "btnSave"}, {"frames": 1}, {"dump": "saved"}]})";
  const Outcome run = Slidegate("--edit '" + (dir_ / "link.json").string() + "' --scenario '" + (dir_ / "script.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.dumps.at("saved")["editor"]["message"], "saved " + (dir_ / "link.json").string());
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  std::string error;
  const auto level = LevelDocument::ReadFile(dir_ / "real" / "level3.json", error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->Width, run.dumps.at("saved")["editor"]["width"]);
}

TEST_F(EditorRun, SavingIntoAFolderThatDoesNotExistIsToldAndWritesNothing) {
  std::ofstream(dir_ / "script.json") << R"({"steps": [{"frames": 2}, {"button": "btnSave"}, {"frames": 1}, {"dump": "save"}]})";
  const fs::path file = dir_ / "gone" / "level3.json";
  const Outcome run = Slidegate("--edit '" + file.string() + "' --scenario '" + (dir_ / "script.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const json& save = run.dumps.at("save");
  EXPECT_NE(save["editor"]["message"].get<std::string>().find("does not exist"), std::string::npos) << save["editor"];
  EXPECT_FALSE(save["editor"]["saved"]);
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

TEST_F(EditorRun, KeysDeleteUndoRedoSaveAndLeave) {
  const fs::path file = dir_ / "level8.json";  // level 8 has a tutorial, which must not cover the editor
  const Outcome run = Edit(file, "keys.json", "--dump");
  ASSERT_EQ(run.status, 0) << run.err;
  auto shapes = [&](const char* label) { return run.dumps.at(label)["board"]["shapes"].size(); };
  EXPECT_EQ(shapes("placed"), 1u);
  EXPECT_EQ(shapes("deleted"), 0u) << "Delete takes the selected shape away";
  EXPECT_EQ(shapes("undone"), 1u) << "Ctrl+Z brings it back";
  EXPECT_EQ(shapes("plain z"), 1u) << "Z without Ctrl does nothing";
  EXPECT_TRUE(run.dumps.at("plain z")["editor"]["canRedo"]);
  EXPECT_EQ(shapes("redone"), 0u) << "Ctrl+Y deletes it again";
  // Escape with changes not saved only warns; after Ctrl+S it leaves, first the game, then the editor.
  EXPECT_FALSE(run.dumps.at("warned")["editor"]["leaving"]);
  EXPECT_NE(run.dumps.at("warned")["editor"]["message"].get<std::string>().find("not saved"), std::string::npos);
  EXPECT_TRUE(run.dumps.at("saved")["editor"]["saved"]);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(run.dumps.at("back")["editor"]["playing"]) << "Escape in the game comes back to the editor";
  EXPECT_FALSE(run.dumps.at("back")["editor"]["leaving"]);
  // The last Escape leaves: the run ends there, and the final dump shows it.
  EXPECT_TRUE(run.dumps.at("end")["editor"]["leaving"]);
  EXPECT_EQ(run.err, "");
}

TEST_F(EditorRun, ThePanelSpeaksTheGamesLanguageWhileTheStateAndLogStayEnglish) {
  const fs::path file = dir_ / "gone" / "level3.json";
  const struct {
    const char* lang;
    const char* status;
    const char* verdict;
    const char* message;
  } cases[] = {{"en", "6 x 8  tool: Select  colour 1", "the solver cannot play it: shapeDatas is empty", "cannot save"},
               {"zh", "6 x 8  工具：选择  颜色 1", "求解器无法运行：shapeDatas is empty", "保存失败：cannot save"}};
  for (const auto& c : cases) {
    std::ofstream(dir_ / "script.json") << R"({"lang": ")" << c.lang << R"(", "steps": [{"frames": 2}, {"button": "btnSave"}, {"frames": 1}, {"dump": "save"}]})";
    const Outcome run = Slidegate("--edit '" + file.string() + "' --scenario '" + (dir_ / "script.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const json& editor = run.dumps.at("save")["editor"];
    EXPECT_EQ(editor["panel"]["status"].get<std::string>().rfind(c.status, 0), 0u) << editor["panel"];
    EXPECT_EQ(editor["panel"]["verdict"], c.verdict);
    EXPECT_EQ(editor["panel"]["message"].get<std::string>().rfind(c.message, 0), 0u) << editor["panel"];
    EXPECT_EQ(editor["verdict"], "the solver cannot play it: shapeDatas is empty");
    EXPECT_EQ(editor["message"].get<std::string>().rfind("cannot save", 0), 0u) << editor;
  }
}

}  // namespace
}  // namespace sg::editor
