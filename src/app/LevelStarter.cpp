#include "app/LevelStarter.h"

#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameYinSiSystem.h"
#include "screens/gameLoginSystem.h"

namespace sg {

void LevelStarter::Update(float /*dt*/) {
  if (!IsActiveAndEnabled() || GameYinSiSystem::IsShowing() || gameLoginSystem::IsShowing()) return;
  // What the home screen's start button does, so the window and the screenshots open on the
  // stored level with its HUD.
  if (startLevel) {
    GameLevelSystem::Instance().ShowView();
    GameInitSystem::Instance().CloseView();
  }
  SetEnabled(false);
}

}  // namespace sg
