/*
 * Registers a factory that adds a TapSdk component to the facade's node, and finds the simulated
 * SDKs behind the current provider. The settings are read once, at registration, and travel inside
 * the factory; the lookups go through TapSdk::instance and give null until a provider has woken.
 */
#include "services/StoreProvider.h"

#include "platform/Node.h"
#include "services/Ads.h"
#include "services/ServiceSettings.h"
#include "services/TapSdk.h"
#include "services/adnet/AdSdkSim.h"

namespace sg {

void UseStoreProviderByDefault(const Resources& resources, tap::StoreSdkSim::Answer answer) {
  std::optional<ServiceSettings> checked = ServiceSettings::LoadChecked(resources);
  Ads::SetDefaultProvider([answer, checked = std::move(checked)](Node& node) -> AdsBase* {
    auto* provider = node.AddComponent<TapSdk>(checked);
    // The cast gives null when there is no store or the store is another implementation; the
    // scripted answer is then not applied.
    if (tap::StoreSdkSim* store = dynamic_cast<tap::StoreSdkSim*>(provider->Store())) store->answer = answer;
    return provider;
  });
}

tap::StoreSdkSim* SimulatedStore() {
  const TapSdk* provider = TapSdk::instance.get();
  return provider ? dynamic_cast<tap::StoreSdkSim*>(provider->Store()) : nullptr;
}

adnet::AdSdkSim* SimulatedNetwork() {
  const TapSdk* provider = TapSdk::instance.get();
  return provider ? dynamic_cast<adnet::AdSdkSim*>(provider->Network()) : nullptr;
}

}  // namespace sg
