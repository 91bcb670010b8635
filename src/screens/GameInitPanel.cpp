#include "screens/GameInitPanel.h"

#include <algorithm>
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

namespace {
int ClampedLives(GameConfig& config) {
  const int lives = std::clamp(config.GamelevelHP(), 0, GameConfig::kMaxLives);
  if (lives != config.GamelevelHP()) config.SetGamelevelHP(lives);
  return lives;
}
}  // namespace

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

void GameInitPanel::RefreshTexts() { screen::SetText(uiLevel[0], GameLevelConfigVorn::Getlanguage("kaishiyouxi")); }

void GameInitPanel::SetTimeText(std::string_view value) {
  if (Text* text = screen::TextOf(uiHPTime)) text->text = std::string(value);
}

bool GameInitPanel::RefreshGoldAndLives() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return false;
  screen::SetText(uiGold, GameConfig::GetNumberToString(config->GamelevelGold()));
  if (config->bWuxianHP) {
    screen::SetText(uiHp, kUnlimitedText);
    return true;
  }
  const int lives = ClampedLives(*config);
  screen::SetText(uiHp, GameConfig::GetNumberToString(lives));
  if (lives > GameConfig::kCountingLives) {
    SetTimeText(kFullText);
    return false;
  }
  return true;
}

void GameInitPanel::ReflushGoldAndHP() {
  if (RefreshGoldAndLives())
    StartTimeDisplay();
  else
    StopTimeDisplay();
}

void GameInitPanel::StartTimeDisplay() {
  StopRoutine(hphuifucoro);
  hphuifucoro = StartRoutine(ShowHPTime());
}

void GameInitPanel::StopTimeDisplay() { StopRoutine(hphuifucoro); }

Routine GameInitPanel::ShowHPTime() {
  // The countdown itself runs in the player record; this only shows it. When it reaches 0 the
  // record has added the life, so the texts are read again and the display goes on if another
  // countdown runs.
  for (;;) {
    while (GameConfig* config = GameConfig::Instance()) {
      if (config->huifuHpTime <= 0) break;
      SetTimeText(GameConfig::GetSecondsToTimeFormat(config->huifuHpTime));
      co_await Seconds{kTimeRefreshSeconds};
    }
    co_await Seconds{kTimeRefreshSeconds};
    SetTimeText(kZeroTime);
    if (!RefreshGoldAndLives()) co_return;
  }
}

bool GameInitPanel::RefreshLives() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return false;
  const int lives = ClampedLives(*config);
  screen::SetText(uiHp, GameConfig::GetNumberToString(lives));
  if (lives < GameConfig::kMaxLives) return true;
  SetTimeText(kFullText);
  return false;
}

void GameInitPanel::ReflushBuyGoldAndHP() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const BuyType type = GameBuySystem::Instance().mBuyType;
  const bool gold = type == BuyType::None || type == BuyType::Gold;
  const bool lives = type == BuyType::None || type == BuyType::HP;
  if (gold) screen::SetText(uiGold, GameConfig::GetNumberToString(config->GamelevelGold()));
  if (!lives) return;
  if (RefreshLives())
    StartTimeDisplay();
  else
    StopTimeDisplay();
}

void GameInitPanel::AddGameHP() {
  const GameConfig* config = GameConfig::Instance();
  if (!config || config->bWuxianHP || config->GamelevelHP() > GameConfig::kCountingLives) return;
  Ref<GameInitPanel> self(this);
  GameBuySystem::Instance().Open(BuyType::HP, [self] {
    if (GameInitPanel* panel = self.get()) panel->ReflushBuyGoldAndHP();
  });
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
