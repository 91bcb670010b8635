#include "app/LevelStarter.h"

#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"

namespace sg {

void LevelStarter::Start() {
  // What the home screen's start button does, so the window and the screenshots open on the
  // stored level with its HUD.
  if (startLevel) {
    GameLevelSystem::Instance().ShowView();
    GameInitSystem::Instance().CloseView();
  }
  SetEnabled(false);
}

}  // namespace sg
