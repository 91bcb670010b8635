#include "services/AdsProviders.h"

#include "platform/Node.h"
#include "services/Ads.h"
#include "services/AdsSim.h"
#include "services/AdsTest.h"

namespace sg {

Ads* PlaceAds(Scene& scene, std::string_view provider, bool bAndroid) {
  Ads* ads = Ads::Ensure(scene);
  ads->bAndroid = bAndroid;
  if (provider == "test")
    ads->adsBase = ads->GetNode()->AddComponent<AdsTest>();
  else if (provider == "sim")
    ads->adsBase = ads->GetNode()->AddComponent<AdsSim>();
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
