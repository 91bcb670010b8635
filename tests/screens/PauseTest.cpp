// The pause menu during a level and the settings window on the home screen: which controls each
// shows, the three switches stored inverted, leaving with and without a life, and skipping a
// level for a rewarded advertisement.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/GamePausePanel.h"
#include "screens/GamePauseSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

// One panel serves as both the pause menu and the settings window, so the tests open it from both
// places and check that neither leaves its state to the other.
class Pause : public ScreensTest {
 protected:
  const Ref<Node>& View() { return Mgr().uiPause; }
  /// The level screen at `level` with the pause menu open; `touched` starts the clock first.
  void PauseLevel(int level, bool touched, int lives = 5) {
    // The player and the level are in place before the boot and the start button read them.
    SeedPlayer(level, lives);
    ServeLevels({level});
    Boot();
    ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
    if (touched) host_.TapWorld({0, 0});
    // Confirms that the clock's state is the one asked for, since leaving is free before the first
    // touch and costs a life after it.
    ASSERT_EQ(Map().bPlay, touched);
    ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnstop"));
    ASSERT_TRUE(Shown(View()));
  }
  /// Skips `level` by a granted advertisement, which must build `next`.
  void SkipFor(int level, int next) {
    // The next level must be available before the skip builds it; PauseLevel serves only the level
    // being left.
    ServeLevels({next});
    PauseLevel(level, true);
    // A loss on record for this level, so that the zeros checked below prove the skip cleared it.
    Store().SetInt("tap_faillevel", level);
    Store().SetInt("tap_faillevelCount", 1);
    // Becomes null when the old board is destroyed, which is what the check for it below relies
    // on.
    const Ref<Node> before = Map().LevObj;
    // Put in place before the press; this fake grants the reward unless grantRewards is turned
    // off.
    FakeAds& ads = InstallAds();
    ASSERT_TRUE(Press(View(), "btnNextLevel"));
    EXPECT_EQ(ads.rewardRequests, 1);
    EXPECT_EQ(Level(), next);
    EXPECT_EQ(Store().GetInt("tap_faillevel"), 0);
    EXPECT_EQ(Store().GetInt("tap_faillevelCount"), 0);
    EXPECT_FALSE(Shown(View()));
    EXPECT_TRUE(Shown(Mgr().uiLevelPanel));
    // The new board is looked up only after a frame has run.
    host_.Frame();
    ASSERT_NE(Map().Board(), nullptr);
    EXPECT_EQ(Map().Board()->levelCfg->ID, next);
    EXPECT_NE(Map().LevObj, before) << "a new board";
    EXPECT_FALSE(before) << "the old board is gone";
    EXPECT_FALSE(Map().bPlay) << "the new level waits for its first touch";
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Gold(), 0);
  }
  // The home screen must be the only one of the three showing; a level or pause panel left open
  // over it counts as not home.
  bool OnHome() { return Shown(Mgr().uiInitPanel) && !Shown(Mgr().uiLevelPanel) && !Shown(View()); }
};

// Home's settings card holds only the switches: it fits them, without an empty half below.
TEST_F(Pause, EachVariantsControlsLieInsideItsBoxAndHomesBoxEndsBelowTheLastSwitch) {
  SeedPlayer(12);
  ServeLevels({12});
  Boot();
  // Settings come a second time after the pause menu, to show that the box shrinks back once the
  // taller set of controls has been shown.
  for (bool inLevel : {false, true, false}) {
    if (inLevel) {
      ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
      ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnstop"));
    } else {
      ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnSetting"));
    }
    ExpectBoxFits(View(), inLevel ? "pause" : "settings");
    if (inLevel) {
      ASSERT_TRUE(Press(View(), "btnBackMain"));
    } else {
      ASSERT_TRUE(Press(View(), "btnClose"));
    }
    ASSERT_TRUE(OnHome());
  }
}

TEST_F(Pause, FromHomeOnlyTheSwitchesAndCloseShowAndFromALevelTheLevelControls) {
  SeedPlayer(12);
  Boot();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnSetting"));
  for (const char* name : {"btnAudio", "btnMusic", "btnZhenDong", "btnClose"}) EXPECT_TRUE(ShownIn(View(), name)) << name;
  for (const char* name : {"btnContinue", "btnBackMain", "btnNextLevel", "uCost"}) EXPECT_FALSE(ShownIn(View(), name)) << name;
  // The home title ends in a space, and the comparison is exact.
  EXPECT_EQ(TextIn(View(), "Title"), "设置 ");
  ASSERT_TRUE(Press(View(), "btnClose"));
  EXPECT_TRUE(OnHome());

  // The level is needed only from here on, so it is served just before the start button loads it.
  ServeLevels({12});
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnstop"));
  for (const char* name : {"btnAudio", "btnContinue", "btnBackMain", "btnNextLevel"}) EXPECT_TRUE(ShownIn(View(), name)) << name;
  EXPECT_FALSE(ShownIn(View(), "btnClose"));
  EXPECT_EQ(TextIn(View(), "Title"), "暂停");
  ASSERT_TRUE(Press(View(), "btnContinue"));
  EXPECT_FALSE(Shown(View()));
  EXPECT_TRUE(Shown(Mgr().uiLevelPanel));
}

// A stored value other than 0 or 1 can only be damage: it reads as off, and a press turns it on.
TEST_F(Pause, SwitchesShowOnForZeroAndAPressFlipsThem) {
  struct Case {
    const char* key;
    const char* button;
    const char* mark;
  };
  const Case switches[] = {{"tap_openaudioeffect", "btnAudio", "uiAudioOn"},
                           {"tap_openaudiobackground", "btnMusic", "uiMusicOn"},
                           {"tap_openzhendong", "btnZhenDong", "uiZhenDOn"}};
  // The stored value, whether it reads as on, and what one press stores. A missing key and 0 both
  // read as on and become 1; 1, 7 and -1 read as off and become 0.
  struct Stored {
    std::optional<int> value;
    bool on;
    int afterPress;
  };
  for (const Stored s : {Stored{std::nullopt, true, 1}, Stored{0, true, 1}, Stored{1, false, 0}, Stored{7, false, 0},
                         Stored{-1, false, 0}}) {
    for (const Case& c : switches) {
      SCOPED_TRACE(std::string(c.key) + " = " + (s.value ? std::to_string(*s.value) : "none"));
      if (s.value)
        Store().SetInt(c.key, *s.value);
      else
        Store().DeleteKey(c.key);
    }
    // Boots in the first round only, after the switches were written. Later rounds keep the same
    // screens and change just the store.
    if (!objects_.mgr) {
      SeedPlayer(12);
      Boot();
    }
    // Opening the view again makes the marks follow the values just written.
    GamePauseSystem::Instance().ShowView();
    for (const Case& c : switches) {
      EXPECT_EQ(ShownIn(View(), c.mark), s.on) << c.mark;
      ASSERT_TRUE(Press(View(), c.button));
      EXPECT_EQ(Store().GetInt(c.key), s.afterPress) << c.key;
      // The mark is the inverse of the stored number: 7 shows off, a press stores 0 and the mark
      // appears.
      EXPECT_EQ(ShownIn(View(), c.mark), s.afterPress == 0) << c.mark;
    }
    for (const Case& c : switches) ASSERT_TRUE(Press(View(), c.button));
    // After the second press only 0 and 1 remain: a starting 0 goes to 1 and back to 0, a starting
    // 7 goes to 0 and then to 1, not back to 7.
    for (const Case& c : switches) EXPECT_EQ(Store().GetInt(c.key), s.afterPress == 0 ? 1 : 0) << "a second press flips back";
    GamePauseSystem::Instance().CloseView();
  }
}

TEST_F(Pause, LeavingBeforeTheFirstMoveIsFree) {
  PauseLevel(20, false);
  // No question appears, as the clock was not started; a single press leads home.
  ASSERT_TRUE(Press(View(), "btnBackMain"));
  EXPECT_TRUE(OnHome());
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Map().LevObj.get(), nullptr);
}

TEST_F(Pause, LeavingAfterTheFirstMoveAsksThenCostsOneLifeButNoneWhenUnlimited) {
  PauseLevel(20, true);
  ASSERT_TRUE(Press(View(), "btnBackMain"));
  EXPECT_TRUE(ShownIn(View(), "uCost"));
  EXPECT_FALSE(ShownIn(View(), "uSetting"));
  EXPECT_EQ(TextIn(View(), "uLevel"), "关卡 20");
  EXPECT_EQ(Lives(), 5) << "asking costs nothing";
  // Going back to the level from the question costs nothing either.
  ASSERT_TRUE(Press(View(), "uCost/btnContinue"));
  EXPECT_FALSE(Shown(View()));
  EXPECT_EQ(Lives(), 5);
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnstop"));
  EXPECT_TRUE(ShownIn(View(), "uSetting")) << "the menu opens again, not the question";
  ASSERT_TRUE(Press(View(), "btnBackMain"));
  // The confirming button is a separate control from the menu's btnBackMain, and only this press
  // takes the life: 5 becomes 4.
  ASSERT_TRUE(Press(View(), "btnBackMain2"));
  EXPECT_TRUE(OnHome());
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(Map().LevObj.get(), nullptr);

  // Unlimited lives run until a moment in UTC seconds, here an hour after the host's clock, so
  // they cover the rest of the test.
  Config().GrantUnlimitedLives(host_.WallClock().NowUtc() + 3600);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  host_.TapWorld({0, 0});
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnstop"));
  ASSERT_TRUE(Press(View(), "btnBackMain"));
  ASSERT_TRUE(Press(View(), "btnBackMain2"));
  EXPECT_TRUE(OnHome());
  EXPECT_EQ(Lives(), 4) << "unlimited lives: leaving costs nothing";
}

TEST_F(Pause, SkippingForAnAdvertisementBuildsTheNextLevel) { SkipFor(20, 21); }

// There is no level 301 to go to: the level number stays at 300, yet the old board must still be
// replaced by a new one.
TEST_F(Pause, SkippingTheLastLevelRebuildsIt) { SkipFor(300, 300); }

TEST_F(Pause, AFailedSkipShowsTheLoadingMessageAndKeepsTheLevel) {
  PauseLevel(20, true);
  // The advertisement ends without a reward, so nothing may be skipped.
  InstallAds().grantRewards = false;
  ASSERT_TRUE(Press(View(), "btnNextLevel"));
  EXPECT_TRUE(Shown(View()));
  EXPECT_EQ(Level(), 20);
  EXPECT_TRUE(Mgr().IsErrorShowing());
  // The message says that the advertisement is loading.
  EXPECT_EQ(Mgr().txtErrorlog->text, "广告加载中...");
}

}  // namespace
}  // namespace sg::testing
