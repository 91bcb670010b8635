/*
 * Confirms a level restart: replay charges a life and destroys the board straight away, then opens
 * the level screen, or the life shop when no lives are left, whose callback opens the level.
 */
#include "screens/GameCosePanel.h"

#include "progress/GameConfig.h"
#include "run/MapMgr.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/ScreenText.h"

namespace sg {

void GameCosePanel::InitUI() {
  if (const GameConfig* config = GameConfig::Instance()) screen::SetText(uLv, screen::LevelCaption(config->GameLevelID()));
}

void GameCosePanel::OnBtnReplay() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  config->ChargeLife();
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  if (config->GamelevelHP() > 0 || config->bWuxianHP) {
    GameLevelSystem::Instance().ShowView();
    GameCostSystem::Instance().CloseView();
    return;
  }
  // The callback runs after this method has returned, so it holds a Ref and tests it before use.
  Ref<GameCosePanel> self(this);
  GameBuySystem::Instance().Open(BuyType::HP, [self] {
    if (GameCosePanel* panel = self.get()) panel->ReflushBuyGoldAndHP();
  });
}

void GameCosePanel::ReflushBuyGoldAndHP() {
  GameLevelSystem::Instance().ShowView();
  GameCostSystem::Instance().CloseView();
}

void GameCosePanel::OnBtnClose() { GameCostSystem::Instance().CloseView(); }

}  // namespace sg
