#include "app/GameScene.h"

#include "app/LevelStarter.h"
#include "platform/Scene.h"
#include "run/BootGame.h"
#include "run/GameMgr.h"

namespace sg {

void BuildGameScene(Scene& scene, const GameSceneOptions& options) {
  const GameObjects objects = BootGame(scene);
  if (objects.mgr && options.lang == "en") objects.mgr->SetDisplayLanguage(LanguageEnum::En);
  if (objects.mgr && options.lang == "zh") objects.mgr->SetDisplayLanguage(LanguageEnum::Zw);
  // Last in the tree, so its start runs after the boot's.
  scene.CreateNode("LevelStarter")->AddComponent<LevelStarter>()->startLevel = options.startLevel;
}

}  // namespace sg
