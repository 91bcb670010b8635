/*
 * Connects the game's advertising facade to a store SDK and an ad network SDK. InitSDK starts the
 * store and registers the compliance handler; a login or a compliance success ends in LoggedIn,
 * which starts the network, and the network's callback creates the format adapters and requests
 * their first ads. The facade holds the flags for store initialisation and login, while isInit
 * guards the network start. Callbacks given to the SDKs hold a Ref and test it, because an answer
 * can come after the component is gone.
 */
#include "services/TapSdk.h"

#include <fmt/format.h>

#include "data/PlayFlow.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "services/Ads.h"
#include "services/BannerAds.h"
#include "services/InterAds.h"
#include "services/OpenAds.h"
#include "services/RewardedAds.h"
#include "services/adnet/AdSdk.h"
#include "services/adnet/AdSdkSim.h"
#include "services/tap/StoreSdk.h"
#include "services/tap/StoreSdkSim.h"

namespace sg {

namespace {

constexpr double kFixedLatitude = 39.4;
constexpr double kFixedLongitude = 115.7;

Ads* Facade() { return Ads::instance.get(); }

/// The SDK placed in the scene beforehand (a phone build's bridge, or a configured simulation),
/// else the desktop simulation added to `node`.
template <class Sdk, class Sim>
Sdk* FindOrAdd(Node& node) {
  // An SDK already in the scene wins, which keeps the simulation from being added beside it. A
  // node without a scene goes straight to the simulation.
  if (Scene* scene = node.GetScene())
    if (Sdk* sdk = scene->FindObjectOfType<Sdk>(true)) return sdk;
  return node.AddComponent<Sim>();
}

}  // namespace

// isInit belongs to the base class, so it cannot stand in the initializer list and is set in the
// body.
TapSdk::TapSdk() { isInit = false; }
// settingsRead_ is true even when `checked` is empty: "read and found bad" must differ from "not
// read yet", or Awake would read the file again and repeat the error line.
TapSdk::TapSdk(std::optional<ServiceSettings> checked) : settings_(std::move(checked)), settingsRead_(true) {
  isInit = false;
}
// Defined here because deleting through the unique_ptr members needs the complete adapter types,
// which the header only declares.
TapSdk::~TapSdk() = default;

void TapSdk::Awake() {
  // Set before the settings are tested, so a provider with its services off can be found as well.
  instance = this;
  // Settings checked at start-up have had their one error line already.
  if (!settingsRead_) settings_ = ServiceSettings::LoadChecked(GetScene()->Resources());
  // Leaves both SDK references null and adds no simulation; the methods below test for that.
  if (!settings_) return;
  store_ = FindOrAdd<tap::StoreSdk, tap::StoreSdkSim>(*GetNode());
  network_ = FindOrAdd<adnet::AdSdk, adnet::AdSdkSim>(*GetNode());
}

void TapSdk::OnDestroy() {
  OpenAds::Forget();
  BannerAds::Forget();
  InterAds::Forget();
  RewardedAds::Forget();
  // Clears the shared reference only if it still names this provider, so a successor that has
  // already woken stays registered.
  if (instance.get() == this) instance = nullptr;
}

adnet::AdSdk* TapSdk::Network() const { return network_.get(); }

void TapSdk::OnShare() {
  if (tap::StoreSdk* store = Store()) store->Share();
}
tap::StoreSdk* TapSdk::Store() const { return store_.get(); }

// `sdk` is written on every path, with null when there is no provider, so the caller need not
// initialise it. A null result has already been logged here.
adnet::AdNative* TapSdk::Loader(const char* format, adnet::AdSdk*& sdk) {
  const TapSdk* owner = instance.get();
  sdk = owner ? owner->Network() : nullptr;
  adnet::AdNative* loader = sdk ? sdk->CreateAdNative() : nullptr;
  if (!loader) Log::Error(fmt::format("{}: the ad SDK has not started", format));
  return loader;
}

void TapSdk::InitSDK() {
  Ads* ads = Facade();
  // The flag lives in the facade, not in this component, so another provider under the same facade
  // does not initialise the store again. It is set before the settings are tested, so a call with
  // the services off counts too.
  if (!ads || ads->bInit) return;
  ads->bInit = true;
  tap::StoreSdk* store = Store();
  if (ServicesOff() || !store) return;
  tap::StoreOptions options;
  options.clientId = settings_->storeClientId;
  options.clientToken = settings_->storeClientToken;
  options.region = tap::Region::MainlandChina;
  options.preferredLanguage = tap::StoreLanguage::SimplifiedChinese;
  store->Init(options);
  AntiAddictionInit();
}

void TapSdk::AntiAddictionInit() {
  tap::StoreSdk* store = Store();
  if (!store) return;
  Ref<TapSdk> self(this);
  store->RegisterComplianceHandler([self](int code, const std::string& message) {
    if (TapSdk* sdk = self.get()) sdk->OnCompliance(code, message);
  });
}

// Of the codes handled, 500 lets the player in through LoggedIn and 9002 starts the compliance
// check again for the current account; the others are only logged. The line after the switch runs
// for every code, unknown ones included.
void TapSdk::OnCompliance(int code, const std::string& message) {
  switch (code) {
    case 500:
      LoggedIn();
      Log::Error("防沉迷成功");
      break;
    case 1000:
      Log::Info("用户登出");
      break;
    case 1001:
      Log::Info("切换账号");
      break;
    case 1030:
      Log::Info("用户当前无法进行游戏");
      Log::Error("用户当前无法进行游戏");
      break;
    case 1050:
      Log::Info("当前用户玩游戏时长受限");
      Log::Error("当前用户玩游戏时长受限");
      break;
    case 9002:
      antiAddiction();
      Log::Error("实名过程中点击了关闭实名窗");
      break;
    default:
      break;
  }
  Log::Error(fmt::format("compliance code {}: {}", code, message));
}

// Looks up the current account and starts the compliance check with its unionId. Without an
// account it raises LoginNeeded instead, and a lookup error ends the attempt with neither.
void TapSdk::antiAddiction() {
  tap::StoreSdk* store = Store();
  if (!store) return;
  Ref<TapSdk> self(this);
  store->GetCurrentAccount([self](const tap::AccountResult& result) {
    TapSdk* sdk = self.get();
    if (!sdk || !result.error.empty()) return;
    // Fetched again through the provider rather than captured, since the store may have gone while
    // the answer was pending.
    tap::StoreSdk* store = sdk->Store();
    if (result.account) {
      if (store) store->StartCompliance(result.account->unionId);
      return;
    }
    Log::Error("compliance: the player is not logged in");
    PlayFlow::Current().Raise(PlayEvent::LoginNeeded);
  });
}

void TapSdk::OnLogin() { ChackLoginStateAsync(); }

// Takes the shortest way to a login: with no store the player is logged in locally, an account
// already present skips the login request, and only then is Login called.
void TapSdk::ChackLoginStateAsync() {
  tap::StoreSdk* store = Store();
  if (ServicesOff() || !store) {
    // Without the store the player plays logged in locally, without advertisements.
    LoggedIn();
    return;
  }
  Ref<TapSdk> self(this);
  store->GetCurrentAccount([self](const tap::AccountResult& current) {
    TapSdk* sdk = self.get();
    if (!sdk) return;
    if (current.account) {
      sdk->LoggedIn();
      return;
    }
    tap::StoreSdk* store = sdk->Store();
    if (!store) return;
    store->Login({kLoginScope}, [self](const tap::LoginResult& result) {
      TapSdk* sdk = self.get();
      if (!sdk) return;
      // Success raises LoginAnswered through LoggedIn; the other two raise it directly and leave
      // bLogin alone. The flow that waits for the login is thus answered in each case.
      switch (result.kind) {
        case tap::LoginResult::Kind::Success:
          Log::Info("登录成功，当前用户 ID：" + result.account.unionId);
          sdk->LoggedIn();
          break;
        case tap::LoginResult::Kind::Cancelled:
          PlayFlow::Current().Raise(PlayEvent::LoginAnswered);
          break;
        case tap::LoginResult::Kind::Failed:
          Log::Info(fmt::format("登录失败，出现异常：{}", result.error));
          PlayFlow::Current().Raise(PlayEvent::LoginAnswered);
          break;
      }
    });
  });
}

// The flag is set before the event, so code reacting to LoginAnswered can tell a login from a
// cancelled one. This can run twice, for a login and then for compliance code 500; LoadAds does
// not start the network again while isInit is set.
void TapSdk::LoggedIn() {
  if (Ads* ads = Facade()) ads->bLogin = true;
  PlayFlow::Current().Raise(PlayEvent::LoginAnswered);
  LoadAds();
}

// Declares phone state and location as not usable and fills the position with the two constants,
// so no device position is read here.
adnet::PrivacyConfiguration TapSdk::GetPrivacyConfiguration() {
  adnet::PrivacyConfiguration privacy;
  privacy.canUsePhoneState = false;
  privacy.canUseLocation = false;
  privacy.latitude = kFixedLatitude;
  privacy.longitude = kFixedLongitude;
  privacy.mediationCanUseOaid = false;
  privacy.mediationLimitPersonalAds = false;
  privacy.mediationProgrammaticRecommend = false;
  privacy.mediationForbiddenCaid = false;
  return privacy;
}

adnet::SdkConfiguration TapSdk::BuildConfiguration() const {
  adnet::SdkConfiguration config;
  // LoadAds does not get here without settings, but the method is public: a direct call then
  // yields an empty id and name instead of reading an empty optional.
  if (settings_) {
    config.appId = settings_->adAppId;
    config.appName = settings_->productName;
  }
  config.useMediation = false;
  config.debug = false;
  config.privacy = GetPrivacyConfiguration();
  config.ageGroup = 0;
  config.paid = false;
  config.titleBarTheme = 0;
  config.keywords.clear();
  return config;
}

void TapSdk::LoadAds() {
  if (isInit) return;
  adnet::AdSdk* network = Network();
  // Off: nothing to start, and every request keeps failing at once.
  if (ServicesOff() || !network) return;
  // Set before the start has answered, so a second call in the meantime does not start the network
  // twice. While the answer is pending, isInit is true and the adapters can still be null, which
  // is why the show methods test both.
  isInit = true;
  network->Init(BuildConfiguration());
  Ref<TapSdk> self(this);
  network->Start(
      [self](bool success, const std::string& message) {
        if (TapSdk* sdk = self.get()) sdk->SdkInitCallback(success, message);
      },
      adnet::Delivery::MainThread);
}

void TapSdk::SdkInitCallback(bool success, const std::string& message) {
  adnet::AdSdk* network = Network();
  Log::Error(fmt::format("ad SDK {} start: {} {}", network ? network->SdkVersion() : "?", success, message));
  if (!success) {
    isInit = false;
    LoadAds();
    return;
  }
  isInit = true;
  // Each adapter is created only if absent, so a repeated success keeps those in use. settings_ is
  // read without a test: LoadAds starts the network only with settings, and a direct caller
  // reporting success must keep to that.
  if (!openAds) {
    openAds = std::make_unique<OpenAds>(settings_->openSlotId);
    Ref<TapSdk> self(this);
    // The open ad is shown as soon as it has loaded; the other three formats are only loaded ahead
    // and wait for a request.
    openAds->LoadOpenAd([self] {
      if (TapSdk* sdk = self.get()) sdk->ShowOpenAds();
    });
  }
  if (!bannerAds) {
    bannerAds = std::make_unique<BannerAds>(settings_->bannerSlotId);
    bannerAds->LoadBannerAd();
  }
  if (!interAds) {
    interAds = std::make_unique<InterAds>(settings_->interSlotId);
    interAds->LoadInterAd();
  }
  if (!rewardedAds) {
    rewardedAds = std::make_unique<RewardedAds>(settings_->rewardSlotId);
    rewardedAds->LoadRewardAd();
  }
}

void TapSdk::LoadOpen(Callback action) {
  if (openAds) openAds->LoadOpenAd(std::move(action));
}

void TapSdk::ShowOpenAds() {
  if (openAds && openAds->isLoad())
    openAds->ShowSplashAd();
  else
    Log::Info("open ad: not ready");
}

// A call before the network start only asks for that start and shows nothing itself. Once isInit
// is set, a missing adapter is created and its ad requested.
void TapSdk::ShowBanner() {
  if (!isInit) {
    LoadAds();
  } else if (bannerAds) {
    bannerAds->ShowBanner();
  } else if (settings_) {
    bannerAds = std::make_unique<BannerAds>(settings_->bannerSlotId);
    bannerAds->LoadBannerAd();
  }
}

void TapSdk::CloseBanner() {
  if (!isInit) {
    LoadAds();
  } else if (bannerAds) {
    bannerAds->CloseBanner();
  } else if (settings_) {
    bannerAds = std::make_unique<BannerAds>(settings_->bannerSlotId);
    bannerAds->LoadBannerAd();
  }
}

// `action` is the game's continuation. When no ad is ready it runs at once, so play is not held
// up, and an ad is requested for a later call; when one is ready the adapter takes the action
// over.
void TapSdk::ShowInterAds(Callback action) {
  if (!isInit) {
    if (action) action();
    LoadAds();
    return;
  }
  if (interAds && interAds->isLoad()) {
    interAds->ShowFullScreenVideoAd(std::move(action));
    return;
  }
  if (!interAds && settings_) interAds = std::make_unique<InterAds>(settings_->interSlotId);
  if (interAds) interAds->LoadInterAd();
  if (action) action();
}

// `succ` is never called here, only handed to the adapter with a loaded ad, so no reward comes
// from a path without one. Every other path calls `fai` once, before it asks for a start or a new
// load. Either callback may be empty.
void TapSdk::ShowRewardAds(Callback succ, Callback fai) {
  if (!isInit) {
    if (fai) fai();
    LoadAds();
    return;
  }
  if (rewardedAds && rewardedAds->isLoad()) {
    rewardedAds->ShowReward(std::move(succ), std::move(fai));
    return;
  }
  if (fai) fai();
  if (!rewardedAds && settings_) rewardedAds = std::make_unique<RewardedAds>(settings_->rewardSlotId);
  if (rewardedAds) rewardedAds->LoadRewardAd();
}

}  // namespace sg
