/*
 * Fills the rank page from the player's stored progress; the controller's refresh redraws only the
 * shared gold and lives.
 */
#include "screens/GameRankVornPanel.h"

#include <algorithm>
#include <string>

#include "progress/GameConfig.h"
#include "screens/GameInitSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/ScreenText.h"

namespace sg {

void GameRankVornPanel::InitUI() {
  ReflushGoldAndHP();
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  // The clamp keeps the record within the existing levels, so the count behind is never negative.
  // At level 5 with hard levels 3, 5 and 9, the page shows 5, 4 and 1.
  const int level = std::clamp(config->GameLevelID(), 1, config->MaxLevelID);
  // Levels are played in order, so every level below the current one is behind the player.
  const int behind = level - 1;
  const auto hard = std::count_if(config->lvKnuID.begin(), config->lvKnuID.end(), [behind](int lv) { return lv <= behind; });
  screen::SetText(uRankLevel, std::to_string(level));
  screen::SetText(uRankWon, std::to_string(behind));
  screen::SetText(uRankHard, std::to_string(hard));
}

void GameRankVornPanel::OnBtnHome() {
  GameInitSystem::Instance().ShowView();
  GameRankVornSystem::Instance().CloseView();
}

}  // namespace sg

namespace sg {

void GameRankVornSystem::ReflushHP() {
  if (auto* view = ViewAs<GameRankVornPanel>()) view->ReflushGoldAndHP();
}

}  // namespace sg
