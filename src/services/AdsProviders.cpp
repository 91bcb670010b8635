#include "services/AdsProviders.h"

#include "platform/Node.h"
#include "services/Ads.h"
#include "services/AdsSim.h"
#include "services/InstantAds.h"
#include "services/TapSdk.h"

namespace sg {

Ads* PlaceAds(Scene& scene, std::string_view provider, bool bAndroid) {
  Ads* ads = Ads::Ensure(scene);
  ads->bAndroid = bAndroid;
  // The test and stand-in providers have no store to log in to: their runs count as logged in.
  if (provider == "test")
    ads->adsBase = ads->GetNode()->AddComponent<InstantAds>();
  else if (provider == "sim")
    ads->adsBase = ads->GetNode()->AddComponent<AdsSim>();
  else if (provider == "store")
    ads->adsBase = ads->GetNode()->AddComponent<TapSdk>();
  if (provider == "test" || provider == "sim") ads->bLogin = true;
  return ads;
}

void UseSimulatedAdsByDefault() {
  Ads::SetDefaultProvider([](Node& node) -> AdsBase* { return node.AddComponent<AdsSim>(); });
}

AdsSim* SimulatedAds() {
  const Ads* ads = Ads::instance.get();
  return ads ? dynamic_cast<AdsSim*>(ads->adsBase.get()) : nullptr;
}

}  // namespace sg
