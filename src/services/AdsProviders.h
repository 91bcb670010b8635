#pragma once
// Choosing the advertising provider before the boot: a pre-placed "Ads" object carries the
// facade with its provider and variant switch, and the player record's set-up then makes no other.

#include <string_view>

namespace sg {

class Ads;
class AdsSim;
class Scene;

/// Places the facade with provider "test" (InstantAds), "sim" (AdsSim) or "store" (TapSdk over the
/// simulated store and ad network); any other name places the facade alone, which adds its
/// default provider at InitAds.
Ads* PlaceAds(Scene& scene, std::string_view provider, bool bAndroid);
/// Makes InitAds add the simulated provider to a facade that has none.
void UseSimulatedAdsByDefault();
/// The simulated provider behind the facade, or null.
AdsSim* SimulatedAds();

}  // namespace sg
