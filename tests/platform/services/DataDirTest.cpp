/*
 * Checks how the default data folder is chosen from the environment and that a preferences store
 * can be created and reopened in a nested folder. The Env helper changes process-wide variables
 * for the length of a test, so it has to be alive while DefaultDataDir is called. The store test
 * closes its first store before opening a second one on the same folder.
 */
#include <ostream>
#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/SqlitePrefs.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class Env {
 public:
  // Puts values back in the order they were saved. A name should therefore be set once per Env, as
  // a second Set would save the first one's value and restore it last. A variable that was unset
  // before is unset again, not left empty.
  ~Env() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const char* value) {
    const char* old = getenv(name.c_str());
    // The old value is copied before setenv runs, since the pointer from getenv may not outlive a
    // change to the variable.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name.c_str(), value, 1);
    else unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct DirCase {
  const char* name;
  const char* xdg;  // null: unset
  const char* home;
  const char* expected;
};
void PrintTo(const DirCase& c, std::ostream* out) { *out << c.name; }

class DefaultDataDirFrom : public ::testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDirFrom, TheEnvironment) {
  Env env;
  env.Set("XDG_DATA_HOME", GetParam().xdg);
  env.Set("HOME", GetParam().home);
  EXPECT_EQ(DefaultDataDir(), fs::path(GetParam().expected));
}

// An empty or relative XDG_DATA_HOME counts the same as an unset one, and the folder under HOME is
// used.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDirFrom,
    ::testing::Values(DirCase{"Xdg", "/data/xdg", "/home/p", "/data/xdg/slidegate"},
                      DirCase{"NoXdg", nullptr, "/home/p", "/home/p/.local/share/slidegate"},
                      DirCase{"EmptyXdg", "", "/home/p", "/home/p/.local/share/slidegate"},
                      DirCase{"RelativeXdgIsIgnored", "rel/data", "/home/p", "/home/p/.local/share/slidegate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultDataDir, WithoutHomeStillAnswersAnAbsoluteFolder) {
  Env env;
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("HOME", nullptr);
  const fs::path dir = DefaultDataDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "slidegate");
}

TEST(OpenPrefsInDataDir, CreatesTheFolderAndKeepsTheStoreThere) {
  Log::SetEcho(false);
  testing::TempDir temp;
  const fs::path dataDir = temp / "nested/slidegate";
  {
    auto prefs = OpenPrefsInDataDir(dataDir);
    // A dynamic cast that fails would mean another kind of store came back, one that need not keep
    // anything in the folder.
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    prefs->SetInt("tap_gamelevel", 12);
  }
  EXPECT_TRUE(fs::is_regular_file(dataDir / "prefs.db"));
  // The first store was closed at the end of its block, so the 12 has to come from the file.
  EXPECT_EQ(OpenPrefsInDataDir(dataDir)->GetInt("tap_gamelevel"), 12);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sg
