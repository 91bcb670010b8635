#pragma once
// The store provider with the desktop's simulated store and ad network: making it the facade's
// default, and reaching the two simulations for scripted runs.

#include <string_view>

#include "services/tap/StoreSdkSim.h"

namespace sg {

class Resources;

namespace adnet {
class AdSdkSim;
}

/// Makes InitAds add the store provider to a facade that has none; its simulated store answers
/// logins with `answer`. The settings file in `resources` is read and checked now, at start-up,
/// although the provider comes only once the player has agreed to the privacy terms: a problem
/// is told at once, in one error line, and the provider later starts with the services off.
void UseStoreProviderByDefault(const Resources& resources, tap::StoreSdkSim::Answer answer);
/// The simulated store and ad network behind the store provider, or null.
tap::StoreSdkSim* SimulatedStore();
adnet::AdSdkSim* SimulatedNetwork();

}  // namespace sg
