/*
 * Forwards each advertisement, login, share and rank call to a provider component that InitAds
 * creates from a registered factory. Until a provider exists the calls do nothing, except that the
 * two Show methods still answer their caller.
 */
#include "services/Ads.h"

#include "platform/Node.h"
#include "platform/Scene.h"

namespace sg {

// A static inside the function is built on first use, so a factory can be registered even during
// static initialisation.
Ads::ProviderFactory& Ads::DefaultProvider() {
  static ProviderFactory factory;
  return factory;
}

void Ads::SetDefaultProvider(ProviderFactory factory) { DefaultProvider() = std::move(factory); }

// Reuses the node and component when present, so repeated calls return the same Ads.
Ads* Ads::Ensure(Scene& scene) {
  Node* node = scene.Find(kObjectName, true);
  if (!node) node = scene.CreateNode(std::string(kObjectName));
  Ads* ads = node->GetComponent<Ads>();
  return ads ? ads : node->AddComponent<Ads>();
}

void Ads::InitAds() {
  // The provider is created once, but InitSDK runs on every call.
  if (!adsBase && DefaultProvider())
    if (Node* node = GetNode()) adsBase = DefaultProvider()(*node);
  if (AdsBase* provider = adsBase.get()) provider->InitSDK();
}

void Ads::OnLogin() {
  if (AdsBase* provider = adsBase.get()) provider->OnLogin();
}

void Ads::OnLoadAds() {
  if (AdsBase* provider = adsBase.get()) provider->LoadAds();
}

// Without a provider the action runs at once, so the caller's flow continues.
void Ads::ShowInterAds(Callback action) {
  if (AdsBase* provider = adsBase.get())
    provider->ShowInterAds(std::move(action));
  else if (action)
    action();
}

// Without a provider this counts as a failure, so no reward is granted.
void Ads::ShowRewardAds(Callback succ, Callback fai) {
  if (AdsBase* provider = adsBase.get())
    provider->ShowRewardAds(std::move(succ), std::move(fai));
  else if (fai)
    fai();
}

void Ads::ShareFriends() {
  if (AdsBase* provider = adsBase.get()) provider->OnShare();
}

void Ads::ShowGameRank() {
  if (AdsBase* provider = adsBase.get()) provider->ShowGameRank();
}

void Ads::SetGameRank(int lv) {
  if (AdsBase* provider = adsBase.get()) provider->SetGameRank(lv);
}

}  // namespace sg
