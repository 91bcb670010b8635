/*
 * Offers to continue a level lost to the clock or to a bomb; the controller's showType and
 * shapeEntity say which. Accepting, by advertisement or gold, first repairs the cause and then
 * calls ResumeLevel, which sets the level going and closes the offer. Declining marks the run lost
 * and leads to the result screen, at once after a timeout.
 */
#include "screens/GameRevivePanel.h"

#include "board/LevelsEntity.h"
#include "data/GameLevelConfigVorn.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GameReviveSystem.h"
#include "screens/ScreenText.h"
#include "shapes/ShapeEntity.h"

namespace sg {

void GameRevivePanel::InitUI() {
  const GameReviveSystem& revive = GameReviveSystem::Instance();
  screen::SetActive(uTime, false);
  screen::SetActive(uBoom, false);
  const GameConfig* config = GameConfig::Instance();
  const std::string caption = screen::LevelCaption(config ? config->GameLevelID() : 0);
  screen::SetText(uTimeLevel, caption);
  screen::SetText(uBoomLevel, caption);
  screen::SetActive(revive.showType == GameReviveSystem::kShowTimeOut ? uTime : uBoom, true);
  // Android offers the revive for gold, other platforms for an advertisement.
  const bool gold = AdsLink::IsAndroid();
  screen::SetActive(mgoldfh, gold);
  screen::SetActive(mgoldfh2, gold);
  screen::SetActive(madsfh, !gold);
  screen::SetActive(madsfh2, !gold);
}

// The seconds are added and bPlay cleared before StartGame, so the level starts again from the
// extended time, like one whose clock is not yet running.
void GameRevivePanel::AddTime() {
  MapMgr* map = MapMgr::Instance();
  if (!map) return;
  map->GameRunTime += kReviveSeconds;
  map->bPlay = false;
  map->StartGame();
}

// Runs after the cause is repaired, since SetInitUI redraws the level screen and must find the
// extended time.
void GameRevivePanel::ResumeLevel() {
  if (MapMgr* map = MapMgr::Instance()) {
    map->gameRunState = GameRunState::None;
    map->bStart = true;
  }
  GameLevelSystem& level = GameLevelSystem::Instance();
  level.SetInitUI();
  level.StartRunTimeCorotinue();
  GameReviveSystem::Instance().CloseView();
}

void GameRevivePanel::OnBtnAdsRevive() {
  Ref<GameRevivePanel> self(this);
  AdsLink::Reward(
      [self] {
        GameRevivePanel* panel = self.get();
        // A reward that arrives after the offer was declined must not bring a lost level back.
        if (!panel || !GameReviveSystem::IsShowing()) return;
        const GameReviveSystem& revive = GameReviveSystem::Instance();
        if (revive.showType == GameReviveSystem::kShowTimeOut) {
          panel->AddTime();
        } else if (revive.showType == GameReviveSystem::kShowBomb && revive.shapeEntity) {
          // The advertisement adds the count through the board, while the gold revive addresses a
          // single bomb.
          MapMgr* map = MapMgr::Instance();
          if (LevelsEntity* board = map ? map->Board() : nullptr) board->ReflushBoomAddTime(kBombReviveCount);
        }
        panel->ResumeLevel();
      },
      [] {
        if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameLevelConfigVorn::Getlanguage("gadsjiazai"));
      });
}

void GameRevivePanel::OnBtnGoldRevive() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const int gold = config->GamelevelGold();
  // Holding exactly the price is enough. Below it nothing is charged, and the shop opens except on
  // Android.
  if (gold < kRevivePrice) {
    if (!AdsLink::IsAndroid()) GameBuySystem::Instance().Open(BuyType::Gold);
    return;
  }
  config->SetGamelevelGold(gold - kRevivePrice);
  GameReviveSystem& revive = GameReviveSystem::Instance();
  if (revive.showType == GameReviveSystem::kShowTimeOut) {
    AddTime();
  } else if (ShapeEntity* shape = revive.shapeEntity.get(); shape && revive.showType == GameReviveSystem::kShowBomb) {
    // Only the bomb that went off gets its time back.
    shape->ReviveBoom(kBombReviveCount);
  }
  ResumeLevel();
}

void GameRevivePanel::OnBtnClose() {
  MapMgr* map = MapMgr::Instance();
  GameReviveSystem& revive = GameReviveSystem::Instance();
  if (map) {
    // Set before the result screen opens, because that screen reads this state to choose between
    // won and lost.
    map->gameRunState = GameRunState::Lose;
    map->bStart = false;
  }
  if (revive.showType == GameReviveSystem::kShowTimeOut) {
    revive.showType = GameReviveSystem::kShowNone;
    if (LevelsEntity* board = map ? map->Board() : nullptr) board->DestroyObsObject();
    GameOverSystem::Instance().ShowView();
  } else if (ShapeEntity* shape = revive.shapeEntity.get()) {
    revive.showType = GameReviveSystem::kShowNone;
    shape->PlayBoomAnimEffect();  // the lost result follows the blast
  }
  // Closed last: HideView clears shapeEntity, which the bomb branch above still needs.
  revive.CloseView();
}

void GameRevivePanel::HideView() {
  screen::SetActive(uTime, false);
  screen::SetActive(uBoom, false);
  GameReviveSystem::Instance().shapeEntity = nullptr;
}

}  // namespace sg
