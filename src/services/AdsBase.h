#pragma once
// AdsBase: an advertising provider behind the Ads facade. The facade forwards every request to
// the one provider on its "Ads" object; the store provider drives the store and ad network SDKs,
// InstantAds grants everything at once and AdsSim shows a stand-in card in the window.
//
// Callback contract every screen relies on: for each ShowRewardAds at most one of succ and fai
// runs, on the main thread; a new request replaces the callbacks of one not yet finished (its
// caller then hears nothing). Any callback may be empty.

#include <functional>

#include "platform/Component.h"

namespace sg {

class AdsBase : public Component {
 public:
  using Callback = std::function<void()>;

  /// The provider's own flag that its ad SDK start was asked for or has succeeded.
  bool isInit = false;

  virtual void InitSDK() = 0;
  virtual void OnLogin() {}
  virtual void OnStartRecord() {}
  virtual void OnStopRecord() {}
  virtual void OnShare() {}
  virtual void LoadAds() = 0;
  virtual void ShowOpenAds() = 0;
  virtual void ShowBanner() = 0;
  virtual void CloseBanner() = 0;
  /// Runs `action` when the interstitial is over or cannot be shown (a provider may choose
  /// never to run it when it shows nothing at all).
  virtual void ShowInterAds(Callback action) = 0;
  virtual void ShowRewardAds(Callback succ, Callback fai) = 0;
  virtual void ShowGameRank() {}
  virtual void SetGameRank(int /*lv*/) {}
};

}  // namespace sg
