#include "screens/GameBuyPanel.h"

#include "run/MapMgr.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"

namespace sg {

void GameBuyPanel::OnBtnClose() {
  // Without the life it came for, a restart or a retry cannot go on: the player goes home.
  if (GameBuySystem::Instance().mBuyType == BuyType::HP) {
    if (GameCostSystem::IsShowing()) {
      GameInitSystem::Instance().ShowView();
      GameLevelSystem::Instance().CloseView();
      GameCostSystem::Instance().CloseView();
    } else if (GameOverSystem::IsShowing()) {
      if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
      GameInitSystem::Instance().ShowView();
      GameLevelSystem::Instance().CloseView();
      GameOverSystem::Instance().CloseView();
    }
  }
  GameBuySystem::Instance().CloseView();
}

void GameBuyPanel::HideView() {
  GameBuySystem& shop = GameBuySystem::Instance();
  shop.mBuyType = BuyType::None;
  shop.mCallBack = nullptr;
}

}  // namespace sg
