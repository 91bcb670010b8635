#include "prototype/PrototypeStarter.h"

#include "platform/Scene.h"
#include "run/MapMgr.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"

namespace sg {

void ClearBootScreens() {
  // A first start goes straight into level 1: that level and its screens give way as well.
  if (GameGuideSystem* guide = GameGuideSystem::Existing(); guide && guide->IsShow()) guide->CloseView();
  if (GameLevelSystem* level = GameLevelSystem::Existing(); level && level->IsShow()) level->CloseView();
  if (GameInitSystem* home = GameInitSystem::Existing(); home && home->IsShow()) home->CloseView();
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
}

Node* OpenPrototype(Scene& scene, const PrototypeScene& prototype) {
  ClearBootScreens();
  return BuildPrototypeBoard(scene, prototype);
}

void PrototypeStarter::Start() {
  OpenPrototype(*GetScene(), prototype);
  SetEnabled(false);
}

}  // namespace sg
