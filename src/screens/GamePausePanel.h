#pragma once
// GamePausePanel: the pause and settings screen. Only its frame exists so far: it shows, hides and closes through
// its controller, so the screens that hold the board and the clock see it as the game will.

#include "screens/GamePauseSystem.h"
#include "screens/UIBase.h"

namespace sg {

class GamePausePanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override {}
  void OnBtnClose() { GamePauseSystem::Instance().CloseView(); }
};

}  // namespace sg
