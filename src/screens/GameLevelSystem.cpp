/*
 * Passes requests from the running level on to the level screen's view. A call does nothing when
 * ViewAs yields no such panel, and setting up the view leaves no booster armed.
 */
#include "screens/GameLevelSystem.h"

#include "screens/GameLevelPanel.h"

namespace sg {

void GameLevelSystem::InitView(Node* ui) {
  SystemBase::InitView(ui);
  useItem = UseItemType::None;
}

void GameLevelSystem::SetInitUI() {
  if (auto* view = ViewAs<GameLevelPanel>()) view->InitLevel();
}

void GameLevelSystem::StartRunTimeCorotinue() {
  if (auto* view = ViewAs<GameLevelPanel>()) view->CreateRunTimeCorotinue();
}

void GameLevelSystem::StopRunTime() {
  if (auto* view = ViewAs<GameLevelPanel>()) view->StopRunTime();
}

void GameLevelSystem::ReflushHammerHairdrye() {
  if (auto* view = ViewAs<GameLevelPanel>()) view->InitUseData();
}

}  // namespace sg
