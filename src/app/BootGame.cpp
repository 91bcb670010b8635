#include "app/BootGame.h"

#include "art/Art.h"
#include "art/screens/ScreenArt.h"
#include "guides/GameSound.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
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

}  // namespace sg
