// Every screen shown in one language holds no text of the other: from the first start's privacy
// notice and login screen on, home, the level with its HUD, every dialog over it, the shop in each
// of its modes, the results and the rank, in Chinese (the game's own language, never chosen) and
// in English chosen before the start.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/GameLevelConfigVorn.h"
#include "data/GameTexts.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/GameReviveSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/gameLoginSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

// The texts of one language that the other language does not share, from both tables.
std::set<std::string> OnlyIn(bool chinese) {
  std::set<std::string> mine, theirs;
  for (const std::string& key : GameTexts::Keys()) {
    mine.insert(GameTexts::In(key, chinese));
    theirs.insert(GameTexts::In(key, !chinese));
  }
  for (const auto& [key, text] : GameLevelConfigVorn::language()) {
    mine.insert(chinese ? text.ZW() : text.EN());
    theirs.insert(chinese ? text.EN() : text.ZW());
  }
  std::set<std::string> only;
  for (const std::string& t : mine)
    if (!t.empty() && !theirs.contains(t)) only.insert(t);
  return only;
}

// Chinese script (CJK ideographs, their punctuation and full-width forms) anywhere in the text.
bool HasChineseScript(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t cp = c & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
    i += static_cast<std::size_t>(length);
  }
  return false;
}

std::string PathOf(const Node& node) {
  std::string path = node.name;
  for (const Node* p = node.Parent(); p && p->Parent(); p = p->Parent()) path = p->name + "/" + path;
  return path;
}

class ScreenLanguage : public ScreensTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool Chinese() const { return GetParam(); }

  /// Fails for every label on screen that holds a text of the other language, and in English for
  /// every label with Chinese script in it.
  void ExpectNoOtherLanguage(const std::string& moment) {
    static const std::set<std::string> chineseOnly = OnlyIn(true), englishOnly = OnlyIn(false);
    const std::set<std::string>& other = Chinese() ? englishOnly : chineseOnly;
    int labels = 0;
    for (const Text* text : GetScene().Root()->GetComponentsInChildren<Text>(true)) {
      const Node* node = text->GetNode();
      if (!node->ActiveInHierarchy() || text->text.empty()) continue;
      ++labels;
      EXPECT_FALSE(other.contains(text->text) || (!Chinese() && HasChineseScript(text->text)))
          << moment << ": " << PathOf(*node) << " shows \"" << text->text << "\"";
    }
    EXPECT_GT(labels, 0) << moment;
  }
  template <class System>
  void Dialog(const std::string& name) {
    System::Instance().ShowView();
    ExpectNoOtherLanguage(name);
    System::Instance().CloseView();
  }
};

TEST_P(ScreenLanguage, NoScreenShowsATextOfTheOtherLanguage) {
  SeedPlayer(20, 3, 5000);
  for (const char* lock : {"tap_ItemDOneLock", "tap_ItemDTwoLock", "tap_ItemDThreeLock"}) Store().SetInt(lock, 1);
  Store().SetInt("tap_UserAgreeYingSi", 0);
  ServeLevels({20, 21});
  objects_ = BootGame(GetScene());
  if (!Chinese()) Mgr().SetDisplayLanguage(LanguageEnum::En);
  host_.Frame();
  ExpectNoOtherLanguage("the privacy notice over the login screen");
  ASSERT_TRUE(Press(Mgr().uiYingSi, "btnAgree"));
  host_.Frames(2);
  if (Shown(Mgr().uiLogin)) {
    ExpectNoOtherLanguage("the login screen");
    ASSERT_TRUE(Press(Mgr().uiLogin, "btnLogin"));
    host_.Frames(2);
  }
  ASSERT_TRUE(Shown(Mgr().uiInitPanel));
  InstallAds();
  ExpectNoOtherLanguage("home");
  // A login the store refused says so over the login screen.
  Ads::instance->bLogin = false;
  gameLoginSystem::Instance().LoginState();
  ExpectNoOtherLanguage("a refused login");
  host_.RunSeconds(2);
  Ads::instance->bLogin = true;
  gameLoginSystem::Instance().LoginState();
  ASSERT_TRUE(Shown(Mgr().uiInitPanel));
  Dialog<GamePauseSystem>("settings over home");
  Dialog<GameRankVornSystem>("rank");
  GameInitSystem::Instance().ShowView();
  for (BuyType type : {BuyType::Time, BuyType::ChuiZi, BuyType::Chui, BuyType::Gold, BuyType::HP}) {
    GameBuySystem::Instance().Open(type);
    ExpectNoOtherLanguage("shop mode " + std::to_string(static_cast<int>(type)));
    GameBuySystem::Instance().CloseView();
  }

  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  host_.TapWorld({0, 0});
  ExpectNoOtherLanguage("level");
  Dialog<GamePauseSystem>("pause");
  Dialog<GameCostSystem>("restart cost");
  Dialog<GameUseItemSystem>("booster offer");
  GameReviveSystem::Instance().showType = GameReviveSystem::kShowTimeOut;
  Dialog<GameReviveSystem>("revive");
  GameGuideSystem::Instance().guideType = GuideType::HammerGuide;
  Dialog<GameGuideSystem>("booster tutorial");
  WinLevel();
  ExpectNoOtherLanguage("won");
  GameOverSystem::Instance().CloseView();
  Map().gameRunState = GameRunState::Lose;
  Dialog<GameOverSystem>("lost");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLanguage, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
}  // namespace sg::testing
