#include "screens/GameInitPanel.h"

#include <string>

#include "data/GameLevelConfigVorn.h"
#include "guides/ScaleAnim.h"
#include "progress/GameConfig.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/ScreenText.h"

namespace sg {

void GameInitPanel::InitUI() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const int level = config->GameLevelID();
  if (level <= 0) config->SetGameLevelID(1);
  FillStrip(level);
  if (Node* anim = TweenAnim.get())
    if (auto* pulse = anim->GetComponent<ScaleAnim>()) pulse->StartAnim();
  ReflushGoldAndHP();
  if (config->Gamefirstgame() == 0 && level <= 1) {
    config->SetGamefirstgame(1);
    OnBtnStartLevel();
  }
  screen::SetActive(uOtherGame, false);
  screen::SetActive(uDibu, AdsLink::IsAndroid());
  AdsLink::Banner();
}

void GameInitPanel::FillStrip(int level) {
  const GameConfig* config = GameConfig::Instance();
  RefreshTexts();
  const bool hard = config->IsHardLevel(level);
  screen::SetActive(uKun[0], hard);
  for (int k = 0; k <= kStripAhead; ++k) {
    // Not capped at the last level: the strip near the end shows numbers past it.
    screen::SetText(uiLevel[k + 1], std::to_string(level + k));
    screen::SetActive(uKun[k + 1], config->IsHardLevel(level + k));
  }
}

void GameInitPanel::RefreshTexts() {
  screen::SetText(uiLevel[0], GameLevelConfigVorn::Getlanguage("kaishiyouxi"));
  RefreshGoldAndLives();  // "full" is a word in the display language
}

void GameInitPanel::AddGameGold() {
  if (!AdsLink::Exists() || AdsLink::IsAndroid()) return;
  Ref<GameInitPanel> self(this);
  GameBuySystem::Instance().Open(BuyType::Gold, [self] {
    if (GameInitPanel* panel = self.get()) panel->ReflushBuyGoldAndHP();
  });
}

void GameInitPanel::OnBtnStartLevel() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  // Starting charges nothing; a life is charged when the level is lost, restarted or left.
  if (!config->bWuxianHP && config->GamelevelHP() <= 0) {
    AddGameHP();
    return;
  }
  GameLevelSystem::Instance().ShowView();
  GameInitSystem::Instance().CloseView();
}

void GameInitPanel::OnBtnCurrentStop() {
  // Home may still be up beneath a level a tool opened straight away; there the board, not this
  // stop, owns the press.
  if (GameLevelSystem::IsShowing()) return;
  OnBtnStartLevel();
}

void GameInitPanel::OnBtnSetting() { GamePauseSystem::Instance().ShowView(); }

void GameInitPanel::OnBtnRank() {
  GameRankVornSystem::Instance().ShowView();
  GameInitSystem::Instance().CloseView();
}

void GameInitPanel::OnBtnShare() { AdsLink::Share(); }

void GameInitPanel::OnBtnOtherGame() { screen::SetActive(uOtherGame, true); }

void GameInitPanel::OnBtnCloseOtherGame() { screen::SetActive(uOtherGame, false); }

void GameInitPanel::HideView() {
  if (Node* anim = TweenAnim.get())
    if (auto* pulse = anim->GetComponent<ScaleAnim>()) pulse->StopAnim();
  StopTimeDisplay();
}

}  // namespace sg
