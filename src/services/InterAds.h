#pragma once
// InterAds: the interstitial (a full-screen video the player may skip). The loaded ad and the
// caller's callback are held class-wide. The callback runs once: at once when nothing is loaded,
// otherwise when the ad closes or fails to play. Every end of an ad loads the next one.

#include <functional>
#include <memory>
#include <string>

#include "services/adnet/AdSdk.h"

namespace sg {

class InterAds {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kScenarioId = "ScenarioId";

  std::string InterID;
  static inline std::shared_ptr<adnet::FullScreenVideoAd> fullScreenVideoAd;
  static inline Callback interCallBack;

  explicit InterAds(std::string slotId);
  void LoadInterAd();
  void ShowFullScreenVideoAd(Callback action);
  bool isLoad() const { return fullScreenVideoAd != nullptr; }

  static void Forget();

 private:
  class LoadListener;
  class InteractionListener;
};

}  // namespace sg
