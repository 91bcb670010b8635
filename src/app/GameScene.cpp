#include "app/GameScene.h"

#include "app/LevelStarter.h"
#include "platform/Scene.h"
#include "platform/UiSystem.h"
#include "progress/GameConfig.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"

namespace sg {

void BuildGameScene(Scene& scene, const GameSceneOptions& options) {
  const GameObjects objects = BootGame(scene);
  // The record's start-up has run (first start is told by a level below 1); the boot itself
  // runs at the first frame.
  if (objects.config && options.level) objects.config->SetGameLevelID(*options.level);
  if (objects.mgr && options.lang == "en") objects.mgr->SetDisplayLanguage(LanguageEnum::En);
  if (objects.mgr && options.lang == "zh") objects.mgr->SetDisplayLanguage(LanguageEnum::Zw);
  // The colour-blind marks the player turned on in the settings (--colorblind adds them too).
  if (objects.config && objects.config->GetColorBlind()) scene.Ui().colorBlind = true;
  // Last in the tree, so its start runs after the boot's.
  scene.CreateNode("LevelStarter")->AddComponent<LevelStarter>()->startLevel = options.startLevel;
}

}  // namespace sg
