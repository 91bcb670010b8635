#include "screens/GameLoginPanel.h"

#include "data/GameTexts.h"
#include "platform/Scene.h"
#include "run/GameMgr.h"
#include "screens/GameInitSystem.h"
#include "screens/gameLoginSystem.h"
#include "services/Ads.h"

namespace sg {

namespace {

void Activate(const Ref<Node>& view) {
  if (Node* node = view.get(); node && !node->ActiveSelf()) node->SetActive(true);
}

}  // namespace

void GameLoginPanel::InitUI() {
  if (Node* button = uLogin.get()) button->SetActive(true);
}

void GameLoginPanel::OnBtnLogin() {
  if (Ads* ads = Ads::instance.get()) {
    // Hidden first: a store that answers at once may already bring it back.
    if (Node* button = uLogin.get()) button->SetActive(false);
    if (!ads->adsBase) {
      // No provider, so no store to log in to: the game plays without a login.
      ads->bLogin = true;
      LoginState();
      return;
    }
    ads->OnLogin();
    return;
  }
  Scene* scene = GetScene();
  if (!scene || scene->Find(Ads::kObjectName, true)) return;
  // The login itself then needs another press.
  Ads::Ensure(*scene)->InitAds();
}

void GameLoginPanel::LoginState() {
  const Ads* ads = Ads::instance.get();
  if (ads && ads->bLogin) {
    GameInitSystem::Instance().ShowView();
    gameLoginSystem::Instance().CloseView();
    return;
  }
  if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameTexts::Get(kLoginFailed));
  if (Node* button = uLogin.get()) button->SetActive(true);
}

void gameLoginSystem::OnLogin() {
  Activate(uiView);
  if (auto* view = ViewAs<GameLoginPanel>()) view->OnBtnLogin();
}

void gameLoginSystem::LoginState() {
  const Ads* ads = Ads::instance.get();
  if (ads && ads->bLogin && !IsShow()) return;
  Activate(uiView);
  if (auto* view = ViewAs<GameLoginPanel>()) view->LoginState();
}

}  // namespace sg
