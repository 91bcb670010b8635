#include "guides/GameObjectActiveAndHide.h"

#include "data/GameEnums.h"
#include "platform/Node.h"
#include "run/GameMgr.h"

namespace sg {

void GameObjectActiveAndHide::OnEnable() {
  Node* zw = uiZw.get();
  Node* en = uiEn.get();
  if (!zw || !en) return;
  // Before the boot has chosen a language there is none, which shows the English variant.
  const GameMgr* mgr = GameMgr::Instance();
  const bool chinese = mgr && mgr->language == LanguageEnum::Zw;
  zw->SetActive(chinese);
  en->SetActive(!chinese);
}

}  // namespace sg
