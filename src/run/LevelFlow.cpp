/*
 * Turns the news raised by the play rules into changes of the level run and into dialogs, and
 * answers the rules' questions about pausing, the run's state, the board and the armed booster. It
 * stores nothing itself: each answer is read afresh from MapMgr and the screen controllers, with a
 * fixed answer when there is no run or level screen. A new board may open a tutorial and then a
 * booster offer, both decided from the player record in GameConfig.
 */
#include "run/LevelFlow.h"

#include <optional>

#include "board/LevelsEntity.h"
#include "platform/Ref.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"
#include "shapes/ShapeEntity.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/GameReviveSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/gameLoginSystem.h"

namespace sg {

PlayFlow& PlayFlow::Current() {
  static LevelFlow flow;
  return flow;
}

namespace {

// The revive screen serves two causes. MapMgr writes its own showType when the clock runs out, so
// the type must be set on each opening or the previous cause would remain.
void BombWentOff(ShapeEntity* shape) {
  GameReviveSystem& revive = GameReviveSystem::Instance();
  revive.shapeEntity = shape;
  revive.showType = GameReviveSystem::kShowBomb;
  revive.ShowView();
}

void ShowLives() {
  // Showing the shop or the rank screen again re-runs its set-up, which re-reads the record.
  if (GameInitSystem::IsShowing()) GameInitSystem::Existing()->ReflushHP();
  if (GameBuySystem::IsShowing()) GameBuySystem::Existing()->ShowView();
  if (GameRankVornSystem::IsShowing()) GameRankVornSystem::Existing()->ShowView();
}

void ShowUnlimitedLives() {
  // Home, then rank, then home again: the rank screen's refresh can change what home shows.
  if (GameInitSystem::IsShowing()) GameInitSystem::Existing()->ReflushHP();
  if (GameRankVornSystem::IsShowing()) GameRankVornSystem::Existing()->ReflushHP();
  if (GameInitSystem::IsShowing()) GameInitSystem::Existing()->ReflushHP();
}

}  // namespace

void LevelFlow::Raise(const PlayNews& news) {
  MapMgr* run = MapMgr::Instance();
  switch (news.event) {
    case PlayEvent::FirstTouch:
      // StartGame returns at once while bPlay is set, so a repeated touch does not restart the
      // clock.
      if (run) run->StartGame();
      break;
    case PlayEvent::BoardBuilt:
      // The tutorial needs the board; the offer depends on the player record alone and is tried
      // even without one.
      if (news.board) OpenLevelTutorial(*news.board);
      OfferUseItemAfterFailure();
      break;
    case PlayEvent::BoardCleared:
      if (run) {
        // Clearing bStart ends the clock loop, and the Win state keeps a clock still waiting for
        // its first frame from starting and resetting the result.
        run->bStart = false;
        run->gameRunState = GameRunState::Win;
      }
      break;
    case PlayEvent::Won:
    case PlayEvent::Lost:
      // The screen is not told here which of the two happened.
      GameOverSystem::Instance().ShowView();
      break;
    case PlayEvent::BombWentOff:
      BombWentOff(news.shape);
      break;
    case PlayEvent::BombBlast:
      if (run) run->ShakePane();
      break;
    case PlayEvent::BoostersUsed:
      if (GameLevelSystem* hud = GameLevelSystem::Existing()) hud->ReflushHammerHairdrye();
      break;
    case PlayEvent::LivesChanged:
      ShowLives();
      break;
    case PlayEvent::UnlimitedLivesChanged:
      ShowUnlimitedLives();
      break;
    case PlayEvent::LoginNeeded:
      gameLoginSystem::Instance().OnLogin();
      break;
    case PlayEvent::LoginAnswered:
      gameLoginSystem::Instance().LoginState();
      break;
  }
}

bool LevelFlow::PlayPaused() const {
  const MapMgr* run = MapMgr::Instance();
  // No run counts as paused. So does a used-up clock: at 1 second left play goes on, at 0 it
  // stops.
  if (!run || !run->bStart || run->GameRunTime < 1) return true;
  return GamePauseSystem::IsShowing() || GameCostSystem::IsShowing() || GameBuySystem::IsShowing() ||
         GameOverSystem::IsShowing() || GameGuideSystem::IsShowing() || GameReviveSystem::IsShowing() ||
         GameUseItemSystem::IsShowing();
}

bool LevelFlow::BombsPaused() const {
  // A shorter list than in PlayPaused: the result, a tutorial and the booster offer do not hold
  // the bombs.
  return GameBuySystem::IsShowing() || GameCostSystem::IsShowing() || GamePauseSystem::IsShowing() ||
         GameReviveSystem::IsShowing();
}

bool LevelFlow::ClockWaiting() const {
  const MapMgr* run = MapMgr::Instance();
  // InitMap clears bPlay and the first touch sets it through StartGame; between the two the clock
  // waits.
  return run && !run->bPlay;
}

bool LevelFlow::RunOver() const {
  const MapMgr* run = MapMgr::Instance();
  return run && (run->gameRunState == GameRunState::Win || run->gameRunState == GameRunState::Lose);
}

GameRunState LevelFlow::RunState() const {
  const MapMgr* run = MapMgr::Instance();
  return run ? run->gameRunState : GameRunState::None;
}

bool LevelFlow::LevelInPlay() const {
  const MapMgr* run = MapMgr::Instance();
  // Both flags are needed: bPlay says the clock was started, while bStart drops when the board is
  // cleared or the time ends.
  return run && run->bPlay && run->bStart;
}

LevelsEntity* LevelFlow::Board() const {
  const MapMgr* run = MapMgr::Instance();
  return run ? run->Board() : nullptr;
}

UseItemType LevelFlow::ArmedBooster() const {
  const GameLevelSystem* hud = GameLevelSystem::Existing();
  return hud ? hud->useItem : UseItemType::None;
}

void LevelFlow::OpenLevelTutorial(LevelsEntity& board) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  GameGuideSystem& guide = GameGuideSystem::Instance();
  const std::optional<std::size_t> index = guide.GuideIndexOf(config->GameLevelID());
  if (!index || guide.guideLevelOver[*index] != GameGuideSystem::kOnBoardBuilt) return;
  // The index counts from 0, the stored guide id and GuideType from 1. Index 2 gives value 3,
  // which is shown while the stored id is 2 or less; a stored 3 or more skips it.
  const int value = static_cast<int>(*index) + 1;
  if (config->GameGuideID() >= value) return;
  guide.guideType = static_cast<GuideType>(value);
  // The callback can run after the board is gone, so it holds a Ref and then does nothing.
  Ref<LevelsEntity> self(&board);
  guide.CallBack = [self] {
    if (self) GameLevelSystem::Instance().SetInitUI();
  };
  guide.ShowView();
}

void LevelFlow::OfferUseItemAfterFailure() {
  // The count moves on, so the offer comes once per lost level. The gold variant offers none.
  constexpr int kOfferAbove = 16;
  if (!AdsLink::Exists() || AdsLink::IsAndroid()) return;
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const int level = config->GameLevelID();
  // Level 17 with a failure count of 1 gets the offer and the count becomes 2, so the next build
  // skips it. Level 16 gets none.
  if (config->Gamefaillevel() != level || config->GamefaillevelCount() != 1 || level <= kOfferAbove) return;
  config->SetGamefaillevelCount(config->GamefaillevelCount() + 1);
  GameUseItemSystem::Instance().ShowView();
}

}  // namespace sg
