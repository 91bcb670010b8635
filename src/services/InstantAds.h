#pragma once
// InstantAds: the provider "test" (--ads test), for tests and scripted runs. Every rewarded
// request is granted at once and nothing is ever shown, so an interstitial's callback never runs.

#include "services/AdsBase.h"

namespace sg {

class InstantAds final : public AdsBase {
 public:
  void InitSDK() override { isInit = true; }
  void LoadAds() override {}
  void ShowOpenAds() override {}
  void ShowBanner() override {}
  void CloseBanner() override {}
  void ShowInterAds(Callback /*action*/) override {}
  void ShowRewardAds(Callback succ, Callback /*fai*/) override {
    if (succ) succ();
  }
};

}  // namespace sg
