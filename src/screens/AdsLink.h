#pragma once
// AdsLink: what the screens ask of the advertising facade. The facade carries it on the scene
// object "Ads"; the static helpers find it there. Without one every screen takes its no-facade
// branch: no banner, no interstitial (its callback runs at once), every rewarded request fails,
// and the variant switch bAndroid reads as off.

#include <functional>

#include "platform/Component.h"

namespace sg {

class AdsLink : public Component {
 public:
  using Callback = std::function<void()>;

  virtual bool bAndroid() const = 0;
  virtual void ShowBanner() = 0;
  virtual void ShowInterAds(Callback action) = 0;
  /// At most one of the two runs, on the main thread.
  virtual void ShowRewardAds(Callback succ, Callback fai) = 0;
  virtual void ShareFriends() = 0;

  /// The facade on "Ads", or null.
  static AdsLink* Find();
  static bool Exists() { return Find() != nullptr; }
  /// The facade exists and its bAndroid switch is on.
  static bool IsAndroid();
  static void Banner();
  static void Interstitial(Callback action = {});
  static void Reward(Callback succ, Callback fai);
  static void Share();
};

}  // namespace sg
