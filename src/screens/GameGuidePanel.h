#pragma once
// GameGuidePanel: the tutorial screen. Only its frame exists so far: it shows, hides and closes through
// its controller, so the screens that hold the board and the clock see it as the game will.

#include "screens/GameGuideSystem.h"
#include "screens/UIBase.h"

namespace sg {

class GameGuidePanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override {}
  void OnBtnHideClose() { GameGuideSystem::Instance().CloseView(); }
};

}  // namespace sg
