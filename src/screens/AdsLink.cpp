/*
 * Forwards the screens' requests to the Ads facade, looked up anew on each call, and supplies the
 * fallback when there is none, so that callers need no check of their own.
 */
#include "screens/AdsLink.h"

#include "services/Ads.h"

namespace sg {

Ads* AdsLink::Find() { return Ads::instance.get(); }

bool AdsLink::StartServices(Scene& scene) {
  Ads* ads = Ads::Ensure(scene);
  ads->InitAds();
  // Read only after InitAds has been called.
  return ads->bLogin;
}

bool AdsLink::IsAndroid() {
  const Ads* ads = Find();
  return ads && ads->bAndroid;
}

void AdsLink::Banner() {
  if (Ads* ads = Find()) ads->ShowBanner();
}

void AdsLink::Interstitial(Callback action) {
  if (Ads* ads = Find())
    ads->ShowInterAds(std::move(action));
  else if (action)
    action();
}

void AdsLink::Reward(Callback succ, Callback fai) {
  if (Ads* ads = Find())
    ads->ShowRewardAds(std::move(succ), std::move(fai));
  else if (fai)
    fai();
}

void AdsLink::Share() {
  if (Ads* ads = Find()) ads->ShareFriends();
}

}  // namespace sg
