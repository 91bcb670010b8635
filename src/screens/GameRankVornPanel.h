#pragma once
// GameRankVornPanel: the rank screen. Only its frame exists so far: it opens from the home screen
// and its home control goes back there.

#include "screens/GameInitSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/UIBase.h"

namespace sg {

class GameRankVornPanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override {}
  void OnBtnBackMain() {
    GameInitSystem::Instance().ShowView();
    GameRankVornSystem::Instance().CloseView();
  }
};

}  // namespace sg
