/*
 * Passes refresh requests on to the home view, and does nothing when ViewAs finds none.
 */
#include "screens/GameInitSystem.h"

#include "screens/GameInitPanel.h"

namespace sg {

void GameInitSystem::ReflushHP() {
  if (auto* view = ViewAs<GameInitPanel>()) view->ReflushGoldAndHP();
}

void GameInitSystem::RefreshTexts() {
  if (auto* view = ViewAs<GameInitPanel>()) view->RefreshTexts();
}

}  // namespace sg
