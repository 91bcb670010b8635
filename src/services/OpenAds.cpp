/*
 * Loads one splash ad, keeps it class-wide once it has rendered, and then runs the stored
 * callback, from which ShowSplashAd can be called. A load that succeeds is only logged, since the
 * ad object arrives with the render notification. Load numbers keep the answers of replaced
 * requests out, and a close disposes of the ad only if it is still the stored one.
 */
#include "services/OpenAds.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/Log.h"
#include "services/AdListeners.h"
#include "services/TapSdk.h"

namespace sg {

namespace {

void DisposeOpen() {
  if (auto ad = std::exchange(OpenAds::splashAd, nullptr)) ad->Dispose();
}

// The number of the latest request. LoadOpenAd and Forget raise it, and a listener holding a lower
// number is out of date.
int gLoadSerial = 0;

}  // namespace

class OpenAds::LoadListener final : public adnet::SplashAdListener {
 public:
  explicit LoadListener(int serial) : serial_(serial) {}
  void OnSplashLoadFail(int code, const std::string& message) override {
    Log::Error(fmt::format("open ad load failed {}: {}", code, message));
    // Only the latest load may clear the stored ad; a late failure of an older one leaves it
    // alone.
    if (serial_ == gLoadSerial) DisposeOpen();
  }
  void OnSplashLoadSuccess() override { Log::Info("open ad loaded"); }
  void OnSplashRenderSuccess(std::shared_ptr<adnet::SplashAd> ad) override {
    Log::Info("open ad rendered");
    // If load 1 renders after load 2 was requested, 1 differs from 2: its ad is disposed of and
    // the callback waits for load 2.
    if (serial_ != gLoadSerial) {
      ad->Dispose();
      return;
    }
    splashAd = std::move(ad);
    // The callback stays set; a copy runs, in case it loads another open ad.
    if (Callback action = opencallback) action();
  }
  // No ad was stored for this load, so there is nothing to dispose of; the callback does not run.
  void OnSplashRenderFail(int code, const std::string& message) override {
    Log::Error(fmt::format("open ad render failed {}: {}", code, message));
  }

 private:
  int serial_;
};

class OpenAds::InteractionListener final : public adnet::SplashInteractionListener {
 public:
  explicit InteractionListener(std::weak_ptr<adnet::SplashAd> ad) : ad_(std::move(ad)) {}
  void OnAdClicked(int type) override { Log::Info(fmt::format("open ad clicked ({})", type)); }
  void OnAdWillShow(int type) override { Log::Info(fmt::format("open ad about to show ({})", type)); }
  void OnAdDidShow(int type) override { Log::Info(fmt::format("open ad shown ({})", type)); }
  void OnAdClose(int closeType) override {
    Log::Info(fmt::format("open ad closed ({})", closeType));
    if (splashAd && splashAd == ad_.lock()) DisposeOpen();
  }

 private:
  std::weak_ptr<adnet::SplashAd> ad_;
};

// Ad and callback are class-wide, so making a new OpenAds also ends whatever an earlier one had
// loaded or was waiting for.
OpenAds::OpenAds(std::string slotId) : OpenID(std::move(slotId)) {
  DisposeOpen();
  opencallback = nullptr;
}

void OpenAds::LoadOpenAd(Callback action) {
  // Stored before the request goes out, so it is in place however soon the ad renders.
  opencallback = std::move(action);
  DisposeOpen();
  adnet::AdSdk* sdk = nullptr;
  adnet::AdNative* loader = TapSdk::Loader("open ad", sdk);
  if (!loader) return;
  // A density of zero or less cannot be divided by; 1 is used instead, which leaves the size in
  // pixels.
  const float density = sdk->DisplayDensity() > 0 ? sdk->DisplayDensity() : 1.f;
  adnet::AdSlot slot;
  slot.codeId = OpenID;
  // The screen in density-independent units, rounded to the nearest whole number.
  slot.expressWidth = std::floor(static_cast<float>(sdk->ScreenWidth()) / density + 0.5f);
  // For 2400 pixels at density 2.75, the division gives about 872.73, adding 0.5 gives 873.23, and
  // floor leaves 873.
  slot.expressHeight = std::floor(static_cast<float>(sdk->ScreenHeight()) / density + 0.5f);
  slot.imageWidth = sdk->ScreenWidth();
  slot.imageHeight = sdk->ScreenHeight();
  slot.mediation.scenarioId = kScenarioId;
  slot.mediation.bidNotify = true;
  loader->LoadSplashAd(slot, std::make_shared<LoadListener>(++gLoadSerial), kTimeoutMs, adnet::Delivery::MainThread);
}

// Does nothing but log until an ad has rendered, and starts no load of its own, so LoadOpenAd has
// to come first.
void OpenAds::ShowSplashAd() {
  Log::Error("open ad: showing");
  if (!splashAd) return;
  constexpr auto kMain = adnet::Delivery::MainThread;
  splashAd->SetSplashInteractionListener(std::make_shared<InteractionListener>(splashAd), kMain);
  splashAd->SetDownloadListener(std::make_shared<LoggingDownloadListener>("open ad"), kMain);
  splashAd->SetAdEventListener(std::make_shared<LoggingAdEventListener>("open ad"), kMain);
  splashAd->ShowSplashAd();
}

// The raised number makes a render still on its way dispose of its ad instead of storing it for
// the next run.
void OpenAds::Forget() {
  DisposeOpen();
  opencallback = nullptr;
  ++gLoadSerial;
}

}  // namespace sg
