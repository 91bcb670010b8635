/*
 * Plays the loss path of a level: a short clock runs out, the revive offer opens, and the run then
 * goes on for gold or an advertisement, or ends in the lost result. Nearly all the set-up goes
 * through one helper that seeds the save, boots and lets the clock expire, so a test begins with
 * the offer already open. From there the tests press controls and compare the panels, the map's
 * run state and the stored save, which together show when gold and lives are really taken. The
 * later tests follow the retry from the lost result, including what happens when no life is left
 * to pay for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/GameBuySystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameRevivePanel.h"
#include "screens/GameReviveSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

class Revive : public ScreensTest {
 protected:
  // Seconds on the served level's clock; the retry check compares the rebuilt level's time with
  // this same value.
  static constexpr int kShortRun = 5;

  /// Plays `level` with a short clock and lets it run out.
  void TimeOutAt(int level, int lives, int gold, bool android = false) {
    // The save and the level are put in place before Boot, and the variant is switched on before
    // the level starts, so the offer opens with its controls already chosen.
    SeedPlayer(level, lives, gold);
    ServeLevels({level}, kShortRun);
    Boot();
    if (android) InstallAds().SetAndroid(true);
    StartLevel();
    // 5 + 1.5 = 6.5 seconds, which leaves a margin after the last tick for the offer to open.
    host_.RunSeconds(kShortRun + 1.5);
  }
  const Ref<Node>& Offer() { return Mgr().uiRevivePanel; }
  const Ref<Node>& Over() { return Mgr().uiOverPanel; }
};

// Running out does not yet count as a loss: the run state stays None and the board stays in place,
// and Lose is set only once the offer is declined.
TEST_F(Revive, TheClockRunningOutOpensTheOfferAndHoldsTheLevel) {
  TimeOutAt(20, 5, 0);
  ASSERT_TRUE(Shown(Offer()));
  EXPECT_EQ(GameReviveSystem::Instance().showType, GameReviveSystem::kShowTimeOut);
  EXPECT_TRUE(ShownIn(Offer(), "uTime"));
  EXPECT_FALSE(ShownIn(Offer(), "uBoom"));
  EXPECT_EQ(TextIn(Offer(), "uTime/Level"), "关卡 20");
  // No facade: the advertisement control is offered, not the gold one.
  EXPECT_TRUE(ShownIn(Offer(), "uTime/btnAdsRevive"));
  EXPECT_FALSE(ShownIn(Offer(), "uTime/btnGoldRevive"));
  EXPECT_EQ(Map().GameRunTime, 0);
  EXPECT_FALSE(Map().bStart);
  EXPECT_EQ(Map().gameRunState, GameRunState::None);
  EXPECT_EQ(TextIn(Mgr().uiLevelPanel, "uiTime"), "00:00");
  EXPECT_NE(Map().LevObj.get(), nullptr);
}

TEST_F(Revive, TheOfferSaysWhichLevelWithASpaceAndMarksItsPaidControls) {
  TimeOutAt(20, 5, 0);
  Mgr().SetDisplayLanguage(LanguageEnum::En);
  // The offer opened while the game was still in Chinese, so it is shown again for its texts to be
  // set in English.
  GameReviveSystem::Instance().ShowView();
  EXPECT_EQ(TextIn(Offer(), "uTime/Level"), "LEVEL 20");
  // The title says what ended the run, not the button's word again.
  EXPECT_EQ(TextIn(Offer(), "uTime/Title"), "Time's up!");
  // This title is read although a timeout keeps the uBoom half hidden, and so is the gold price
  // below: reading a text does not need it on screen.
  EXPECT_EQ(TextIn(Offer(), "uBoom/Title"), "Boom!");
  EXPECT_TRUE(ShownIn(Offer(), "uTime/btnAdsRevive/AdMark")) << "the advertisement control carries the ad mark";
  EXPECT_EQ(TextIn(Offer(), "uTime/btnGoldRevive/Price"), "900") << "the gold control its price";
}

// Checks the price at its boundary: 900 - 900 = 0 is still enough.
TEST_F(Revive, GoldBuysTwentySecondsAndExactlyNineHundredLeavesNothing) {
  TimeOutAt(20, 5, 900, true);
  ASSERT_TRUE(ShownIn(Offer(), "uTime/btnGoldRevive"));
  EXPECT_FALSE(ShownIn(Offer(), "uTime/btnAdsRevive"));
  // Taken before the press, so the check below can tell the same board from one rebuilt with the
  // same name.
  Ref<Node> board = Map().LevObj;
  ASSERT_TRUE(Press(Offer(), "uTime/btnGoldRevive"));
  EXPECT_EQ(Gold(), 0);
  EXPECT_FALSE(Shown(Offer()));
  EXPECT_EQ(Map().GameRunTime, 20);
  EXPECT_TRUE(Map().bStart);
  EXPECT_TRUE(Map().bPlay);
  EXPECT_EQ(board.get(), Map().LevObj.get());  // the same board goes on
  // 1.2 seconds hold one whole tick, so 20 becomes 19.
  host_.RunSeconds(1.2);
  EXPECT_EQ(Map().GameRunTime, 19);
  EXPECT_EQ(TextIn(Mgr().uiLevelPanel, "uiTime"), "00:19");
  EXPECT_EQ(Lives(), 5);
}

// 899 is one short of the price. With the variant on, the press changes nothing: the gold stays,
// the offer stays open and no shop appears.
TEST_F(Revive, TooLittleGoldOpensTheGoldShopOnlyWithoutTheAndroidVariant) {
  TimeOutAt(20, 5, 899, true);
  ASSERT_TRUE(Press(Offer(), "uTime/btnGoldRevive"));
  EXPECT_EQ(Gold(), 899);
  EXPECT_TRUE(Shown(Offer()));
  EXPECT_FALSE(Shown(Mgr().uiBuyPanel));

  // Without the variant the gold control is hidden; its handler opens the gold shop.
  FakeAds* ads = GetScene().Find("Ads", true)->GetComponent<FakeAds>();
  ads->SetAndroid(false);
  Offer()->GetComponent<GameRevivePanel>()->OnBtnGoldRevive();
  EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::Gold);
  EXPECT_EQ(Map().GameRunTime, 0);
}

// Tries the same button three times: with no facade, with one that refuses the reward, and with
// one that grants it.
TEST_F(Revive, AdvertisementReviveFailsWithoutAFacadeAndGrantsWithOne) {
  TimeOutAt(20, 5, 0);
  ASSERT_TRUE(Press(Offer(), "uTime/btnAdsRevive"));
  EXPECT_TRUE(Mgr().IsErrorShowing());
  EXPECT_EQ(Mgr().txtErrorlog->text, "广告加载中...");
  EXPECT_TRUE(Shown(Offer()));
  EXPECT_EQ(Map().GameRunTime, 0);
  // Waits until the first message has gone, so the one seen after the next press must be new.
  host_.RunSeconds(1.1);
  EXPECT_FALSE(Mgr().IsErrorShowing());

  FakeAds& ads = InstallAds();
  ads.grantRewards = false;
  ASSERT_TRUE(Press(Offer(), "uTime/btnAdsRevive"));
  EXPECT_TRUE(Mgr().IsErrorShowing());
  EXPECT_TRUE(Shown(Offer()));

  ads.grantRewards = true;
  ASSERT_TRUE(Press(Offer(), "uTime/btnAdsRevive"));
  // The count is 2 because the first of the three presses came before there was a facade to ask.
  EXPECT_EQ(ads.rewardRequests, 2);
  EXPECT_FALSE(Shown(Offer()));
  EXPECT_EQ(Map().GameRunTime, 20);
  EXPECT_TRUE(Map().bStart);
  host_.RunSeconds(1.2);
  EXPECT_EQ(Map().GameRunTime, 19);
}

TEST_F(Revive, DecliningShowsTheLostResultTakesOneLifeAndRecordsTheFailure) {
  TimeOutAt(20, 5, 0);
  ASSERT_TRUE(Press(Offer(), "btnClose"));
  EXPECT_FALSE(Shown(Offer()));
  ASSERT_TRUE(Shown(Over()));
  EXPECT_TRUE(ShownIn(Over(), "uLost"));
  EXPECT_FALSE(ShownIn(Over(), "uWin"));
  EXPECT_EQ(TextIn(Over(), "uLevel"), "关卡 20");
  EXPECT_EQ(Map().gameRunState, GameRunState::Lose);
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(Level(), 20);
  EXPECT_EQ(Store().GetInt("tap_faillevel"), 20);
  EXPECT_EQ(Store().GetInt("tap_faillevelCount"), 1);
  // 1800 seconds is the 30 minutes one life takes to come back.
  EXPECT_EQ(Config().huifuHpTime, 1800);  // the life starts coming back
  host_.Frame();
  EXPECT_TRUE(Map().Board()->cShapeObject.front().get() == nullptr);  // the board was cleared

  ASSERT_TRUE(Press(Over(), "btnRestart"));
  EXPECT_FALSE(Shown(Over()));
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level20");
  EXPECT_EQ(Map().GameRunTime, kShortRun);
  EXPECT_EQ(Lives(), 4);  // retrying itself costs nothing
}

// The last life goes when the offer is declined (1 - 1 = 0), so the retry has nothing to play with
// and the shop opens over the result. Closing it without buying leaves for home and drops the
// level.
TEST_F(Revive, LosingTheLastLifeLeavesNoneAndRetryOpensTheLivesShopWhoseCloseGoesHome) {
  TimeOutAt(20, 1, 0);
  ASSERT_TRUE(Press(Offer(), "btnClose"));
  EXPECT_EQ(Lives(), 0);
  ASSERT_TRUE(Press(Over(), "btnRestart"));
  EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::HP);
  EXPECT_TRUE(Shown(Over()));

  ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnClose"));
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_FALSE(Shown(Over()));
  EXPECT_FALSE(Shown(Mgr().uiLevelPanel));
  EXPECT_EQ(Map().LevObj.get(), nullptr);
}

TEST_F(Revive, ALifeBoughtForARetryRestartsTheLevel) {
  TimeOutAt(20, 1, 0);
  ASSERT_TRUE(Press(Offer(), "btnClose"));
  ASSERT_TRUE(Press(Over(), "btnRestart"));
  Store().SetInt("tap_levelHP", 1);  // what the shop's purchase does
  // Stands in for the end of a purchase, so the life has to be in the store before the callback
  // runs.
  GameBuySystem::Instance().mCallBack();
  EXPECT_FALSE(Shown(Over()));
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_TRUE(Map().bStart);
}

TEST_F(Revive, WithUnlimitedLivesALossTakesNothingAndTheAndroidVariantKeepsTheFailCount) {
  SeedPlayer(20, 1, 0);
  ServeLevels({20}, kShortRun);
  Boot();
  InstallAds().SetAndroid(true);
  // The argument is an end time in UTC seconds, not a duration. One hour from the host's clock
  // outlasts the 6.5 seconds played.
  Config().GrantUnlimitedLives(static_cast<std::int64_t>(host_.WallClock().NowUtc()) + 3600);
  StartLevel();
  host_.RunSeconds(kShortRun + 1.5);
  ASSERT_TRUE(Press(Offer(), "btnClose"));
  EXPECT_EQ(Lives(), 1);
  // The failed level is recorded as 20 but the count stays 0, where the same loss without the
  // variant makes it 1.
  EXPECT_EQ(Store().GetInt("tap_faillevelCount"), 0);
  EXPECT_EQ(Store().GetInt("tap_faillevel"), 20);
}

}  // namespace
}  // namespace sg::testing
