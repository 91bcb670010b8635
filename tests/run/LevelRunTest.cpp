/*
 * Follows a level through its life in a booted headless game: built from text, clock started and
 * held, run ended, map torn down, with the board's shake, the error box and the screen base class
 * tested alongside. BuildLevel supplies a small level and calls InitMap, which makes the run
 * ready; StartGame then sets the clock going, and game time passes only when a test asks the host
 * to run. The log is drained on each read, so a check sees just the lines since the last one.
 * Screen controllers are single instances shared by the tests, so a test hands them its own view
 * before showing them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/SystemBase.h"
#include "screens/UIBase.h"
#include "support/SmallLevel.h"

namespace sg {
namespace {

// A stand-in for a screen that holds the level clock while it shows.
class StandInPanel final : public UIBase {
 public:
  // Counts how often the controller called into the view: InitUI on each show, HideView on a close
  // that asks for it.
  int initCount = 0;
  int hideCount = 0;
  void InitUI() override { ++initCount; }
  void HideView() override { ++hideCount; }
};

// Passing its own type to the base gives this controller an instance separate from that of other
// screens.
class StandInSystem final : public SystemBase<StandInSystem> {};

// Like the level screen: closing it does not run the view's HideView.
class KeepOnCloseSystem final : public SystemBase<KeepOnCloseSystem> {
 protected:
  bool CloseCallsHideView() const override { return false; }
};

class LevelRun : public ::testing::Test {
 protected:
  LevelRun() {
    Log::SetEcho(false);
    // Has to be stored before BootGame, which acts on what it finds in the store.
    GetScene().Services().GetPrefs().SetInt("tap_UserAgreeYingSi", 1);  // past the privacy terms
    objects_ = BootGame(GetScene());
    map_ = objects_.map;
    host_.Frame();  // the boot runs before the first update
    // Throws away what the boot logged, so that a test's first look at the errors shows only its
    // own.
    Log::TakeLines();
  }

  Scene& GetScene() { return host_.GetScene(); }
  Resources& Res() { return GetScene().Resources(); }
  GameConfig& Config() { return *objects_.config; }

  /// Stores `storedLevel` as the current level and gives level `fileLevel` a small record.
  void BuildLevel(int storedLevel, int runTime, int fileLevel = -1) {
    // A negative fileLevel means the text belongs to the stored level itself. The text has to be
    // in place before InitMap, which reads it.
    Res().SetTextOverride("Config/level" + std::to_string(fileLevel < 0 ? storedLevel : fileLevel), testing::SmallLevel(3, runTime));
    Config().SetGameLevelID(storedLevel);
    map_->InitMap();
  }

  // Reading empties the log, lines of other kinds included, so a second call returns only what was
  // logged in between.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : Log::TakeLines())
      if (line.level == LogLine::Level::Error) out.push_back(line.text);
    return out;
  }

  HeadlessHost host_;
  GameObjects objects_;
  MapMgr* map_ = nullptr;
};

TEST_F(LevelRun, BuildsTheStoredLevelReadyButWithTheClockStopped) {
  BuildLevel(5, 60);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_NE(map_->LevObj.get(), nullptr);
  EXPECT_EQ(map_->LevObj->name, "level5");
  EXPECT_EQ(map_->LevObj->Parent(), map_->GetNode());
  ASSERT_NE(map_->Board(), nullptr);
  EXPECT_EQ(map_->Board()->cShapeObject.size(), 1u);
  EXPECT_TRUE(map_->bStart);
  // bStart says the level is ready to be played, bPlay that its clock has been started. InitMap
  // sets only the first, which is why the three seconds below cost no time.
  EXPECT_FALSE(map_->bPlay);
  EXPECT_EQ(map_->gameTime, 60);
  EXPECT_EQ(map_->GameRunTime, 60);

  host_.RunSeconds(3);
  EXPECT_EQ(map_->GameRunTime, 60);
}

TEST_F(LevelRun, ABoardWhoseBuildStoppedIsNeverStarted) {
  // Without the main camera the board cannot be fitted, so its build stops with one error line.
  GetScene().Destroy(GetScene().Find("Main Camera"));
  // Lets a frame pass so that the camera is gone before the level is built.
  host_.Frame();
  BuildLevel(5, 60);
  EXPECT_EQ(Errors(), std::vector<std::string>{"scene main camera is null !"});
  EXPECT_FALSE(map_->bStart);
  host_.RunSeconds(2);
  EXPECT_FALSE(map_->bPlay);
}

TEST_F(LevelRun, StoredLevelAboveTheLastLoadsTheLastButKeepsTheStoredName) {
  // Only level 300 is given this text, so a run time of 45 proves that the record of level 300 was
  // read for the stored 301.
  BuildLevel(301, 45, 300);
  ASSERT_NE(map_->LevObj.get(), nullptr);
  EXPECT_EQ(map_->LevObj->name, "level301");
  EXPECT_EQ(map_->GameRunTime, 45);
}

TEST_F(LevelRun, ClockTicksWholeSecondsFromStartGameAndStartsOnce) {
  BuildLevel(5, 60);
  map_->StartGame();
  EXPECT_TRUE(map_->bPlay);
  // Two whole seconds fit into 2.5, so 60 becomes 58 and the half second is not shown.
  host_.RunSeconds(2.5);
  EXPECT_EQ(map_->GameRunTime, 58);

  // A second StartGame has to leave the running clock routine in place. Two routines side by side
  // would take two seconds off for each one that passes.
  const RoutineHandle first = map_->runtime;
  map_->StartGame();
  EXPECT_EQ(map_->runtime, first);
  host_.RunSeconds(1);
  EXPECT_EQ(map_->GameRunTime, 57);
}

TEST_F(LevelRun, ClockHoldsWhileAListedScreenShows) {
  Node* view = GetScene().CreateNode("StandInPanel");
  auto* panel = view->AddComponent<StandInPanel>();
  StandInSystem& screen = StandInSystem::Instance();
  screen.InitView(view);
  // Closed before the run, so that the screen is hidden and the clock is free to tick until
  // ShowView.
  screen.CloseView();
  map_->AddClockPausingScreen<StandInSystem>();
  BuildLevel(5, 60);
  map_->StartGame();
  host_.RunSeconds(2.1);
  ASSERT_EQ(map_->GameRunTime, 58);

  screen.ShowView();
  EXPECT_EQ(panel->initCount, 1);
  host_.RunSeconds(3);
  EXPECT_EQ(map_->GameRunTime, 58);

  screen.CloseView();
  host_.RunSeconds(2);
  // The clock goes on from 58 and loses just the two seconds after the close. The three held
  // seconds are not made up for.
  EXPECT_EQ(map_->GameRunTime, 56);
}

TEST_F(LevelRun, TimeRunningOutEndsTheRunButAWinInTheLastSecondDoesNot) {
  BuildLevel(5, 2);
  map_->StartGame();
  host_.RunSeconds(2.2);
  EXPECT_EQ(map_->GameRunTime, 0);
  EXPECT_FALSE(map_->bStart);
  // Running out of time ends the run and logs a line but does not set a result here.
  EXPECT_EQ(map_->gameRunState, GameRunState::None);
  bool timedOut = false;
  for (const auto& line : Log::TakeLines()) timedOut = timedOut || line.text == "level clock ran out";
  EXPECT_TRUE(timedOut);

  BuildLevel(5, 2);
  map_->StartGame();
  // One second is left at this point. The next 1.5 seconds would carry the clock past zero if
  // clearing bStart did not stop it.
  host_.RunSeconds(1.5);
  map_->bStart = false;  // what the board's win test does
  map_->gameRunState = GameRunState::Win;
  host_.RunSeconds(1.5);
  for (const auto& line : Log::TakeLines()) EXPECT_NE(line.text, "level clock ran out");
  EXPECT_EQ(map_->gameRunState, GameRunState::Win);
}

TEST_F(LevelRun, DestroyMapTearsDownEverythingClearMapKeepsTheResult) {
  BuildLevel(5, 60);
  map_->StartGame();
  host_.RunSeconds(1.1);
  map_->gameRunState = GameRunState::Lose;
  // This reference turns null once the node is destroyed, which is how the test tells a destroyed
  // level from one merely taken off the map.
  Ref<Node> level = map_->LevObj;
  map_->ClearMap();
  host_.Frame();
  EXPECT_EQ(level.get(), nullptr);
  EXPECT_FALSE(map_->bStart);
  EXPECT_EQ(map_->gameRunState, GameRunState::Lose);
  EXPECT_FALSE(GetScene().IsRoutineRunning(map_->runtime));

  BuildLevel(5, 60);
  map_->StartGame();
  map_->gameRunState = GameRunState::Lose;
  // Kept to show that DestroyMap neither resets the remaining time nor lets the clock run on
  // during the two seconds that follow.
  const int left = map_->GameRunTime;
  level = map_->LevObj;
  map_->DestroyMap();
  host_.RunSeconds(2);
  EXPECT_EQ(level.get(), nullptr);
  EXPECT_EQ(map_->GetNode()->ChildCount(), 0u);
  EXPECT_EQ(map_->gameRunState, GameRunState::None);
  EXPECT_EQ(map_->GameRunTime, left);
}

TEST_F(LevelRun, MissingOrMalformedLevelLeavesNoLevelWithOneErrorLine) {
  struct Case {
    const char* text;  // null: no such file
    const char* mentions;
  };
  const Case cases[] = {
      {nullptr, "Failed to load level 77 !"},
      {"{not json", "level 77"},
      {R"({"CreameraPoint": {"x": "0", "y": "1", "z": "0"}, "MapData": "1", "Width": "three"})", "Width"},
      {R"({"CreameraPoint": {"x": "0", "z": "0"}, "MapData": "1"})", "CreameraPoint"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mentions);
    // Removes the text of the case before, so that the first case really finds no level and no
    // case reads another's text.
    Res().ClearTextOverrides();
    if (k.text) Res().SetTextOverride("Config/level77", k.text);
    Config().SetGameLevelID(77);
    map_->InitMap();
    host_.Frame();
    EXPECT_EQ(map_->LevObj.get(), nullptr);
    EXPECT_EQ(map_->GetNode()->ChildCount(), 0u);
    EXPECT_FALSE(map_->bStart);
    const auto errors = Errors();
    // Asserted because the lines below read the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(k.mentions), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("77"), std::string::npos) << errors[0];
  }
}

TEST_F(LevelRun, ShakeMovesTheBoardWithinItsRangeAndReturnsHome) {
  Node* node = map_->GetNode();
  // Home is set away from the origin, so that going back to zero would not pass for going back
  // home.
  node->SetLocalPosition({0.5f, 0.25f, 0});
  map_->ShakePane();
  bool moved = false;
  for (int frame = 0; frame < 20; ++frame) {
    host_.Frame();
    const Vec3 p = node->LocalPosition();
    // The offset can be no larger than the range times the starting amount, since the amount only
    // shrinks from there. The tiny extra leaves room for float rounding.
    EXPECT_LE(std::abs(p.x - 0.5f), MapMgr::kShakeRangeX * MapMgr::kShakeStartAmount + 1e-5f);
    EXPECT_LE(std::abs(p.y - 0.25f), MapMgr::kShakeRangeY * MapMgr::kShakeStartAmount + 1e-5f);
    // Without this a shake that moves nothing would pass both limits.
    moved = moved || !(p == Vec3{0.5f, 0.25f, 0});
  }
  EXPECT_TRUE(moved);

  // A second shake in the middle of the first must not take the displaced spot as home.
  map_->ShakePane();
  // Sixty frames are more than a full shake of 36 steps needs, so the board must be at rest by
  // then.
  host_.Frames(60);
  EXPECT_EQ(node->LocalPosition(), (Vec3{0.5f, 0.25f, 0}));
  EXPECT_FALSE(GetScene().IsRoutineRunning(map_->shakeCoro));
  EXPECT_FLOAT_EQ(map_->shakeAmount, MapMgr::kShakeStartAmount);
}

TEST_F(LevelRun, ShakeLastsThirtySixStepsAndDampsToNothing) {
  Node* node = map_->GetNode();
  map_->ShakePane();
  host_.Frames(36);  // the first wait ends at frame 1, then 36 shaken frames
  EXPECT_TRUE(GetScene().IsRoutineRunning(map_->shakeCoro));
  host_.Frame();
  EXPECT_FALSE(GetScene().IsRoutineRunning(map_->shakeCoro));
  EXPECT_EQ(node->LocalPosition(), (Vec3{0, 0, 0}));

  map_->decreaseFactor = 0.5f;
  map_->ShakePane();
  host_.Frames(5);  // 0.1 -> 0.05 -> 0.025 -> 0.0125, cut to 0
  EXPECT_FLOAT_EQ(map_->shakeAmount, 0);
  // Only six frames in, far short of 36 steps, the amount of zero already leaves the board at
  // home.
  host_.Frame();
  EXPECT_EQ(node->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(LevelRun, ErrorBoxKeepsTheFirstMessageForOneSecond) {
  GameMgr& mgr = *objects_.mgr;
  Node* box = mgr.uErrorlog.get();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->ActiveSelf());  // hidden by the boot
  // Puts another node after the box, so that the index check below passes only if ShowError moves
  // the box to the end.
  box->Parent()->CreateChild("later sibling");

  mgr.ShowError("first");
  // Ignored because the box is still showing. The text changes again only after the box has
  // hidden, as "third" shows below.
  mgr.ShowError("second");
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(mgr.txtErrorlog->text, "first");
  EXPECT_EQ(box->SiblingIndex(), static_cast<int>(box->Parent()->ChildCount()) - 1);

  host_.RunSeconds(0.9);
  EXPECT_TRUE(box->ActiveSelf());
  host_.RunSeconds(0.2);
  EXPECT_FALSE(box->ActiveSelf());

  mgr.ShowError("third");
  EXPECT_EQ(mgr.txtErrorlog->text, "third");
}

TEST_F(LevelRun, BootSetsTheLanguageAndTheTextTableFollowsIt) {
  GameMgr& mgr = *objects_.mgr;
  EXPECT_EQ(mgr.language, LanguageEnum::Zw);
  // Every test boots a new game, so the three Instance pointers have to follow the latest boot and
  // not stay on objects of an earlier one.
  EXPECT_EQ(GameMgr::Instance(), &mgr);
  EXPECT_EQ(MapMgr::Instance(), map_);
  EXPECT_EQ(GameConfig::Instance(), &Config());
  EXPECT_NE(GetScene().Find("Main Camera"), nullptr);
  // A fresh install: the home screen's first visit went straight on to the level screen.
  EXPECT_FALSE(GameInitSystem::IsShowing());
  EXPECT_TRUE(GameLevelSystem::IsShowing());
  EXPECT_EQ(Config().Gamefirstgame(), 1);
}

TEST(ScreenBase, ShowRerunsSetUpAndCloseHidesAsTheControllerSays) {
  Log::SetEcho(false);
  HeadlessHost host;
  // The controller may already have served a test whose host is gone, and it must not count as
  // showing on account of that view.
  EXPECT_FALSE(StandInSystem::IsShowing());
  Node* view = host.GetScene().CreateNode("view");
  auto* panel = view->AddComponent<StandInPanel>();
  StandInSystem& screen = StandInSystem::Instance();
  EXPECT_EQ(&screen, &StandInSystem::Instance());
  screen.InitView(view);
  screen.InitView(nullptr);  // no view given: keeps the one it has
  EXPECT_EQ(screen.uiView.get(), view);

  screen.ShowView();
  screen.ShowView();  // already visible: set-up runs again
  EXPECT_EQ(panel->initCount, 2);
  EXPECT_TRUE(StandInSystem::IsShowing());
  int ran = 0;
  // The callback passed to CloseView runs once, and by the next line the view is already hidden.
  screen.CloseView([&] { ++ran; });
  EXPECT_FALSE(view->ActiveSelf());
  EXPECT_EQ(panel->hideCount, 1);
  EXPECT_EQ(ran, 1);

  Node* keepView = host.GetScene().CreateNode("keep");
  auto* keepPanel = keepView->AddComponent<StandInPanel>();
  KeepOnCloseSystem::Instance().InitView(keepView);
  // Hides the node like any other close, but CloseCallsHideView returns false here, so the view's
  // own HideView is left out.
  KeepOnCloseSystem::Instance().CloseView();
  EXPECT_FALSE(keepView->ActiveSelf());
  EXPECT_EQ(keepPanel->hideCount, 0);
}

}  // namespace
}  // namespace sg
