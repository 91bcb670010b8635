/*
 * Carries out the player's answer to the privacy terms: consent starts the ad provider and leads
 * to the home screen or the login, refusal quits.
 */
#include "screens/GameYinSiPanel.h"

#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "screens/GameInitSystem.h"
#include "screens/GameYinSiSystem.h"
#include "screens/gameLoginSystem.h"
#include "services/Ads.h"

namespace sg {

void GameYinSiPanel::OnBtnAgree() {
  Scene* scene = GetScene();
  if (!scene) return;
  Ads::Ensure(*scene)->InitAds();
  if (GameConfig* config = GameConfig::Instance()) config->SetUserAgreeYingSi(1);
  const Ads* ads = Ads::instance.get();
  // Checked after InitAds, so a login already completed by then goes straight to the home screen.
  if (ads && ads->bLogin) {
    GameInitSystem::Instance().ShowView();
    gameLoginSystem::Instance().CloseView();
  } else {
    gameLoginSystem::Instance().OnLogin();
  }
  GameYinSiSystem::Instance().CloseView();
}

void GameYinSiPanel::OnBtnNoAgree() {
  if (Scene* scene = GetScene()) scene->Services().App().Quit();
}

}  // namespace sg
