#pragma once
// TapSdk: the store provider behind the advertising facade. It initialises the game-store SDK
// once per process and listens for its play-time compliance results, logs the player in with
// the store account, and once logged in starts the ad network SDK and sends every ad request to
// one of the four format adapters. Both SDKs are reached through their interfaces only; without
// valid settings the services stay off: no SDK is started, the player plays logged in locally
// and every ad request takes its failure path at once.

#include <memory>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "services/AdsBase.h"
#include "services/ServiceSettings.h"

namespace sg {

namespace adnet {
class AdNative;
class AdSdk;
struct SdkConfiguration;
struct PrivacyConfiguration;
}  // namespace adnet
namespace tap {
class StoreSdk;
}

class OpenAds;
class BannerAds;
class InterAds;
class RewardedAds;

class TapSdk final : public AdsBase {
 public:
  /// The one login scope the game asks for.
  static constexpr const char* kLoginScope = "public_profile";

  /// The provider, for the adapters; reads as null once it is gone.
  static inline Ref<TapSdk> instance;

  std::unique_ptr<OpenAds> openAds;
  std::unique_ptr<BannerAds> bannerAds;
  std::unique_ptr<InterAds> interAds;
  std::unique_ptr<RewardedAds> rewardedAds;

  /// A provider that reads and checks the settings file itself when it wakes.
  TapSdk();
  /// A provider with settings already read and checked (nothing: the services are off).
  explicit TapSdk(std::optional<ServiceSettings> checked);
  ~TapSdk() override;

  void InitSDK() override;
  void OnLogin() override;
  void OnShare() override;
  void LoadAds() override;
  void ShowOpenAds() override;
  void ShowBanner() override;
  void CloseBanner() override;
  void ShowInterAds(Callback action) override;
  void ShowRewardAds(Callback succ, Callback fai) override;

  void AntiAddictionInit();
  void antiAddiction();
  void ChackLoginStateAsync();
  void SdkInitCallback(bool success, const std::string& message);
  void LoadOpen(Callback action);

  /// The store compliance handler; public so the order of its steps can be driven directly.
  void OnCompliance(int code, const std::string& message);

  static adnet::PrivacyConfiguration GetPrivacyConfiguration();
  adnet::SdkConfiguration BuildConfiguration() const;

  /// The checked settings, or nothing when the services are off.
  const std::optional<ServiceSettings>& Settings() const { return settings_; }
  /// The ad network SDK the adapters load through (null when the services are off).
  adnet::AdSdk* Network() const;
  tap::StoreSdk* Store() const;
  /// The ad loader of the provider's network and the network in `sdk`, for the adapters; null
  /// (with an error line naming `format`) before the ad SDK has started.
  static adnet::AdNative* Loader(const char* format, adnet::AdSdk*& sdk);

  void Awake() override;
  void OnDestroy() override;

 private:
  /// A login or compliance success: the flag, the screen and the ad SDK start.
  void LoggedIn();
  bool ServicesOff() const { return !settings_.has_value(); }

  std::optional<ServiceSettings> settings_;
  Ref<tap::StoreSdk> store_;
  Ref<adnet::AdSdk> network_;
  bool settingsRead_ = false;  // the settings came checked with the constructor
};

}  // namespace sg
