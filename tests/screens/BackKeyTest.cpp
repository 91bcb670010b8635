// The back key: it closes the dialog on top, pauses a level with no dialog, and on the home
// screen asks whether to quit.

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/UiSystem.h"
#include "screens/BackKey.h"
#include "screens/GameCostSystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

class BackKeyTest : public ScreensTest {
 protected:
  void SetUp() override {
    SeedPlayer(5);
    ServeLevels({5});
    Boot();
  }
  void PressBack() {
    GetScene().Input().PressBack();
    host_.Frame();
  }
  Node* Quit() { return GetScene().Root()->Find(BackKey::kQuitView); }
};

TEST_F(BackKeyTest, OnTheHomeScreenItAsksWhetherToQuitAndBackAgainStays) {
  ASSERT_TRUE(GameInitSystem::IsShowing());
  ASSERT_NE(Quit(), nullptr);
  EXPECT_FALSE(Quit()->ActiveSelf());
  PressBack();
  EXPECT_TRUE(Quit()->ActiveSelf());
  PressBack();  // the question is the dialog on top now: back closes it
  EXPECT_FALSE(Quit()->ActiveSelf());
  EXPECT_FALSE(GetScene().Services().App().QuitRequested());
  PressBack();
  ASSERT_TRUE(Press(Ref<Node>(Quit()), "btnYes"));
  EXPECT_TRUE(GetScene().Services().App().QuitRequested());
}

TEST_F(BackKeyTest, MoreGamesListsGamesAndBackClosesOnlyThatCard) {
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnOtherGame"));
  ASSERT_TRUE(ShownIn(Mgr().uiInitPanel, "uOtherGame"));
  int games = 0;
  for (const auto& child : In(Mgr().uiInitPanel, "uOtherGame/Box")->Children()) games += child->name == "Game";
  EXPECT_EQ(games, 3);
  PressBack();
  EXPECT_FALSE(ShownIn(Mgr().uiInitPanel, "uOtherGame"));
  EXPECT_FALSE(Quit()->ActiveSelf()) << "no quit question over the card";
  PressBack();
  EXPECT_TRUE(Quit()->ActiveSelf());
}

TEST_F(BackKeyTest, OnATutorialCardItGoesOnAsTheCardsOwnButtonDoes) {
  Store().SetInt("tap_guideID", 2);  // the hammer's card is still to come, with level 12
  Store().SetInt("tap_gamelevel", 12);
  ServeLevels({12});
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  ASSERT_TRUE(GameGuideSystem::IsShowing());
  PressBack();
  EXPECT_TRUE(ShownIn(Mgr().uiGuidePanel, "uiguideItem")) << "on to the item page";
  EXPECT_TRUE(GameGuideSystem::IsShowing());
  EXPECT_EQ(GameLevelSystem::Instance().useItem, UseItemType::None) << "back never arms the booster";
}

TEST_F(BackKeyTest, InALevelItPausesThenClosesTheDialogOnTop) {
  StartLevel();
  PressBack();
  EXPECT_TRUE(GamePauseSystem::IsShowing());
  PressBack();
  EXPECT_FALSE(GamePauseSystem::IsShowing());
  EXPECT_TRUE(Map().bStart) << "the level goes on";

  // The restart question closes without a life spent.
  const int lives = Lives();
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnReplayGame"));
  ASSERT_TRUE(GameCostSystem::IsShowing());
  PressBack();
  EXPECT_FALSE(GameCostSystem::IsShowing());
  EXPECT_EQ(Lives(), lives);
  EXPECT_FALSE(GamePauseSystem::IsShowing());
}

// The settings' colour-blind switch: it turns the marks on and off at once and keeps the choice in
// the player record. It lives with the back key's tests as both are reached from the home screen.
TEST_F(BackKeyTest, TheColourBlindSwitchTurnsTheMarksOnAndOffAndIsStored) {
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnSetting"));
  ASSERT_TRUE(GamePauseSystem::IsShowing());
  EXPECT_FALSE(GetScene().Ui().colorBlind);
  EXPECT_FALSE(ShownIn(Mgr().uiPause, "uiColorBlindOn"));
  ASSERT_TRUE(Press(Mgr().uiPause, "btnColorBlind"));
  EXPECT_TRUE(GetScene().Ui().colorBlind);
  EXPECT_TRUE(ShownIn(Mgr().uiPause, "uiColorBlindOn"));
  EXPECT_EQ(Store().GetInt("tap_colorblind"), 1);
  ASSERT_TRUE(Press(Mgr().uiPause, "btnColorBlind"));
  EXPECT_FALSE(GetScene().Ui().colorBlind);
  EXPECT_EQ(Store().GetInt("tap_colorblind"), 0);
  PressBack();  // the settings close by their close control
  EXPECT_FALSE(GamePauseSystem::IsShowing());
}

}  // namespace
}  // namespace sg::testing
