#pragma once
// The advertising provider a scenario plays with until the game's own facade and its providers
// are built: "test" grants every rewarded advertisement at once and shows nothing, and the
// variant switch is the scenario's bAndroid. It sits on a pre-placed "Ads" object, so the
// player record's set-up finds it and makes no other.

#include "screens/AdsLink.h"

namespace sg {

class ScenarioAds final : public AdsLink {
 public:
  bool variant = false;

  bool bAndroid() const override { return variant; }
  void ShowBanner() override {}
  /// Shows nothing, and so never comes back to its callback.
  void ShowInterAds(Callback /*action*/) override {}
  void ShowRewardAds(Callback succ, Callback /*fai*/) override {
    if (succ) succ();
  }
  void ShareFriends() override {}
};

}  // namespace sg
