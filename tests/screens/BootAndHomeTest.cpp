/*
 * Boots the game on a test host and checks which screens stand open, what the home screen's labels
 * read and how both answer to presses. Player records and level data go in before Boot; after it
 * the tests press controls by view and name and let the host run frames or seconds when time
 * matters. Results are read back from the manager's view roots, the controllers' singletons, the
 * map and the store. Several tests write to the store directly, to see whether a screen already
 * showing picks up the new figure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UITextString.h"
#include "screens/GameBuySystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/GameYinSiSystem.h"
#include "screens/gameLoginSystem.h"
#include "screens/GameInitPanel.h"
#include "screens/ScreensFixture.h"
#include "platform/UiSystem.h"

namespace sg::testing {
namespace {

// Names the open screens so that one equality covers them all: a screen open by mistake fails a
// test just as a missing one does. The order is that of the table, not of opening, so settings
// over home reads {"home", "pause"}.
std::vector<std::string> VisibleRoots(GameMgr& mgr) {
  // The table points at the manager's own references, so a view assigned or replaced since the
  // last call is seen. A reference that holds nothing counts as hidden.
  const std::pair<const char*, Ref<Node>*> roots[] = {
      {"home", &mgr.uiInitPanel},   {"level", &mgr.uiLevelPanel},   {"shop", &mgr.uiBuyPanel},
      {"result", &mgr.uiOverPanel}, {"cost", &mgr.uiCostPanel},     {"pause", &mgr.uiPause},
      {"guide", &mgr.uiGuidePanel}, {"rank", &mgr.uiRankVornPanel}, {"revive", &mgr.uiRevivePanel},
      {"offer", &mgr.uiUseItemPanel}, {"login", &mgr.uiLogin},      {"privacy", &mgr.uiYingSi},
  };
  std::vector<std::string> out;
  for (const auto& [name, root] : roots)
    if (root->get() && (*root)->ActiveSelf()) out.push_back(name);
  return out;
}

using BootAndHome = ScreensTest;

TEST_F(BootAndHome, FreshInstallLandsInLevelOneWithoutStoppingAtHome) {
  // No SeedPlayer here: the missing player record is what makes this a first visit.
  ServeLevels({1});
  Boot();
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"level"});
  EXPECT_EQ(Store().GetInt("tap_firstgame"), 1);
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level1");
  // The level is up but waits for the first touch: bStart is set while bPlay is still false.
  EXPECT_TRUE(Map().bStart);
  EXPECT_FALSE(Map().bPlay);
  EXPECT_EQ(Lives(), 5);  // starting charges nothing

  // Leaving and coming back: the first visit is over, home stays.
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnexit"));
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"home"});
  // Showing home once more must not start the level again.
  GameInitSystem::Instance().ShowView();
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"home"});
}

TEST_F(BootAndHome, EveryControllerIsBoundToItsViewAndOnlyHomeShowsForAReturningPlayer) {
  SeedPlayer(12);
  Boot();
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"home"});
  // Controller and manager must hold the same node; otherwise a press found through the manager's
  // root would act on a view its controller does not drive.
  EXPECT_EQ(GameInitSystem::Instance().uiView, Mgr().uiInitPanel);
  EXPECT_EQ(GameLevelSystem::Instance().uiView, Mgr().uiLevelPanel);
  EXPECT_EQ(GameOverSystem::Instance().uiView, Mgr().uiOverPanel);
  EXPECT_EQ(GameBuySystem::Instance().uiView, Mgr().uiBuyPanel);
  EXPECT_EQ(GameGuideSystem::Instance().uiView, Mgr().uiGuidePanel);
  EXPECT_EQ(GameRankVornSystem::Instance().uiView, Mgr().uiRankVornPanel);
  EXPECT_EQ(GameYinSiSystem::Instance().uiView, Mgr().uiYingSi);
  EXPECT_EQ(gameLoginSystem::Instance().uiView, Mgr().uiLogin);
  EXPECT_NE(GameInitSystem::Instance().iBase.get(), nullptr);
  // With a player on record no level is built until one is started.
  EXPECT_EQ(Map().LevObj.get(), nullptr);
}

// The strip's current stop plays its level, as the start control does; a stop ahead says it is
// not open yet.
TEST_F(BootAndHome, TappingTheCurrentStopOnTheStripStartsItsLevelAndAStopAheadOnlySaysWhy) {
  SeedPlayer(12);
  ServeLevels({12});
  Boot();
  ASSERT_TRUE(Shown(Mgr().uiInitPanel));
  // Level2 is the stop of the seeded level, 12, so Level3 stands for 13, which is still ahead.
  Node* ahead = In(Mgr().uiInitPanel, "Level3");
  ASSERT_NE(ahead, nullptr);
  // This tap goes through screen pixels rather than Press, so the stop has to be found by its
  // drawn rectangle.
  const auto aheadRect = GetScene().Ui().RectOf(*ahead->GetComponent<UiElement>());
  ASSERT_TRUE(aheadRect.has_value());
  // Taken before the tap, as the shake moves the node and the end position is compared with this
  // one.
  const Vec3 home = ahead->LocalPosition();
  host_.TapPixels(aheadRect->Center());
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"home"});
  EXPECT_EQ(Map().LevObj.get(), nullptr);
  EXPECT_TRUE(ShownIn(Mgr().uiInitPanel, "Level3/Tip")) << "it says why it does not open";
  // Long enough for both the tip and the shake to end.
  host_.RunSeconds(2);
  EXPECT_FALSE(ShownIn(Mgr().uiInitPanel, "Level3/Tip"));
  EXPECT_EQ(ahead->LocalPosition(), home) << "back in its place after the shake";

  ASSERT_TRUE(Press(Mgr().uiInitPanel, "Level2"));
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"level"});
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level12");
  EXPECT_FALSE(Map().bPlay) << "the tap that opened the level is not its first touch";
}

TEST_F(BootAndHome, StripNearTheEndShowsNumbersPastTheLastLevelWithHardMarks) {
  // The arguments are level, lives and gold, as the labels below show: 297, 5 and 1234.
  SeedPlayer(297, 5, 1234);
  Boot();
  const Ref<Node>& home = Mgr().uiInitPanel;
  std::vector<std::string> numbers;
  // Label i reads the level plus i - 2, so label 2 gives 297 and label 8 gives 303.
  for (int i = 2; i <= 8; ++i) numbers.push_back(TextIn(home, "uiLevel" + std::to_string(i)));
  EXPECT_EQ(numbers, (std::vector<std::string>{"297", "298", "299", "300", "301", "302", "303"}));
  EXPECT_TRUE(ShownIn(home, "uKun1"));  // on the start control
  EXPECT_TRUE(ShownIn(home, "uKun2"));
  // Marks 3 to 8 belong to 298 up to 303; of the numbers on the strip 297 alone is marked here.
  for (int i = 3; i <= 8; ++i) EXPECT_FALSE(ShownIn(home, "uKun" + std::to_string(i))) << i;
  EXPECT_EQ(TextIn(home, "uiLevel1"), "开始游戏");
  // 1234 is shortened to thousands with two decimals.
  EXPECT_EQ(TextIn(home, "uiGold"), "1.23K");
  EXPECT_EQ(TextIn(home, "uiHp"), "5");
  EXPECT_EQ(TextIn(home, "uiHPTime"), "已满");
  auto* panel = home->GetComponent<GameInitPanel>();
  // With lives full there is nothing to count down, so the routine must not be running.
  EXPECT_FALSE(GetScene().IsRoutineRunning(panel->hphuifucoro));
}

TEST_F(BootAndHome, HomeFollowsTheLivesCountdownAndStopsWhenFull) {
  SeedPlayer(12, 5);
  Boot();
  const Ref<Node>& home = Mgr().uiInitPanel;
  Config().ChargeLife();  // what a loss does; the record refreshes the visible home screen
  EXPECT_EQ(TextIn(home, "uiHp"), "4");
  EXPECT_EQ(TextIn(home, "uiHPTime"), "30:00");
  // Slightly over a second, so the one-second step has surely happened and 30:00 has become 29:59.
  host_.RunSeconds(1.05);
  EXPECT_EQ(TextIn(home, "uiHPTime"), "29:59");

  // 1800 seconds are the full thirty minutes for a life; with the 1.05 already run the countdown
  // is past its end.
  host_.RunSeconds(1800);
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(TextIn(home, "uiHp"), "5");
  EXPECT_EQ(TextIn(home, "uiHPTime"), "已满");
  EXPECT_FALSE(GetScene().IsRoutineRunning(home->GetComponent<GameInitPanel>()->hphuifucoro));
}

TEST_F(BootAndHome, HomeWithUnlimitedLivesShowsInfinityAndStartsEvenWithNoLives) {
  SeedPlayer(12, 0);
  ServeLevels({12});
  Boot();
  // The grant takes an absolute end time in UTC seconds, so now plus 600 reads as 10:00.
  Config().GrantUnlimitedLives(static_cast<std::int64_t>(host_.WallClock().NowUtc()) + 600);
  GameInitSystem::Instance().ShowView();
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiHp"), "∞");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiHPTime"), "10:00");
  // The stored count is still the seeded zero; the running grant alone lets the level start.
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  EXPECT_TRUE(Shown(Mgr().uiLevelPanel));
}

TEST_F(BootAndHome, StartWithNoLivesOpensTheLivesShopInstead) {
  SeedPlayer(12, 0);
  ServeLevels({12});
  Boot();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
  // The type tells which shop was asked for, lives here rather than gold.
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::HP);
  EXPECT_FALSE(Shown(Mgr().uiLevelPanel));
  EXPECT_EQ(Map().LevObj.get(), nullptr);

  // The shop's own close leaves its request behind it.
  ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnClose"));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::None);
  // Type and callback go together: a callback left here could still be called after the request it
  // belongs to has ended.
  EXPECT_FALSE(GameBuySystem::Instance().mCallBack);
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
}

TEST_F(BootAndHome, LivesPlusOpensTheShopOnlyBelowFullAndGoldPlusOnlyWithTheSwitchOff) {
  // Five lives are full, so the first press on the lives plus opens nothing.
  SeedPlayer(12, 5);
  Boot();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameHP"));
  EXPECT_FALSE(Shown(Mgr().uiBuyPanel));

  FakeAds& ads = InstallAds();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameGold"));
  EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::Gold);
  // A purchase: the shop runs the callback, which refreshes only the gold in gold mode.
  Store().SetInt("tap_levelGold", 100);
  // Called by hand in place of a purchase, after the store is written, so that the refresh finds
  // 100.
  GameBuySystem::Instance().mCallBack();
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiGold"), "100");
  ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnClose"));

  // This is the switch of the test's name: once it is on, the gold plus no longer opens the shop.
  ads.SetAndroid(true);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameGold"));
  EXPECT_FALSE(Shown(Mgr().uiBuyPanel));
  GameInitSystem::Instance().ShowView();
  EXPECT_TRUE(ShownIn(Mgr().uiInitPanel, "uDibu"));

  // Brings the lives from 5 to 4, so the lives plus has something to sell even with the switch on.
  Config().ChargeLife();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameHP"));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::HP);
}

TEST_F(BootAndHome, ShowingAVisibleScreenAgainRereadsWhatItShows) {
  SeedPlayer(12, 5, 10);
  Boot();
  // Written behind the visible screen's back; the ShowView below has to read the values again
  // although home is already open.
  Store().SetInt("tap_levelGold", 55);
  Store().SetInt("tap_gamelevel", 31);
  GameInitSystem::Instance().ShowView();
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiGold"), "55");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiLevel2"), "31");
  EXPECT_TRUE(ShownIn(Mgr().uiInitPanel, "uKun2"));
}

TEST_F(BootAndHome, TheGoldAndLivesCountersFollowTheStoreOnEveryScreenAtOnce) {
  SeedPlayer(12, 4, 240);
  Boot();
  InstallAds();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameGold"));
  ASSERT_TRUE(Shown(Mgr().uiBuyPanel));
  // The daily bonus of the gold shop: 300 more.
  ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnAdsGold"));
  // 240 seeded plus the bonus of 300.
  EXPECT_EQ(Gold(), 540);
  EXPECT_EQ(TextIn(Mgr().uiBuyPanel, "TopBar/uiGold"), "540");
  // Home lies under the open shop and must agree already, before the shop closes.
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "TopBar/uiGold"), "540");
  ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnClose"));
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "TopBar/uiGold"), "540") << "no older figure comes back with the close";
  // A write from anywhere shows within a frame.
  Store().SetInt("tap_levelGold", 75);
  Store().SetInt("tap_levelHP", 2);
  // One frame is all the counters get to notice the two writes.
  host_.Frame();
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "TopBar/uiGold"), "75");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "TopBar/uiHp"), "2");
}

TEST_F(BootAndHome, RankOpensInPlaceOfHomeAndLeadsBack) {
  SeedPlayer(12);
  Boot();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnRank"));
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"rank"});
  ASSERT_TRUE(Press(Mgr().uiRankVornPanel, "btnHome"));
  EXPECT_EQ(VisibleRoots(Mgr()), std::vector<std::string>{"home"});
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnSetting"));
  // Settings open over home, which stays visible, whereas the rank screen took its place.
  EXPECT_EQ(VisibleRoots(Mgr()), (std::vector<std::string>{"home", "pause"}));
}

TEST_F(BootAndHome, DisplayLanguageAppliesAfterTheBootAndLabelsFollowAChange) {
  SeedPlayer(12);
  // The language is set in the hook handed to Boot, not after it returns, so the first labels read
  // here are already English.
  Boot([this] { Mgr().SetDisplayLanguage(LanguageEnum::En); });
  EXPECT_EQ(Mgr().language, LanguageEnum::En);
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiLevel1"), "PLAY");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "btnSetting"), "Setting");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiHPTime"), "Full");

  // No ShowView follows, so labels on a visible screen must change by themselves.
  Mgr().SetDisplayLanguage(LanguageEnum::Zw);
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiLevel1"), "开始游戏");
  // The trailing space is part of the label's text and of the comparison.
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "btnSetting"), "设置 ");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiHPTime"), "已满");
}

}  // namespace
}  // namespace sg::testing
