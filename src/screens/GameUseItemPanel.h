#pragma once
// GameUseItemPanel: the booster offer after a loss. Only its frame exists so far: it shows, hides and closes through
// its controller, so the screens that hold the board and the clock see it as the game will.

#include "screens/GameUseItemSystem.h"
#include "screens/UIBase.h"

namespace sg {

class GameUseItemPanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override {}
  void OnBtnClose() { GameUseItemSystem::Instance().CloseView(); }
};

}  // namespace sg
