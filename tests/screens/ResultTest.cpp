#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/UiSystem.h"
#include "screens/GameBuySystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverPanel.h"
#include "screens/GameReviveSystem.h"
#include "screens/ScreenPicture.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

// The board's win test and win sequence are driven directly here: the level is marked won with
// the clock stopped and, 0.9 s later, the result screen shows.
class Result : public ScreensTest {
 protected:
  void PlayLevel(int level, int lives = 5, int gold = 0, int runTime = kRunTime) {
    SeedPlayer(level, lives, gold);
    ServeLevels({level, std::min(level + 1, 300)}, runTime);
    Boot();
    StartLevel();
  }
  const Ref<Node>& Over() { return Mgr().uiOverPanel; }
  /// Runs the clock out; the revive offer opens.
  void TimeOut() {
    host_.RunSeconds(Map().GameRunTime + 1.5);
    ASSERT_TRUE(Shown(Mgr().uiRevivePanel));
  }
};

TEST_F(Result, WinShowsFortyGoldAdvancesTheLevelAndPaysOnlyOnContinue) {
  PlayLevel(20, 5, 100);
  Store().SetInt("tap_faillevel", 20);
  Store().SetInt("tap_faillevelCount", 2);
  WinLevel();
  ASSERT_TRUE(Shown(Over()));
  EXPECT_TRUE(ShownIn(Over(), "uWin"));
  EXPECT_FALSE(ShownIn(Over(), "uLost"));
  EXPECT_TRUE(ShownIn(Over(), "uEffect"));
  EXPECT_EQ(TextIn(Over(), "uiTxt"), "40");
  EXPECT_EQ(TextIn(Over(), "uWinLevel"), "关卡 20") << "the level just won, as a loss names its own";
  EXPECT_EQ(Level(), 21);
  EXPECT_EQ(Gold(), 100);
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Store().GetInt("tap_faillevel"), 0);
  EXPECT_EQ(Store().GetInt("tap_faillevelCount"), 0);
  EXPECT_FALSE(Map().bPlay);

  // The Chinese title grows in over a second, then the continue control appears.
  EXPECT_TRUE(ShownIn(Over(), "uScaleImgzw"));
  EXPECT_FALSE(ShownIn(Over(), "uScaleImg"));
  EXPECT_FALSE(ShownIn(Over(), "btnComplete"));
  host_.RunSeconds(1.1);
  EXPECT_TRUE(ShownIn(Over(), "btnComplete"));
  EXPECT_FALSE(ShownIn(Over(), "btnShare"));

  ASSERT_TRUE(Press(Over(), "btnComplete"));
  EXPECT_EQ(Gold(), 140);
  EXPECT_FALSE(Shown(Over()));
  EXPECT_FALSE(ShownIn(Over(), "uEffect"));
  EXPECT_TRUE(Shown(Mgr().uiLevelPanel));
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level21");
  EXPECT_EQ(Map().gameRunState, GameRunState::None);
}

TEST_F(Result, TheWinArrivesTitleGrowingGoldCountingSparklesInFrontAndContinueFadingIn) {
  PlayLevel(20);
  WinLevel();
  EXPECT_LT(In(Over(), "uScaleImgzw")->LocalScale().x, 0.5f);
  // The reward is 40 all along; the label is drawn counting up to it.
  const Text* gold = In(Over(), "uiTxt")->GetComponent<Text>();
  ASSERT_NE(gold, nullptr);
  auto drawn = [&] { return std::stoi(PlainText(gold->shown.value_or(gold->text))); };
  std::vector<int> counts;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gold->text, "40");
    counts.push_back(drawn());
    host_.RunSeconds(0.1);
  }
  EXPECT_EQ(counts.front(), 0);
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_GT(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0 && n < 40; }), 2);
  EXPECT_EQ(drawn(), 40);
  EXPECT_EQ(PlainText(gold->shown.value_or(gold->text)), "+40") << "drawn as what the player earns";

  // Every sparkle is drawn after the dialog box, so in front of it.
  const std::vector<UiElement*> order = GetScene().Ui().DrawOrder();
  auto at = [&](const Node* n) { return std::find(order.begin(), order.end(), n->GetComponent<UiElement>()) - order.begin(); };
  const Node* effect = In(Over(), "uEffect");
  ASSERT_NE(effect, nullptr);
  ASSERT_FALSE(effect->Children().empty());
  for (const auto& sparkle : effect->Children()) EXPECT_GT(at(sparkle.get()), at(In(Over(), "Box")));

  // Continue appears when the title is done, fading in.
  while (!ShownIn(Over(), "btnComplete")) host_.Frame();
  const Image* button = In(Over(), "btnComplete")->GetComponent<Image>();
  EXPECT_LT(button->color.a, 0.5f);
  host_.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(button->color.a, 1);
}

TEST_F(Result, LeavingAWonLevelForHomeKeepsTheAdvanceAndPaysTheRewardSeenCountingUp) {
  PlayLevel(20, 5, 100);
  WinLevel();
  host_.RunSeconds(1.1);
  ASSERT_TRUE(Press(Over(), "btnBackMain"));
  EXPECT_EQ(Level(), 21);
  EXPECT_EQ(Gold(), 140);
  EXPECT_EQ(Config().GamePendingGold(), 0);
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_FALSE(Shown(Mgr().uiLevelPanel));
  EXPECT_EQ(Map().LevObj.get(), nullptr);
  // Home's gold reads 140 and is drawn counting up to it from the 100 it showed before.
  const Text* gold = In(Mgr().uiInitPanel, "TopBar/uiGold")->GetComponent<Text>();
  EXPECT_EQ(gold->text, "140");
  ASSERT_TRUE(gold->shown.has_value());
  EXPECT_LT(std::stoi(*gold->shown), 140);
  EXPECT_GE(std::stoi(*gold->shown), 100);
  host_.RunSeconds(1);
  EXPECT_FALSE(gold->shown.has_value());
}

TEST_F(Result, AOneFrameTapOnContinueIsTheButtonsAndNotTheNextBoardsFirstTouch) {
  PlayLevel(20, 5, 100);
  WinLevel();
  host_.RunSeconds(1.1);
  const Node* node = In(Over(), "btnComplete");
  ASSERT_NE(node, nullptr);
  const auto rect = GetScene().Ui().RectOf(*node->GetComponentInChildren<UiElement>());
  ASSERT_TRUE(rect.has_value());
  // Press and release arrive between two frames, as a quick click does in a window.
  host_.PressPixels(rect->Center());
  host_.Release();
  host_.Frame();
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level21");
  host_.RunSeconds(0.5);
  EXPECT_FALSE(Map().bPlay) << "the tap on Continue started the next level's clock";
  ASSERT_NE(Map().Board(), nullptr);
  EXPECT_EQ(Map().Board()->uiTouchShape.get(), nullptr);
  // The next press on the board is the player's again.
  host_.TapWorld({0, 0});
  EXPECT_TRUE(Map().bPlay);
}

struct WinCase {
  int level;
  int storedAfter;
  int interstitials;
};
void PrintTo(const WinCase& c, std::ostream* out) { *out << "level " << c.level; }

class ResultWin : public Result, public ::testing::WithParamInterface<WinCase> {};

TEST_P(ResultWin, AdvancesTheStoredLevelUpToTheLastAndAsksForInterstitialsAfterFourteen) {
  const WinCase c = GetParam();
  SeedPlayer(c.level);
  Store().SetInt("tap_guideID", 17);  // every tutorial seen
  ServeLevels({c.level, std::min(c.level + 1, 300)});
  Boot();
  FakeAds& ads = InstallAds();
  StartLevel();
  WinLevel();
  EXPECT_EQ(Level(), c.storedAfter);
  EXPECT_EQ(ads.interstitials, c.interstitials);
  host_.RunSeconds(1.1);
  ASSERT_TRUE(Press(Over(), "btnComplete"));
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level" + std::to_string(c.storedAfter));
}

INSTANTIATE_TEST_SUITE_P(Levels, ResultWin,
                         ::testing::Values(WinCase{14, 15, 0}, WinCase{15, 16, 1}, WinCase{300, 300, 1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Result, EnglishShowsTheOtherTitle) {
  SeedPlayer(20);
  ServeLevels({20, 21});
  Boot([this] { Mgr().SetDisplayLanguage(LanguageEnum::En); });
  StartLevel();
  WinLevel();
  EXPECT_FALSE(ShownIn(Over(), "uScaleImgzw"));
  EXPECT_TRUE(ShownIn(Over(), "uScaleImg"));
}

TEST_F(Result, AWinBeforeATutorialLevelShowsTheTutorialFirst) {
  PlayLevel(6, 5, 0);  // the next level, 7, has its tutorial on the way in
  Store().SetInt("tap_guideID", 0);  // a new player
  ServeLevels({7}, 45);
  WinLevel();
  host_.RunSeconds(1.1);
  ASSERT_TRUE(Press(Over(), "btnComplete"));
  EXPECT_TRUE(Shown(Mgr().uiGuidePanel));
  EXPECT_EQ(GameGuideSystem::Instance().guideType, GuideType::SevenGuide);
  EXPECT_FALSE(Shown(Over()));
  EXPECT_EQ(Gold(), 0);  // paid when the tutorial closes
  // Behind the card the level band names the coming level and its full clock.
  EXPECT_EQ(TextIn(Mgr().uiLevelPanel, "uiPuTongNan/Number"), "7");
  EXPECT_EQ(TextIn(Mgr().uiLevelPanel, "uiTime"), GameConfig::GetSecondsToTimeFormat(45));
  ASSERT_TRUE(Press(Mgr().uiGuidePanel, "btnHideClose"));
  EXPECT_EQ(Gold(), 40);
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level7");
  EXPECT_FALSE(GameGuideSystem::Instance().CallBack);
}

}  // namespace
}  // namespace sg::testing

namespace sg::testing {
namespace {

TEST_F(Result, StillsOpenTheNamedScreenAndRefuseUnknownNames) {
  SeedPlayer(20);
  ServeLevels({20, 21});
  Boot();
  std::string error;
  EXPECT_FALSE(ScreenPicture::Open(host_, "attic", error));
  EXPECT_EQ(error, "unknown screen \"attic\" (home|level|result|pause|shop|revive|guide|privacy|login)");
  EXPECT_FALSE(ScreenPicture::Open(host_, "hom", error)) << "a part of a name is not a name";
  ASSERT_TRUE(ScreenPicture::Open(host_, "result", error)) << error;
  EXPECT_TRUE(Shown(Mgr().uiLevelPanel));
  EXPECT_TRUE(ShownIn(Mgr().uiOverPanel, "uWin"));
  EXPECT_TRUE(ShownIn(Mgr().uiOverPanel, "btnComplete"));
  ASSERT_TRUE(ScreenPicture::Open(host_, "home", error));
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_FALSE(Shown(Mgr().uiLevelPanel));

  Store().SetInt("tap_gamelevel", 99);  // no such level file
  EXPECT_FALSE(ScreenPicture::Open(host_, "level", error));
  EXPECT_EQ(error, "the current level could not be built");
}

}  // namespace
}  // namespace sg::testing
