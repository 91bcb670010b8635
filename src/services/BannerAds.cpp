/*
 * Keeps at most one loaded banner in a class-wide pointer and takes it through loading, showing
 * and disposal. LoadBannerAd drops the old banner and sends a request, LoadListener stores the
 * answer, and ShowBanner attaches listeners and displays it. The listeners hold no BannerAds
 * pointer: to load again they go through TapSdk::instance, and they do nothing more when no
 * provider is there.
 */
#include "services/BannerAds.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "services/AdListeners.h"
#include "services/TapSdk.h"

namespace sg {

namespace {

// Empties the shared pointer before Dispose, so a notification set off by the disposal already
// finds no banner, and a second call has no effect.
void DisposeBanner() {
  if (auto ad = std::exchange(BannerAds::expressBannerAd, nullptr)) ad->Dispose();
}

}  // namespace

class BannerAds::LoadListener final : public adnet::ExpressAdListener {
 public:
  // The slot id is class-wide, so it is still at hand when the owner holds no BannerAds and one
  // has to be made for the retry.
  void OnError(int code, const std::string& message) override {
    Log::Error(fmt::format("banner load error {}: {}", code, message));
    TapSdk* owner = TapSdk::instance.get();
    if (!owner) return;
    if (!owner->bannerAds) owner->bannerAds = std::make_unique<BannerAds>(BannerID);
    owner->bannerAds->LoadBannerAd();
  }
  void OnExpressAdLoad(std::shared_ptr<adnet::ExpressAd> ad) override {
    Log::Info("banner loaded");
    // Loads are not numbered here, so two answers can follow each other: the later one replaces
    // the earlier, which is disposed of. The comparison keeps a banner delivered twice from being
    // disposed of while it is stored again.
    if (expressBannerAd && expressBannerAd != ad) expressBannerAd->Dispose();
    expressBannerAd = std::move(ad);
  }
};

class BannerAds::InteractionListener final : public adnet::ExpressInteractionListener {
 public:
  void OnAdClicked() override {}
  void OnAdShow() override {}
  void OnAdViewRenderError(int code, const std::string& message) override {
    Log::Info(fmt::format("banner render error {}: {}", code, message));
  }
  void OnAdViewRenderSucc(float width, float height) override {
    Log::Info(fmt::format("banner rendered {}x{}", width, height));
  }
  void OnAdClose() override { Log::Info("banner closed"); }
  void OnAdRemoved() override { Log::Info("banner removed"); }
};

class BannerAds::Dislike final : public adnet::DislikeListener {
 public:
  explicit Dislike(std::weak_ptr<adnet::ExpressAd> ad) : ad_(std::move(ad)) {}
  void OnCancel() override { Log::Info("banner dislike cancelled"); }
  void OnShow() override { Log::Info("banner dislike shown"); }
  void OnSelected(int /*index*/, const std::string& reason, bool /*enforce*/) override {
    Log::Error("banner disliked: " + reason);
    // Only the banner this listener belongs to; a late answer for an older one changes nothing.
    if (!expressBannerAd || expressBannerAd != ad_.lock()) return;
    DisposeBanner();
    if (TapSdk* owner = TapSdk::instance.get(); owner && owner->bannerAds) owner->bannerAds->LoadBannerAd();
  }

 private:
  // Weak, so the listener does not keep its own banner alive. Once the banner is gone lock() gives
  // null, which is why OnSelected tests expressBannerAd for null before comparing: two null
  // pointers would count as equal.
  std::weak_ptr<adnet::ExpressAd> ad_;
};

BannerAds::BannerAds(std::string slotId) { BannerID = std::move(slotId); }

void BannerAds::LoadBannerAd() {
  DisposeBanner();
  adnet::AdSdk* sdk = nullptr;
  adnet::AdNative* loader = TapSdk::Loader("banner", sdk);
  // The old banner is already gone by now, so a call without a loader leaves none. The sdk pointer
  // is used only past this test.
  if (!loader) return;
  adnet::AdSlot slot;
  slot.codeId = BannerID;
  slot.expressWidth = static_cast<float>(sdk->ScreenWidth());
  slot.expressHeight = kBannerHeight;
  slot.supportDeepLink = false;
  slot.imageWidth = sdk->ScreenWidth();
  slot.imageHeight = sdk->ScreenHeight();
  slot.adCount = 1;
  slot.orientation = adnet::Orientation::Vertical;
  loader->LoadExpressBannerAd(slot, std::make_shared<LoadListener>(), adnet::Delivery::MainThread);
}

// A call without a banner only starts a load and is not remembered: the banner that arrives is
// stored, and it takes another call to show it.
void BannerAds::ShowBanner() {
  if (!expressBannerAd) {
    Log::Error("banner: load an ad first");
    LoadBannerAd();
    return;
  }
  constexpr auto kMain = adnet::Delivery::MainThread;
  expressBannerAd->SetSlideIntervalTime(kCarouselMs);
  expressBannerAd->SetExpressInteractionListener(std::make_shared<InteractionListener>(), kMain);
  expressBannerAd->SetDislikeCallback(std::make_shared<Dislike>(expressBannerAd), kMain);
  expressBannerAd->SetDownloadListener(std::make_shared<LoggingDownloadListener>("banner"), kMain);
  expressBannerAd->SetAdEventListener(std::make_shared<LoggingAdEventListener>("banner"), kMain);
  const TapSdk* owner = TapSdk::instance.get();
  const adnet::AdSdk* sdk = owner ? owner->Network() : nullptr;
  expressBannerAd->ShowExpressAd(0, sdk ? static_cast<float>(sdk->ScreenHeight()) : 0.f);
}

// Closing throws the banner away and loads no other, so the next ShowBanner finds none and starts
// a load. Closing when there is none starts that load here.
void BannerAds::CloseBanner() {
  if (!expressBannerAd) {
    Log::Info("banner: nothing to close");
    LoadBannerAd();
    return;
  }
  DisposeBanner();
}

// Static members outlive the provider, so the id and banner of this run are dropped here rather
// than carried into the next one.
void BannerAds::Forget() {
  DisposeBanner();
  BannerID.clear();
}

}  // namespace sg
