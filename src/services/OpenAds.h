#pragma once
// OpenAds: the open (splash) ad, shown once after the ad SDK has started. The rendered ad and
// the callback run on rendering are held class-wide. A load failure is not retried, and the ad
// is not reloaded after it closes.

#include <functional>
#include <memory>
#include <string>

#include "services/adnet/AdSdk.h"

namespace sg {

class OpenAds {
 public:
  using Callback = std::function<void()>;
  static constexpr int kTimeoutMs = 3500;
  static constexpr const char* kScenarioId = "ScenarioId";

  static inline std::shared_ptr<adnet::SplashAd> splashAd;
  std::string OpenID;
  static inline Callback opencallback;

  explicit OpenAds(std::string slotId);
  void LoadOpenAd(Callback action);
  void ShowSplashAd();
  bool isLoad() const { return splashAd != nullptr; }

  static void Forget();

 private:
  class LoadListener;
  class InteractionListener;
};

}  // namespace sg
