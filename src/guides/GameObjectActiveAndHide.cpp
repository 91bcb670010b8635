#include "guides/GameObjectActiveAndHide.h"

#include "data/GameEnums.h"
#include "data/GameLevelConfigVorn.h"
#include "platform/Node.h"

namespace sg {

void GameObjectActiveAndHide::OnEnable() {
  Node* zw = uiZw.get();
  Node* en = uiEn.get();
  if (!zw || !en) return;
  // Before the boot has chosen a language there is none, which shows the English variant.
  const bool chinese = GameLevelConfigVorn::HasLanguageSource() &&
                       GameLevelConfigVorn::CurrentLanguage() == static_cast<int>(LanguageEnum::Zw);
  zw->SetActive(chinese);
  en->SetActive(!chinese);
}

}  // namespace sg
