// The board's input loop through the pointer: which first press starts the level clock.

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "progress/GameConfig.h"
#include "screens/GameCostSystem.h"
#include "screens/GameLevelPanel.h"
#include "screens/GameLevelSystem.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kRunTime = 60;

// gtest constructs a new fixture for every TEST_F, so each test starts on a newly built level
// whose clock has not started; the boot frame and the board's first tick have already run. The one
// piece stands on (1, 0), leaving cells such as (3, 3) and (0, 3) empty.
class FirstPress : public ::testing::Test {
 protected:
  FirstPress() : play_(Level().Text()) {}

  static LevelJson Level() {
    LevelJson level(4, 4);
    level.RunTime(kRunTime).Door(LevelJson::Up, {{1, 3}}, 1).Piece(1, 1, {1, 0});
    return level;
  }

  /// A HUD button named `name` over the board cell `cell`, as the level screen would have it.
  void PutButtonOver(Vec2i cell, const char* name) {
    Scene& scene = play_.GetScene();
    Node* canvas = scene.CreateNode("HudCanvas");
    canvas->AddComponent<Canvas>();
    Node* button = scene.CreateNode(name, canvas);
    // Host pixels count from the top left with y down, so half the reference size comes off x and
    // y is flipped: pixel (640, 760) becomes canvas position (100, 200). Another screen size would
    // put the button off its cell.
    const Vec2 px = play_.Host().WorldToPixels({static_cast<float>(cell.x), static_cast<float>(cell.y)});
    // Canvas pixels: origin at the centre, y up; the screen here is the 1080 x 1920 reference.
    button->SetLocalPosition({px.x - 540, 960 - px.y, 0});
    button->AddComponent<Image>()->size = {120, 120};
    button->AddComponent<Button>();
  }

  /// Puts the finger down on the level screen's real button `name` and runs a frame.
  void PressHudButton(const char* name) {
    Node* node = play_.GetScene().Find(name);
    // A fatal assertion in a helper returns from the helper alone, so callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE to end the test too. The finger is still down on return, and the
    // caller releases it.
    ASSERT_NE(node, nullptr);
    const UiElement* element = node->GetComponentInChildren<UiElement>();
    ASSERT_NE(element, nullptr);
    const auto rect = play_.GetScene().Ui().RectOf(*element);
    ASSERT_TRUE(rect.has_value());
    play_.Host().PressPixels(rect->Center());
    play_.Frames(1);
  }

  void Tap(Vec2i cell) {
    play_.Press({static_cast<float>(cell.x), static_cast<float>(cell.y)});
    play_.Release();
  }

  Playthrough play_;
};

TEST_F(FirstPress, OnAnEmptyCellStartsTheClockThoughNothingIsPicked) {
  Log::SetEcho(false);
  ASSERT_FALSE(play_.Map().bPlay);
  play_.Seconds(2);
  EXPECT_EQ(play_.Map().GameRunTime, kRunTime) << "the clock waits for the first touch";
  play_.Press({3, 3});
  EXPECT_EQ(play_.Board()->uiTouchShape.get(), nullptr);
  EXPECT_TRUE(play_.Map().bPlay);
  play_.Release();
  // The extra 0.2 s keeps the check clear of the moment of the second tick; 60 - 2 = 58.
  play_.Seconds(2.2);
  EXPECT_EQ(play_.Map().GameRunTime, kRunTime - 2);
}

TEST_F(FirstPress, OnAPieceStartsTheClockAndPicksIt) {
  Log::SetEcho(false);
  play_.Press({1, 0});
  EXPECT_TRUE(play_.Map().bPlay);
  EXPECT_EQ(play_.Board()->uiTouchShape.get(), play_.Piece(0));
  play_.Release();
}

TEST_F(FirstPress, OnTheLevelScreensPauseButtonLeavesTheClockStopped) {
  Log::SetEcho(false);
  ASSERT_TRUE(GameLevelSystem::IsShowing());
  ASSERT_NO_FATAL_FAILURE(PressHudButton("btnstop"));
  EXPECT_FALSE(play_.Map().bPlay);
  EXPECT_EQ(play_.Board()->uiTouchShape.get(), nullptr);
  play_.Release();  // the click opens the pause screen, which holds the clock anyway
  play_.Seconds(2);
  EXPECT_FALSE(play_.Map().bPlay);
  EXPECT_EQ(play_.Map().GameRunTime, kRunTime);
}

TEST_F(FirstPress, OnRestartOfAnUntouchedLevelLeavesTheClockStoppedAndCostsNoLife) {
  Log::SetEcho(false);
  const int lives = GameConfig::Instance()->GamelevelHP();
  ASSERT_NO_FATAL_FAILURE(PressHudButton("btnReplayGame"));
  EXPECT_FALSE(play_.Map().bPlay);
  play_.Release();
  play_.Frames(2);
  EXPECT_FALSE(GameCostSystem::IsShowing()) << "restart asks for a life only while the level is in play";
  EXPECT_EQ(GameConfig::Instance()->GamelevelHP(), lives);
}

TEST_F(FirstPress, OnAStandInHudButtonOverTheBoardLeavesTheClockStoppedUntilTheBoardIsTouched) {
  Log::SetEcho(false);
  // No click handler is attached here, so no pause screen opens to hold the clock, and the press
  // itself has to leave it stopped.
  PutButtonOver({3, 3}, "btnstop");
  Tap({3, 3});
  play_.Seconds(2);
  EXPECT_FALSE(play_.Map().bPlay);
  EXPECT_EQ(play_.Map().GameRunTime, kRunTime);
  Tap({0, 3});
  EXPECT_TRUE(play_.Map().bPlay);
}

TEST_F(FirstPress, ATapPressedAndReleasedInOneFrameUsesTheArmedHammer) {
  Log::SetEcho(false);
  GameConfig& config = *GameConfig::Instance();
  config.SetGameItemDOneLock(1);
  // Two in stock, so a single strike must leave exactly 1.
  config.SetGameItemDOne(2);
  GameLevelSystem::Instance().ViewAs<GameLevelPanel>()->OnBtnHammer();
  ASSERT_EQ(GameLevelSystem::Instance().useItem, UseItemType::Hammer);
  // These go to the host directly because play_.Press would run a frame between down and up; here
  // both events are waiting when the one frame runs.
  play_.Host().PressWorld({1, 0});
  play_.Host().Release();
  play_.Frames(1);
  EXPECT_TRUE(play_.Map().bPlay) << "the tap touched the board";
  play_.Seconds(1);
  EXPECT_EQ(config.GameItemDOne(), 1) << "the hammer struck";
  EXPECT_TRUE(play_.Board()->cShapeObject.empty());
}

TEST_F(FirstPress, OnAButtonThatIsNotAHudButtonStartsTheClock) {
  Log::SetEcho(false);
  // Same cell and size as the btnstop button, so the name alone decides that this press counts as
  // a touch of the board.
  PutButtonOver({3, 3}, "btnSomethingElse");
  Tap({3, 3});
  EXPECT_TRUE(play_.Map().bPlay);
}

}  // namespace
}  // namespace sg::play
