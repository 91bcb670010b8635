/*
 * Assembles the screens at start: each Build function returns a detached tree, the scene's root
 * takes ownership of it, and the manager's fields keep what AddChild returns for later use.
 */
#include "art/screens/ScreenArt.h"

#include "platform/Node.h"
#include "platform/Scene.h"
#include "run/GameMgr.h"
#include "screens/BackKey.h"

namespace sg {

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
  // Last of the views, so it draws over other dialogs of its layer. No manager field refers to it.
  root->AddChild(BuildQuitView());
  root->CreateChild("BackKey")->AddComponent<BackKey>();
}

}  // namespace sg
