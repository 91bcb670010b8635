/*
 * Shows the result of a level and leads the player onward. InitUI reads the run state once into
 * shownWon_, so HideView can still settle a win after the run has moved on. Showing a win already
 * stores the next level but leaves its reward pending, while showing a loss takes the life at
 * once. Going on or retrying closes this screen, destroys the map and opens the level screen,
 * which builds whatever level is stored by then.
 */
#include "screens/GameOverPanel.h"

#include <algorithm>
#include <string>

#include "platform/Scene.h"
#include "platform/Tween.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelPanel.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/ScreenText.h"

namespace sg {

// A missing map counts as not won, so InitUI then takes the losing path, life charge included.
bool GameOverPanel::Won() const {
  const MapMgr* map = MapMgr::Instance();
  return map && map->gameRunState == GameRunState::Win;
}

void GameOverPanel::InitUI() {
  screen::SetActive(uEffect, false);
  shownWon_ = Won();
  if (shownWon_)
    ShowWon();
  else
    ShowLost();
}

void GameOverPanel::ShowLost() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  screen::SetActive(uWin, false);
  screen::SetActive(uLost, true);
  const int level = config->GameLevelID();
  screen::SetText(uLevel, screen::LevelCaption(level));
  // Held until the function returns, so the life charge and the failure records fall within one
  // transaction.
  const Prefs::Transaction together = config->Together();
  config->ChargeLife();
  config->SetGamefaillevel(level);
  // The fail count brings the booster offer on the next try.
  if (!AdsLink::IsAndroid()) config->SetGamefaillevelCount(config->GamefaillevelCount() + 1);
}

void GameOverPanel::ShowWon() {
  GameConfig* config = GameConfig::Instance();
  MapMgr* map = MapMgr::Instance();
  if (!config || !map) return;
  SetCanvasMode(true);
  screen::SetActive(uEffect, true);
  screen::SetActive(uWin, true);
  screen::SetActive(uLost, false);
  mGold = kWinReward;
  screen::SetText(uiTxt, std::to_string(mGold));
  screen::SetActive(uiWinBtn, false);
  screen::SetActive(uShareBtn, false);
  PlayTitle();
  const int level = config->GameLevelID();
  screen::SetText(uWinLevel, screen::LevelCaption(level));
  {
    // The enclosing block ends this transaction before an advertisement is requested.
    const Prefs::Transaction together = config->Together();
    config->SetGamefaillevel(0);
    config->SetGamefaillevelCount(0);
    // Caps the advance at the last level: with MaxLevelID at 100, winning 99 stores 100 and
    // winning 100 stores 100 again. From here on GameLevelID() names the coming level, which the
    // continue button relies on.
    config->WinLevel(std::min(level + 1, config->MaxLevelID), mGold);
  }
  // Tests the won level, read before the advance: winning 14 asks for nothing, winning 15 does.
  if (level > kLastLevelWithoutInterstitial) AdsLink::Interstitial();
  map->bPlay = false;
}

// Grows the title of the current language and reveals the continue button only when the tween
// completes. Without a title node no tween would bring the button up, so it is shown at once.
void GameOverPanel::PlayTitle() {
  const GameMgr* mgr = GameMgr::Instance();
  const bool chinese = !mgr || mgr->language == LanguageEnum::Zw;
  screen::SetActive(uScaleImgzw, chinese);
  screen::SetActive(uScaleImg, !chinese);
  Node* title = (chinese ? uScaleImgzw : uScaleImg).get();
  if (!title) {
    screen::SetActive(uiWinBtn, true);
    return;
  }
  // A tween left from an earlier showing would compete with the new one for the title's scale.
  GetScene()->Tweens().KillTarget(title);
  title->SetLocalScale({kTitleStartScale, kTitleStartScale, kTitleStartScale});
  Ref<GameOverPanel> self(this);
  GetScene()->Tweens().Scale(title, {1, 1, 1}, kTitleSeconds).OnComplete([self] {
    if (GameOverPanel* panel = self.get()) {
      screen::SetActive(panel->uiWinBtn, true);
      screen::SetActive(panel->uShareBtn, false);
    }
  });
}

void GameOverPanel::SetCanvasMode(bool inFront) {
  Node* node = uCanvas.get();
  auto* canvas = node ? node->GetComponent<Canvas>() : nullptr;
  if (!canvas) return;
  // In front of the camera, so the win effect draws over the board.
  canvas->renderMode = inFront ? Canvas::RenderMode::ScreenSpaceCamera : Canvas::RenderMode::ScreenSpaceOverlay;
}

void GameOverPanel::OnBtnComplete() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  GameGuideSystem& guide = GameGuideSystem::Instance();
  // The win has already advanced the stored level, so this finds the guide of the coming level,
  // not of the one just won.
  const std::optional<std::size_t> index = guide.GuideIndexOf(config->GameLevelID());
  if (index && guide.guideLevelOver[*index] == GameGuideSystem::kOnTheWayIn &&
      config->GameGuideID() < static_cast<int>(*index) + 1) {
    // Guide types count from 1 and indexes from 0: index 1 opens type 2, and only while
    // GameGuideID() is below 2.
    guide.guideType = static_cast<GuideType>(*index + 1);
    Ref<GameOverPanel> self(this);
    guide.CallBack = [self] {
      if (GameOverPanel* panel = self.get()) panel->NextLevelData();
    };
    ShowComingLevelBehindCard();
    guide.ShowView();
    // Hidden directly, not through the controller: HideView runs when the next level opens.
    GetNode()->SetActive(false);
    return;
  }
  NextLevelData();
}

void GameOverPanel::ShowComingLevelBehindCard() {
  // The card is the coming level's: the level band behind it names that level and its clock,
  // not the one just won with the seconds it had left.
  auto* hud = GameLevelSystem::Instance().ViewAs<GameLevelPanel>();
  GameConfig* config = GameConfig::Instance();
  MapMgr* map = MapMgr::Instance();
  if (!hud || !config || !map) return;
  hud->InitLevelID();
  if (const auto next = map->GetLevelConfig(std::min(config->GameLevelID(), config->MaxLevelID)))
    screen::SetText(hud->uiTime, GameConfig::GetSecondsToTimeFormat(next->RunTime));
}

// The old map must go before the level screen opens, because opening it builds the next one.
void GameOverPanel::NextLevelData() {
  if (GameConfig* config = GameConfig::Instance()) config->PayPendingGold();
  GameOverSystem::Instance().CloseView();
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  GameLevelSystem::Instance().ShowView();
}

// A loss leaves the stored level as it was, so the same steps build the same level again.
void GameOverPanel::RetryLevel() {
  GameOverSystem::Instance().CloseView();
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  GameLevelSystem::Instance().ShowView();
}

// ShowLost has already taken the life for this failure, so a retry only needs one left or
// unlimited lives. With 0 left the shop opens, and its callback decides how to go on.
void GameOverPanel::OnBtnRestart() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  if (config->GamelevelHP() > 0 || config->bWuxianHP) {
    RetryLevel();
    return;
  }
  Ref<GameOverPanel> self(this);
  GameBuySystem::Instance().Open(BuyType::HP, [self] {
    if (GameOverPanel* panel = self.get()) panel->ReflushOverBuyHP();
  });
}

// Reads the lives again instead of assuming a purchase: if there are still none, the player goes
// home.
void GameOverPanel::ReflushOverBuyHP() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  if (config->GamelevelHP() <= 0 && !config->bWuxianHP)
    OnBtnBackMain();
  else
    RetryLevel();
}

// This screen closes before home opens, so HideView has paid a win's reward by the time home shows
// the gold.
void GameOverPanel::OnBtnBackMain() {
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  GameOverSystem::Instance().CloseView();
  GameLevelSystem::Instance().CloseView();
  GameInitSystem::Instance().ShowView();
}

void GameOverPanel::OnBtnShare() { AdsLink::Share(); }

void GameOverPanel::HideView() {
  // However the player leaves a win (continue, home, a shop's close), its reward is paid now, and
  // the next screen's gold counts up to it.
  if (shownWon_)
    if (GameConfig* config = GameConfig::Instance()) config->PayPendingGold();
  screen::SetActive(uEffect, false);
  if (shownWon_) SetCanvasMode(false);
}

}  // namespace sg
