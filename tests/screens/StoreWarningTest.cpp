// The player is told on screen, once, when the store stops saving progress: a real SQLite file
// whose write lock another program holds, or a store file that cannot be opened at all.

#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "data/GameLevelConfigVorn.h"
#include "data/GameTexts.h"
#include "platform/SqlitePrefs.h"
#include "platform/services/FileSizeLimit.h"
#include "platform/services/TempDir.h"
#include "screens/GameInitSystem.h"
#include "ScreensFixture.h"

namespace sg {
// The test log names the language instead of dumping its bytes.
static void PrintTo(LanguageEnum language, std::ostream* out) { *out << (language == LanguageEnum::Zw ? "Chinese" : "English"); }
}  // namespace sg

namespace sg::testing {
namespace {

class StoreWarning : public ScreensTest, public ::testing::WithParamInterface<LanguageEnum> {
 protected:
  ~StoreWarning() override {
    if (locker_) sqlite3_close(locker_);
    Log::SetEcho(true);
  }

  void UseStoreFile(const std::filesystem::path& path) { GetScene().Services().SetPrefs(OpenSqlitePrefs(path.string())); }

  /// Another connection takes the file's write lock, so every write of the game is refused.
  void Lock() {
    if (!locker_) {
      ASSERT_EQ(sqlite3_open(file_.c_str(), &locker_), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Unlock() { ASSERT_EQ(sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }

  /// The error box's text while it shows, else "".
  std::string Box() { return Mgr().IsErrorShowing() ? Mgr().txtErrorlog->text : std::string(); }

  int ErrorLineCount() {
    int n = 0;
    for (const auto& line : Log::TakeLines()) n += line.level == LogLine::Level::Error;
    return n;
  }

  TempDir dir_;
  const std::filesystem::path file_ = dir_ / "prefs.db";
  sqlite3* locker_ = nullptr;
};

// Lives below five: the life countdown writes every second, so the lock is met by the game's own
// writes. The warning shows once in the language on screen, waits for a box already up, and comes
// back only after the file has taken the held writes and refused again.
TEST_P(StoreWarning, RefusedWritesAreToldOnScreenOncePerSpellInTheLanguageShown) {
  const LanguageEnum lang = GetParam();
  HeadlessHost& host = host_;
  UseStoreFile(file_);
  SeedPlayer(5, 3, 100);
  Boot([&] { Mgr().SetDisplayLanguage(lang); });
  const std::string warning = GameTexts::In("store.unsaved", lang == LanguageEnum::Zw);
  ASSERT_FALSE(warning.empty());
  host.RunSeconds(2);
  EXPECT_EQ(Box(), "");
  Log::TakeLines();

  // A message already up keeps the box; the warning follows it.
  Mgr().ShowError(GameLevelConfigVorn::Getlanguage("jinbibuzu"));
  Lock();
  host.RunSeconds(1.5);  // a countdown write is refused
  EXPECT_TRUE(Store().HoldsUnsavedWrites());
  EXPECT_EQ(Box(), warning);
  host.RunSeconds(GameMgr::kStoreWarningSeconds);
  EXPECT_EQ(Box(), "");
  Config().SetGamelevelGold(140);
  host.RunSeconds(10);
  EXPECT_EQ(Box(), "") << "told once, not once per refused write";
  EXPECT_EQ(ErrorLineCount(), 1);
  EXPECT_EQ(Config().GamelevelGold(), 140);

  Unlock();
  host.RunSeconds(1.5);  // the next countdown write saves what was held
  EXPECT_FALSE(Store().HoldsUnsavedWrites());
  EXPECT_EQ(Box(), "");
  Lock();
  host.RunSeconds(1.5);
  EXPECT_EQ(Box(), warning) << "a new spell of refusals is told again";
}

// A store path that cannot be opened (a folder stands there): the game plays on in memory and says
// so once the screens are up.
TEST_P(StoreWarning, AStoreThatCannotBeOpenedIsToldAsTheGameStarts) {
  std::filesystem::create_directories(file_);
  UseStoreFile(file_);
  SeedPlayer(5);
  Boot([&] { Mgr().SetDisplayLanguage(GetParam()); });
  EXPECT_EQ(Box(), GameTexts::In("store.unsaved", GetParam() == LanguageEnum::Zw));
  EXPECT_EQ(ErrorLineCount(), 1);
  host_.RunSeconds(GameMgr::kStoreWarningSeconds + 1);
  EXPECT_EQ(Box(), "");
  host_.RunSeconds(5);
  EXPECT_EQ(Box(), "");
}

// A store on a full disk at start: the player's own record shows on the home screen with the
// warning, and what they earn is kept for the session.
TEST_P(StoreWarning, AStoreThatCannotBeWrittenShowsTheRecordAndIsToldAsTheGameStarts) {
  OpenSqlitePrefs(file_.string())->SetAll({{"tap_gamelevel", 31}, {"tap_guideID", 17}, {"tap_levelHP", 5},
                                          {"tap_levelGold", 140}, {"tap_firstgame", 1}, {"tap_UserAgreeYingSi", 1}});
  {
    FileSizeLimit full(0);
    UseStoreFile(file_);
  }
  Boot([&] { Mgr().SetDisplayLanguage(GetParam()); });
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiLevel2"), "31");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiGold"), "140");
  EXPECT_EQ(Box(), GameTexts::In("store.unsaved", GetParam() == LanguageEnum::Zw));
  EXPECT_EQ(ErrorLineCount(), 1);
  Config().SetGamelevelGold(180);
  GameInitSystem::Instance().ShowView();
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiGold"), "180");
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreWarning, ::testing::Values(LanguageEnum::Zw, LanguageEnum::En),
                         [](const auto& info) { return info.param == LanguageEnum::Zw ? "Chinese" : "English"; });

}  // namespace
}  // namespace sg::testing
