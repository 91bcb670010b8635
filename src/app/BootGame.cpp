#include "app/BootGame.h"

#include "art/Art.h"
#include "art/screens/ScreenArt.h"
#include "guides/GameSound.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/BackKey.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "services/Ads.h"

namespace sg {

namespace {
constexpr Vec2 kErrorBoxSize{900, 140};
constexpr int kErrorFontSize = 44;
constexpr Color kErrorBoxColor{0.f, 0.f, 0.f, 0.7f};
constexpr int kTopCanvasOrder = 100;

void BuildErrorBox(Scene& scene, GameMgr& mgr) {
  Node* canvasNode = scene.CreateNode("Canvas");
  auto* canvas = canvasNode->AddComponent<Canvas>();
  canvas->sortingOrder = kTopCanvasOrder;
  Node* box = canvasNode->CreateChild("Errorlog");
  auto* background = box->AddComponent<Image>();
  background->sprite = {"box", kErrorBoxSize};  // rounded, as every card of the game is
  background->size = kErrorBoxSize;
  background->color = kErrorBoxColor;
  background->raycastTarget = false;
  Node* label = box->CreateChild("Text");
  auto* text = label->AddComponent<Text>();
  text->size = kErrorBoxSize;
  text->fontSize = kErrorFontSize;
  mgr.uErrorlog = box;
  mgr.txtErrorlog = text;
}
/// Builds every view under the scene root, the level screen lowest, and gives the boot component
/// its roots; the back key and its quit question come last.
void BuildScreens(Scene& scene, GameMgr& mgr) {
  Node* root = scene.Root();
  // Tree order breaks ties between canvases of one layer: dialogs added later draw on top.
  mgr.uiLevelPanel = root->AddChild(BuildLevelView());
  mgr.uiInitPanel = root->AddChild(BuildHomeView());
  mgr.uiOverPanel = root->AddChild(BuildResultView());
  mgr.uiRevivePanel = root->AddChild(BuildReviveView());
  mgr.uiCostPanel = root->AddChild(BuildCostView());
  mgr.uiPause = root->AddChild(BuildPauseView());
  mgr.uiUseItemPanel = root->AddChild(BuildUseItemView());
  mgr.uiRankVornPanel = root->AddChild(BuildRankView());
  mgr.uiGuidePanel = root->AddChild(BuildGuideView());
  mgr.uiBuyPanel = root->AddChild(BuildShopView());
  mgr.uiLogin = root->AddChild(BuildLoginView());
  mgr.uiYingSi = root->AddChild(BuildPrivacyView());
  root->AddChild(BuildQuitView());
  root->CreateChild("BackKey")->AddComponent<BackKey>();
}

}  // namespace

GameObjects BootGame(Scene& scene) {
  GameObjects objects;
  RegisterArt(scene.Resources());
  objects.config = scene.CreateNode("GameConfig")->AddComponent<GameConfig>();
  // The player record's start-up made the object the facade lives on (or found a pre-placed one).
  Ads::Ensure(scene);
  objects.map = scene.CreateNode("MapMgr")->AddComponent<MapMgr>();
  scene.CreateNode("Main Camera");
  objects.mgr = scene.CreateNode("GameMgr")->AddComponent<GameMgr>();
  scene.CreateNode("GameSound")->AddComponent<GameSound>();
  BuildScreens(scene, *objects.mgr);
  BuildErrorBox(scene, *objects.mgr);
  return objects;
}

void OpenLevelScreen(const GameObjects& objects) {
  GameLevelSystem* level = GameLevelSystem::Existing();
  if (level && level->uiView) {
    level->ShowView();
    if (GameInitSystem* home = GameInitSystem::Existing()) home->CloseView();
  }
  if (objects.map && !objects.map->Board()) objects.map->InitMap();
}

}  // namespace sg
