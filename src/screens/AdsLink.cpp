#include "screens/AdsLink.h"

#include "platform/Node.h"
#include "platform/Scene.h"

namespace sg {

AdsLink* AdsLink::Find() {
  Scene* scene = Scene::Current();
  Node* ads = scene ? scene->Find("Ads", true) : nullptr;
  return ads ? ads->GetComponent<AdsLink>() : nullptr;
}

bool AdsLink::IsAndroid() {
  const AdsLink* ads = Find();
  return ads && ads->bAndroid();
}

void AdsLink::Banner() {
  if (AdsLink* ads = Find()) ads->ShowBanner();
}

void AdsLink::Interstitial(Callback action) {
  if (AdsLink* ads = Find())
    ads->ShowInterAds(std::move(action));
  else if (action)
    action();
}

void AdsLink::Reward(Callback succ, Callback fai) {
  if (AdsLink* ads = Find())
    ads->ShowRewardAds(std::move(succ), std::move(fai));
  else if (fai)
    fai();
}

void AdsLink::Share() {
  if (AdsLink* ads = Find()) ads->ShareFriends();
}

}  // namespace sg
