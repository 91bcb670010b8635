/*
 * Runs a cycle of loading, showing and reloading around one class-wide ad and one waiting
 * callback. LoadInterAd sends a numbered request and LoadListener stores the answer;
 * ShowFullScreenVideoAd keeps the caller's action and attaches an InteractionListener, which on a
 * close or a playing error starts the next load and then runs the action. The load number and the
 * listener's weak pointer keep notifications from earlier loads and ads away from the current
 * state.
 */
#include "services/InterAds.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "services/AdListeners.h"
#include "services/TapSdk.h"

namespace sg {

namespace {

/// Runs the stored callback once; it is taken out first, so a callback that asks for the next
/// interstitial keeps its own.
void RunCallback() {
  if (InterAds::Callback action = std::exchange(InterAds::interCallBack, nullptr)) action();
}

// Listeners have no InterAds object of their own; when the provider or its interAds is gone, the
// cycle simply stops here.
void ReloadThroughOwner() {
  if (TapSdk* owner = TapSdk::instance.get(); owner && owner->interAds) owner->interAds->LoadInterAd();
}

/// Each load is numbered; only the latest one's answer counts.
int gLoadSerial = 0;

}  // namespace

class InterAds::LoadListener final : public adnet::FullScreenVideoAdListener {
 public:
  explicit LoadListener(int serial) : serial_(serial) {}
  void OnError(int code, const std::string& message) override {
    if (serial_ != gLoadSerial) return;
    // A callback can be waiting here when LoadInterAd was called during a view and disposed of the
    // ad on screen; the failed load then answers it.
    RunCallback();
    Log::Error(fmt::format("interstitial load error {}: {}", code, message));
    ReloadThroughOwner();
  }
  void OnFullScreenVideoAdLoad(std::shared_ptr<adnet::FullScreenVideoAd> ad) override {
    // With loads 1 and 2 both under way gLoadSerial is 2: the ad of load 1 is disposed of on
    // arrival, and only that of load 2 is stored.
    if (serial_ != gLoadSerial) {
      ad->Dispose();
      return;
    }
    Log::Info("interstitial loaded");
    fullScreenVideoAd = std::move(ad);
  }
  void OnFullScreenVideoCached() override { Log::Info("interstitial cached"); }
  void OnFullScreenVideoCached(std::shared_ptr<adnet::FullScreenVideoAd>) override {}

 private:
  int serial_;
};

// Tied to the ad it was attached to: once that ad has ended, late or repeated notifications
// of it change nothing.
class InterAds::InteractionListener final : public adnet::FullScreenVideoInteractionListener {
 public:
  explicit InteractionListener(std::weak_ptr<adnet::FullScreenVideoAd> ad) : ad_(std::move(ad)) {}
  void OnAdShow() override { Log::Info("interstitial shown"); }
  void OnAdVideoBarClick() override { Log::Info("interstitial bar clicked"); }
  void OnAdClose() override {
    Log::Info("interstitial closed");
    if (!Current()) return;
    ended_ = true;
    // Taken out before the callback runs, so a callback asking for another interstitial cannot be
    // given the one that has just ended.
    if (auto ad = std::exchange(fullScreenVideoAd, nullptr)) ad->Dispose();
    ReloadThroughOwner();
    RunCallback();
  }
  void OnVideoComplete() override { Log::Info("interstitial watched"); }
  void OnSkippedVideo() override { Log::Info("interstitial skipped"); }
  void OnVideoError() override {
    Log::Info("interstitial failed to play");
    if (!Current()) return;
    // Set before the reload, so a close reported for the failed ad cannot reload or run a callback
    // a second time. The ad itself is disposed of by LoadInterAd.
    ended_ = true;
    ReloadThroughOwner();
    RunCallback();
  }

 private:
  // The null test matters: an expired ad_ locks to null, which would equal an empty
  // fullScreenVideoAd.
  bool Current() const { return !ended_ && fullScreenVideoAd && fullScreenVideoAd == ad_.lock(); }
  std::weak_ptr<adnet::FullScreenVideoAd> ad_;
  bool ended_ = false;
};

InterAds::InterAds(std::string slotId) : InterID(std::move(slotId)) { interCallBack = nullptr; }

void InterAds::LoadInterAd() {
  if (auto ad = std::exchange(fullScreenVideoAd, nullptr)) ad->Dispose();
  adnet::AdSdk* sdk = nullptr;
  adnet::AdNative* loader = TapSdk::Loader("interstitial", sdk);
  if (!loader) return;
  adnet::AdSlot slot;
  slot.codeId = InterID;
  slot.orientation = adnet::Orientation::Vertical;
  slot.mediation.scenarioId = kScenarioId;
  slot.mediation.useSurfaceView = false;
  slot.mediation.bidNotify = true;
  // The number is raised while the arguments are built, so the listener already matches
  // gLoadSerial even if the answer comes during this call.
  loader->LoadFullScreenVideoAd(slot, std::make_shared<LoadListener>(++gLoadSerial), adnet::Delivery::MainThread);
}

void InterAds::ShowFullScreenVideoAd(Callback action) {
  // A callback left from an earlier show is dropped here without being run.
  interCallBack = nullptr;
  if (!fullScreenVideoAd) {
    // The caller is answered before the load starts and does not wait for the network; the ad
    // loaded next serves a later request.
    if (action) action();
    interCallBack = nullptr;
    LoadInterAd();
    return;
  }
  interCallBack = std::move(action);
  constexpr auto kMain = adnet::Delivery::MainThread;
  fullScreenVideoAd->SetFullScreenVideoAdInteractionListener(std::make_shared<InteractionListener>(fullScreenVideoAd),
                                                             kMain);
  fullScreenVideoAd->SetDownloadListener(std::make_shared<LoggingDownloadListener>("interstitial"), kMain);
  fullScreenVideoAd->SetAdEventListener(std::make_shared<LoggingAdEventListener>("interstitial"), kMain);
  fullScreenVideoAd->ShowFullScreenVideoAd();
}

// Raising the number makes a load still under way stale: if load 3 is unanswered, gLoadSerial
// becomes 4 and its ad is disposed of on arrival.
void InterAds::Forget() {
  if (auto ad = std::exchange(fullScreenVideoAd, nullptr)) ad->Dispose();
  interCallBack = nullptr;
  ++gLoadSerial;
}

}  // namespace sg
