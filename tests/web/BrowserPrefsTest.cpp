// The page's store over a real SQLite file, with the browser's copies answered by the test: when
// they start, how writes during one are gathered, and what a refused copy shows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "platform/web/BrowserPrefs.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// The browser: copies asked for wait here until the test answers them.
struct FakeBrowser {
  std::vector<std::function<void(bool)>> waiting;
  int asked = 0;

  BrowserPrefs::Copy Copy() {
    return [this](std::function<void(bool)> done) {
      ++asked;
      waiting.push_back(std::move(done));
    };
  }
  void Answer(bool stored) {
    ASSERT_FALSE(waiting.empty());
    auto done = std::move(waiting.front());
    waiting.erase(waiting.begin());
    done(stored);
  }
};

class BrowserPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sg_browserprefs_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::unique_ptr<BrowserPrefs> Open() {
    return std::make_unique<BrowserPrefs>(OpenSqlitePrefs((dir_ / "prefs.db").string()), browser_.Copy());
  }

  fs::path dir_;
  FakeBrowser browser_;
};

TEST_F(BrowserPrefsTest, EveryWriteIsCopiedAndWritesDuringACopyShareTheNextOne) {
  auto prefs = Open();
  prefs->SetInt("tap_levelGold", 40);
  EXPECT_EQ(browser_.asked, 1);
  EXPECT_TRUE(prefs->Copying());
  EXPECT_FALSE(prefs->HoldsUnsavedWrites()) << "a copy on its way is not a refusal";

  prefs->SetString("name", "a");
  prefs->SetAll({{"tap_gamelevel", 2}, {"tap_levelHP", 4}});
  prefs->DeleteKey("name");
  EXPECT_EQ(browser_.asked, 1) << "writes during a copy wait for it";
  browser_.Answer(true);
  EXPECT_EQ(browser_.asked, 2) << "one more copy takes every write made meanwhile";
  browser_.Answer(true);
  EXPECT_FALSE(prefs->Copying());
  EXPECT_EQ(browser_.asked, 2);

  // The folder's file holds them all, as the copy read it.
  auto reopened = OpenSqlitePrefs((dir_ / "prefs.db").string());
  EXPECT_EQ(reopened->GetInt("tap_levelGold"), 40);
  EXPECT_EQ(reopened->GetInt("tap_gamelevel"), 2);
  EXPECT_FALSE(reopened->HasKey("name"));
  EXPECT_EQ(prefs->GetInt("tap_levelHP"), 4);
  EXPECT_EQ(prefs->All().size(), 3u);
}

TEST_F(BrowserPrefsTest, ARefusedCopyIsUnsavedProgressUntilACopyIsStored) {
  auto prefs = Open();
  prefs->SetInt("tap_levelGold", 40);
  browser_.Answer(false);
  EXPECT_TRUE(prefs->HoldsUnsavedWrites());
  EXPECT_EQ(prefs->GetInt("tap_levelGold"), 40) << "the page keeps what the browser refused";

  prefs->SetInt("tap_levelGold", 80);
  EXPECT_TRUE(prefs->HoldsUnsavedWrites()) << "still unsaved while the next copy is on its way";
  browser_.Answer(true);
  EXPECT_FALSE(prefs->HoldsUnsavedWrites());
}

TEST_F(BrowserPrefsTest, AnEmptyWriteAsksForNoCopy) {
  auto prefs = Open();
  prefs->SetAll({});
  EXPECT_EQ(browser_.asked, 0);
}

TEST_F(BrowserPrefsTest, AnAnswerAfterThePageClosedTheStoreIsIgnored) {
  auto prefs = Open();
  prefs->SetInt("a", 1);
  prefs->SetInt("a", 2);  // a second copy waits for the first
  prefs.reset();
  browser_.Answer(true);  // must neither touch the store nor start the second copy
  EXPECT_EQ(browser_.asked, 1);
}

TEST_F(BrowserPrefsTest, AStoreThatHoldsWritesInMemoryIsUnsavedWhateverTheBrowserSays) {
  BrowserPrefs prefs(std::make_unique<MemoryPrefs>(MemoryPrefs::Role::StandIn), browser_.Copy());
  prefs.SetInt("a", 1);
  browser_.Answer(true);
  EXPECT_TRUE(prefs.HoldsUnsavedWrites());
}

}  // namespace
}  // namespace sg
