/*
 * Drives the level screen as a player would and checks what it shows against the stored record,
 * the clock and the armed booster. A test seeds the store and serves a level, boots, and opens the
 * level from the home screen; a first touch on the board then starts the clock. From there it
 * presses buttons or advances host time, and reads labels and visibility back from the panel. Some
 * changes reach the screen only on the next frame, so those checks run a frame first. Booster
 * state lives in the store and the level system, which the tests also change directly to set up a
 * case.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/GameBuySystem.h"
#include "screens/GameLevelPanel.h"
#include "screens/GameLevelSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

class LevelHud : public ScreensTest {
 protected:
  /// A player at `level` with every booster unlocked and two of each.
  void BootAt(int level, int runTime = kRunTime) {
    SeedPlayer(level);
    // A lock key of 1 means unlocked and 0 means locked.
    for (const char* lock : {"tap_ItemDOneLock", "tap_ItemDTwoLock", "tap_ItemDThreeLock"}) Store().SetInt(lock, 1);
    for (const char* count : {"tap_ItemDOne", "tap_ItemDTwo", "tap_ItemDThree"}) Store().SetInt(count, 2);
    ServeLevels({level}, runTime);
    Boot();
  }
  const Ref<Node>& Hud() { return Mgr().uiLevelPanel; }
  UseItemType Armed() { return GameLevelSystem::Instance().useItem; }
  // Dereferenced without a check, so the level panel must already exist; the tests call this only
  // after BootAt.
  GameLevelPanel& Panel() { return *Hud()->GetComponent<GameLevelPanel>(); }
};

TEST_F(LevelHud, ShowsLevelBadgeTimeGoldAndTheBoosterCounts) {
  BootAt(31);
  // Written after the boot but before the level opens, which is when the panel has to pick these
  // values up.
  Store().SetInt("tap_levelGold", 2500);
  Store().SetInt("tap_ItemDTwo", -1);
  Store().SetInt("tap_ItemDThree", 0);
  Store().SetInt("tap_ItemDThreeLock", 0);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  EXPECT_TRUE(ShownIn(Hud(), "uiKunNan"));  // 31 is hard
  EXPECT_FALSE(ShownIn(Hud(), "uiPuTongNan"));
  EXPECT_EQ(Panel().uiKNLv->text, "31");
  EXPECT_EQ(TextIn(Hud(), "uiTime"), "01:00");
  EXPECT_EQ(TextIn(Hud(), "uiGold"), "2.5K");
  // Hammer: count 2. Hairdryer: below 0 shows "+". Clock: locked.
  EXPECT_TRUE(Shown(Panel().uOne.propertyNumRoot));
  EXPECT_EQ(Panel().uOne.Num->text, "2");
  EXPECT_FALSE(Shown(Panel().uOne.propertyAdd));
  EXPECT_FALSE(Shown(Panel().uTwo.propertyNumRoot));
  EXPECT_TRUE(Shown(Panel().uTwo.propertyAdd));
  EXPECT_TRUE(Shown(Panel().uThree.Lock));
  EXPECT_FALSE(Shown(Panel().uThree.Icon));
  EXPECT_FALSE(Shown(Panel().uThree.Meng));
  // The slot's background copies its sprite and colour from one of two sample images in the panel,
  // uLockImg when locked and uULockImg when unlocked.
  EXPECT_EQ(Panel().uThree.propertyBj->sprite, Panel().uLockImg->sprite);
  EXPECT_EQ(Panel().uThree.propertyBj->color, Panel().uLockImg->color);
  EXPECT_EQ(Panel().uOne.propertyBj->color, Panel().uULockImg->color);
}

TEST_F(LevelHud, ALevelWithTheDragHintSaysItsGoalInWordsUntilTheFirstTouchOfAPiece) {
  BootAt(2);
  std::string level = SmallLevel(2, kRunTime);
  // Goes in before the last closing brace, so the hint's fields join the outermost object of the
  // level's JSON; the leading comma separates them from the field before.
  level.insert(level.rfind('}'), R"(, "bGuide": 1, "startPoint": {"x": "1", "y": "1", "z": "0"},
    "endPoint": {"x": "1", "y": "2", "z": "0"})");
  // Replaces the plain level 2 that BootAt served, and must do so before the start button loads
  // it.
  GetScene().Resources().SetTextOverride("Config/level2", level);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  host_.Frame();
  EXPECT_TRUE(ShownIn(Hud(), "Goal/Caption"));
  // The text tells the player to drag the block to the door of the same colour to let it out.
  EXPECT_EQ(TextIn(Hud(), "Goal/Caption"), "把方块拖到同色的门，让它出去");
  // The touch lands on the hint's start point, x 1 and y 1, where the piece to drag lies.
  host_.TapWorld({1, 1});
  host_.Frame();
  EXPECT_FALSE(ShownIn(Hud(), "Goal/Caption")) << "gone with the hand";

  // A level without the hint never shows it.
  GameLevelSystem::Instance().CloseView();
  // Puts the plain level 2 back, so reopening the same level number shows that the caption depends
  // on the level's data and not on its number.
  ServeLevels({2});
  GameLevelSystem::Instance().ShowView();
  host_.Frame();
  EXPECT_FALSE(ShownIn(Hud(), "Goal/Caption"));
}

TEST_F(LevelHud, MasksCoverTheSlotsUntilTheClockStarts) {
  BootAt(9);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  EXPECT_TRUE(Shown(Panel().uOne.Meng));
  EXPECT_TRUE(Shown(Panel().uThree.Meng));
  host_.TapWorld({0, 0});  // the first touch on the board
  // The masks follow the clock's state on a later frame, not within the touch itself.
  host_.Frames(2);
  EXPECT_FALSE(Shown(Panel().uOne.Meng));
  EXPECT_FALSE(Shown(Panel().uThree.Meng));
}

TEST_F(LevelHud, BoosterTutorialLevelsAreNeverMasked) {
  BootAt(12);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  // The clock has not started here either, yet level 12 shows no masks where level 9 did.
  EXPECT_FALSE(Shown(Panel().uOne.Meng));
  EXPECT_FALSE(Shown(Panel().uTwo.Meng));
}

TEST_F(LevelHud, TimeDisplayFollowsTheClockAndStopsWhenTheScreenCloses) {
  BootAt(20);
  StartLevel();
  // A little over two seconds, so that the second tick has surely passed: 60 - 2 = 58.
  host_.RunSeconds(2.1);
  EXPECT_EQ(Map().GameRunTime, 58);
  EXPECT_EQ(TextIn(Hud(), "uiTime"), "00:58");
  EXPECT_TRUE(GetScene().IsRoutineRunning(Panel().coroRunTime));
  GameLevelSystem::Instance().CloseView();
  // Closing the view must also end its time routine, or it would go on running for a hidden panel.
  EXPECT_FALSE(GetScene().IsRoutineRunning(Panel().coroRunTime));
}

TEST_F(LevelHud, LockedSlotsDoNothingAndEmptyOnesOpenTheShopInTheirMode) {
  struct Case {
    const char* button;
    const char* lockKey;
    const char* countKey;
    BuyType shop;
  };
  const Case cases[] = {
      {"btnHammer", "tap_ItemDOneLock", "tap_ItemDOne", BuyType::ChuiZi},
      {"btnHairdrye", "tap_ItemDTwoLock", "tap_ItemDTwo", BuyType::Chui},
      {"btnTime", "tap_ItemDThreeLock", "tap_ItemDThree", BuyType::Time},
  };
  BootAt(20);
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Store().SetInt(c.lockKey, 0);
    // The time is compared as well because an accepted clock would add seconds without arming a
    // booster or opening the shop.
    const int before = Map().GameRunTime;
    ASSERT_TRUE(Press(Hud(), c.button));
    EXPECT_EQ(Armed(), UseItemType::None);
    EXPECT_FALSE(Shown(Mgr().uiBuyPanel));
    EXPECT_EQ(Map().GameRunTime, before);

    Store().SetInt(c.lockKey, 1);
    // Unlocked but empty: the same press now opens the shop in the mode of this slot's booster.
    Store().SetInt(c.countKey, 0);
    ASSERT_TRUE(Press(Hud(), c.button));
    EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
    EXPECT_EQ(GameBuySystem::Instance().mBuyType, c.shop);
    // A purchase: the slot shows its new count (and "+" again at 0).
    Store().SetInt(c.countKey, 3);
    // Stands in for a purchase: the count is written straight to the store, then the shop's
    // callback tells the slot to refresh.
    GameBuySystem::Instance().mCallBack();
    // The shop must be closed again, since the next round starts by expecting it hidden.
    ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnClose"));
    EXPECT_EQ(Armed(), UseItemType::None);
  }
  EXPECT_EQ(Panel().uOne.Num->text, "3");
  EXPECT_EQ(Panel().uThree.Num->text, "3");
}

TEST_F(LevelHud, HammerAndHairdryerArmOneAtATimeAndToggleOff) {
  BootAt(20);
  StartLevel();
  ASSERT_TRUE(Press(Hud(), "btnHammer"));
  EXPECT_EQ(Armed(), UseItemType::Hammer);
  EXPECT_FALSE(ShownIn(Hud(), "URootLv"));
  EXPECT_TRUE(ShownIn(Hud(), "uItemHammer"));
  EXPECT_FALSE(ShownIn(Hud(), "uItemHairdryer"));
  // The band says what to do next, not only which booster is armed, and the bar rims its slot.
  EXPECT_EQ(TextIn(Hud(), "uItemHammer/Tip"), "点一个方块，用锤子敲它");
  // The rim around the armed slot is updated by a frame, while the band above changes within the
  // press.
  host_.Frame();
  EXPECT_TRUE(ShownIn(Hud(), "btnHammerArmed"));
  EXPECT_FALSE(ShownIn(Hud(), "btnHairdryeArmed"));

  ASSERT_TRUE(Press(Hud(), "btnHairdrye"));  // ignored while the hammer is armed
  EXPECT_EQ(Armed(), UseItemType::Hammer);
  // A second press on the armed booster's own button puts it away.
  ASSERT_TRUE(Press(Hud(), "btnHammer"));
  EXPECT_EQ(Armed(), UseItemType::None);
  EXPECT_TRUE(ShownIn(Hud(), "URootLv"));
  EXPECT_FALSE(ShownIn(Hud(), "uItemRoot"));
  host_.Frame();
  EXPECT_FALSE(ShownIn(Hud(), "btnHammerArmed"));

  ASSERT_TRUE(Press(Hud(), "btnHairdrye"));
  EXPECT_EQ(Armed(), UseItemType::Hairdrye);
  EXPECT_TRUE(ShownIn(Hud(), "uItemHairdryer"));
  // The band's cancel button is the other way to disarm.
  ASSERT_TRUE(Press(Hud(), "btnTipNoSure"));
  EXPECT_EQ(Armed(), UseItemType::None);
  EXPECT_TRUE(ShownIn(Hud(), "URootLv"));
  EXPECT_EQ(Store().GetInt("tap_ItemDTwo"), 2);  // arming uses nothing
}

TEST_F(LevelHud, WithTheAndroidVariantBoostersWaitForTheClockToStart) {
  BootAt(20);
  FakeAds& ads = InstallAds();
  ads.SetAndroid(true);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  ASSERT_TRUE(Press(Hud(), "btnHammer"));
  // The press reaches the button but arms nothing, as the clock has not started. The same press
  // works below once the variant is off, so the wait belongs to the Android variant alone.
  EXPECT_EQ(Armed(), UseItemType::None);
  ads.SetAndroid(false);
  ASSERT_TRUE(Press(Hud(), "btnHammer"));
  EXPECT_EQ(Armed(), UseItemType::Hammer);
}

TEST_F(LevelHud, ClockAddsExactlyTwentySecondsOnlyOnceTheLevelIsInPlay) {
  BootAt(20);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  ASSERT_TRUE(Press(Hud(), "btnTime"));  // before the first touch: nothing
  EXPECT_EQ(Map().GameRunTime, 60);
  // A refused press must not use up a clock.
  EXPECT_EQ(Store().GetInt("tap_ItemDThree"), 2);

  host_.TapWorld({0, 0});  // the first touch on the board
  // Half a second past the first tick, so no other tick falls near the press: 60 - 1 = 59, then 59
  // + 20 = 79, shown as 01:19.
  host_.RunSeconds(1.5);
  ASSERT_EQ(Map().GameRunTime, 59);
  ASSERT_TRUE(Press(Hud(), "btnTime"));
  EXPECT_EQ(Map().GameRunTime, 79);
  EXPECT_EQ(Store().GetInt("tap_ItemDThree"), 1);
  EXPECT_EQ(TextIn(Hud(), "uiTime"), "01:19");
  EXPECT_EQ(Panel().uThree.Num->text, "1");
  EXPECT_EQ(Armed(), UseItemType::None);
  // The gain rises beside the time, then goes.
  host_.Frame();
  EXPECT_TRUE(ShownIn(Hud(), "TimeGain"));
  EXPECT_EQ(TextIn(Hud(), "TimeGain"), "+20");
  host_.RunSeconds(1.2);
  EXPECT_FALSE(ShownIn(Hud(), "TimeGain"));
}

TEST_F(LevelHud, ANewLevelsFullTimeIsNoGain) {
  BootAt(20, 5);
  StartLevel();
  // Seven seconds outlast the five of this level.
  host_.RunSeconds(7);  // the clock runs out; the revive offer is declined
  ASSERT_TRUE(Press(Mgr().uiRevivePanel, "btnClose"));
  ASSERT_TRUE(Press(Mgr().uiOverPanel, "btnRestart"));
  // The restart lifts the time from 0 back to 5, which must not be shown as a gain. Ten frames are
  // checked because the label could appear on any of them.
  for (int i = 0; i < 10; ++i) {
    host_.Frame();
    EXPECT_FALSE(ShownIn(Hud(), "TimeGain")) << "frame " << i;
  }
}

TEST_F(LevelHud, PauseOnlyWithNoBoosterArmedAndNoResult) {
  BootAt(20);
  StartLevel();
  ASSERT_TRUE(Press(Hud(), "btnHammer"));
  // Calls the handler directly, so that its own check for an armed booster is tested whether or
  // not the button can be reached.
  GameLevelSystem::Instance().uiView->GetComponent<GameLevelPanel>()->OnBtnPause();
  EXPECT_FALSE(Shown(Mgr().uiPause));
  ASSERT_TRUE(Press(Hud(), "btnTipNoSure"));

  ASSERT_TRUE(Press(Hud(), "btnstop"));
  EXPECT_TRUE(Shown(Mgr().uiPause));
  const int left = Map().GameRunTime;
  host_.RunSeconds(3);
  EXPECT_EQ(Map().GameRunTime, left);  // the pause screen holds the clock
  ASSERT_TRUE(Press(Mgr().uiPause, "btnContinue"));

  // The result is set by hand, without playing the level to a loss.
  Map().gameRunState = GameRunState::Lose;
  ASSERT_TRUE(Press(Hud(), "btnstop"));
  EXPECT_FALSE(Shown(Mgr().uiPause));
}

TEST_F(LevelHud, HomeFromTheHudCostsNoLife) {
  BootAt(20);
  StartLevel();
  // A Ref reads as null once its node is destroyed, so this copy later tells whether the board is
  // really gone.
  Ref<Node> board = Map().LevObj;
  ASSERT_TRUE(Press(Hud(), "btnexit"));
  EXPECT_EQ(Lives(), 5);
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_FALSE(Shown(Hud()));
  EXPECT_EQ(board.get(), nullptr);
  EXPECT_FALSE(Map().bStart);
}

TEST_F(LevelHud, RestartAsksFirstOnlyWhileInPlayAndTheConfirmationCostsALife) {
  BootAt(20);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  // Called directly while the clock stands still; the restart question must not open yet.
  Panel().OnBtnReplayGame();  // clock not started
  EXPECT_FALSE(Shown(Mgr().uiCostPanel));

  host_.TapWorld({0, 0});  // the first touch on the board
  host_.RunSeconds(2.1);
  ASSERT_TRUE(Press(Hud(), "btnReplayGame"));
  ASSERT_TRUE(Shown(Mgr().uiCostPanel));
  EXPECT_EQ(TextIn(Mgr().uiCostPanel, "uLv"), "关卡 20");
  const int left = Map().GameRunTime;
  host_.RunSeconds(2);
  EXPECT_EQ(Map().GameRunTime, left);
  ASSERT_TRUE(Press(Mgr().uiCostPanel, "btnClose"));  // cancel: the level goes on
  EXPECT_EQ(Lives(), 5);
  // Enough for one more tick, which shows that cancelling released the clock.
  host_.RunSeconds(1.1);
  EXPECT_LT(Map().GameRunTime, left);

  Ref<Node> board = Map().LevObj;
  ASSERT_TRUE(Press(Hud(), "btnReplayGame"));
  ASSERT_TRUE(Press(Mgr().uiCostPanel, "btnReplay"));
  EXPECT_EQ(Lives(), 4);
  EXPECT_FALSE(Shown(Mgr().uiCostPanel));
  EXPECT_EQ(board.get(), nullptr);
  // A new board with the same name, the full 60 seconds and the clock waiting for a first touch:
  // nothing of the abandoned attempt remains.
  ASSERT_NE(Map().LevObj.get(), nullptr);
  EXPECT_EQ(Map().LevObj->name, "level20");
  EXPECT_EQ(Map().GameRunTime, 60);
  EXPECT_FALSE(Map().bPlay);
}

TEST_F(LevelHud, RestartWithTheLastLifeOpensTheLivesShopAndItsCloseGoesHome) {
  BootAt(20);
  Store().SetInt("tap_levelHP", 1);
  StartLevel();
  ASSERT_TRUE(Press(Hud(), "btnReplayGame"));
  ASSERT_TRUE(Press(Mgr().uiCostPanel, "btnReplay"));
  EXPECT_EQ(Lives(), 0);
  EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::HP);
  // With no life left the board is removed and no new one is built, so closing the shop can only
  // lead home.
  EXPECT_EQ(Map().LevObj.get(), nullptr);
  ASSERT_TRUE(Press(Mgr().uiBuyPanel, "btnClose"));
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_FALSE(Shown(Hud()));
  EXPECT_FALSE(Shown(Mgr().uiCostPanel));
}

}  // namespace
}  // namespace sg::testing
