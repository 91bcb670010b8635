// The editor in the game's scene, saving over a file that someone else changed, replaced or put
// there after the editor read what stood at its path: that file is kept and the level is saved
// beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/BootGame.h"
#include "editor/LevelDocument.h"
#include "editor/LevelEditor.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "support/FileText.h"

namespace sg::editor {
namespace {

namespace fs = std::filesystem;

using support::Slurp;

class EditorSave : public ::testing::Test {
 protected:
  EditorSave() {
    Log::SetEcho(false);
    dir_ = fs::temp_directory_path() / ("sg_editsave_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    host_.GetScene().Resources().SetRoot(SLIDEGATE_RESOURCES);
    BootGame(host_.GetScene());
    host_.Frame();
  }
  ~EditorSave() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    Log::SetEcho(true);
  }
  LevelEditor& Open(const fs::path& file) {
    auto* editor = host_.GetScene().CreateNode("LevelEditor")->AddComponent<LevelEditor>();
    editor->options.file = file;
    editor->options.waitForSolver = true;
    host_.Frames(2);
    return *editor;
  }

  HeadlessHost host_;
  fs::path dir_;
};

struct Meddling {
  const char* name;
  std::function<void(const fs::path&)> change;  // done to the file while the editor has it open
};

TEST_F(EditorSave, AFileThatChangedOrAppearedSinceItWasReadIsKept) {
  const fs::path level3 = fs::path(SLIDEGATE_RESOURCES) / "Config" / "level3.json";
  const Meddling cases[] = {
      {"rewritten", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "\n"; }},
      {"replaced", [](const fs::path& f) {
         fs::remove(f);
         std::ofstream(f) << "theirs";
       }},
      {"appeared where there was none", [](const fs::path& f) { std::ofstream(f) << "theirs"; }},
  };
  for (const Meddling& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "level3.json";
    fs::remove(file);
    fs::remove(dir_ / "level3-1.json");
    const bool fresh = std::string(c.name).starts_with("appeared");
    if (!fresh) fs::copy_file(level3, file);
    LevelEditor& editor = Open(file);
    c.change(file);
    const std::string theirs = Slurp(file);
    editor.Save();
    EXPECT_EQ(Slurp(file), theirs) << "their file is kept";
    EXPECT_EQ(editor.options.file, dir_ / "level3-1.json");
    EXPECT_EQ(editor.Message(), "" + file.string() + " is not the file the editor read, so it is kept; saved " +
                                    (dir_ / "level3-1.json").string());
    std::string error;
    EXPECT_TRUE(LevelDocument::ReadFile(dir_ / "level3-1.json", error)) << error;
    // The editor's own file is saved over from then on.
    editor.Save();
    EXPECT_EQ(editor.Message(), "saved " + (dir_ / "level3-1.json").string());
    host_.GetScene().Destroy(editor.GetNode());
    host_.Frame();
  }
}

// Saving twice over the file the editor read writes it both times.
TEST_F(EditorSave, TheFileTheEditorReadIsSavedOver) {
  const fs::path file = dir_ / "level3.json";
  fs::copy_file(fs::path(SLIDEGATE_RESOURCES) / "Config" / "level3.json", file);
  LevelEditor& editor = Open(file);
  for (int i = 0; i < 2; ++i) {
    editor.Save();
    EXPECT_EQ(editor.Message(), "saved " + file.string());
    EXPECT_EQ(editor.options.file, file);
  }
  EXPECT_FALSE(fs::exists(dir_ / "level3-1.json"));
}

}  // namespace
}  // namespace sg::editor
