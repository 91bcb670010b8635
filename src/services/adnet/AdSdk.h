/*
 * Declares the interfaces and plain request data between the game and an ad network, with no logic
 * of its own. An AdSdk is configured by Init, started by Start and then gives out an AdNative; a
 * load takes an AdSlot and a load listener, and that listener receives a shared ad handle. The
 * handle takes the listeners for what happens during the show, and has the show and dispose calls.
 * Failures come back as listener calls, not as return values.
 */
#pragma once
// The advertising network SDK as the game sees it: start, the four ad formats' requests, loaded
// ad handles and their listeners. A phone build puts the network's own SDK behind this; the
// desktop has a simulation (AdSdkSim). Every registration says where its callbacks go; the
// game always asks for the main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"

namespace sg::adnet {

// AnyThread promises nothing about the calling thread, so such a listener must do its own locking
// or handing over. TapSdk passes MainThread for the start, whose callback creates the adapters.
enum class Delivery { AnyThread, MainThread };
enum class Orientation { Vertical, Horizontal };

// TapSdk::GetPrivacyConfiguration assigns every field itself, so changing a default here does not
// change what the game sends.
struct PrivacyConfiguration {
  bool canUsePhoneState = false;
  bool canUseLocation = false;
  // There is no mark for "not set": 0 and 0 are themselves a valid position, so the defaults
  // cannot be told from a real one.
  double latitude = 0;
  double longitude = 0;
  bool mediationCanUseOaid = false;
  bool mediationLimitPersonalAds = false;
  bool mediationProgrammaticRecommend = false;
  bool mediationForbiddenCaid = false;
};

// TapSdk::BuildConfiguration fills the id and name from the settings and assigns the other fields
// itself, so the defaults matter only to code that builds this by hand.
struct SdkConfiguration {
  std::string appId;
  std::string appName;
  bool useMediation = false;
  bool debug = false;
  PrivacyConfiguration privacy;
  int ageGroup = 0;
  bool paid = false;
  int titleBarTheme = 0;
  std::string keywords;
};

struct MediationSettings {
  std::string scenarioId;
  bool useSurfaceView = false;
  bool bidNotify = false;
  // Keys are unique and are iterated in sorted order, not in the order they were added.
  std::map<std::string, std::string> extras;
};

/// One ad request (the SDK's "ad slot").
struct AdSlot {
  // Empty by default, so each request has to name its slot.
  std::string codeId;
  // Kept apart from the whole-number image size below. Both sizes default to 0, so a request that
  // depends on one must set it.
  float expressWidth = 0;
  float expressHeight = 0;
  bool supportDeepLink = true;
  int imageWidth = 0;
  int imageHeight = 0;
  int adCount = 1;
  Orientation orientation = Orientation::Vertical;
  std::string userId;
  std::string mediaExtra;
  MediationSettings mediation;
};

// --- listeners shared by several formats ---

class DownloadListener {
 public:
  // All the stages below are pure virtual, so a listener has to define each one, if only with an
  // empty body.
  virtual ~DownloadListener() = default;
  virtual void OnIdle() = 0;
  // `long` has 32 bits on 64-bit Windows, where these byte counts end at 2,147,483,647, just under
  // 2 GiB.
  virtual void OnDownloadActive(long total, long current, const std::string& file, const std::string& app) = 0;
  virtual void OnDownloadPaused(long total, long current, const std::string& file, const std::string& app) = 0;
  virtual void OnDownloadFailed(long total, long current, const std::string& file, const std::string& app) = 0;
  virtual void OnDownloadFinished(long total, const std::string& file, const std::string& app) = 0;
  virtual void OnInstalled(const std::string& file, const std::string& app) = 0;
};

class AdEventListener {
 public:
  virtual ~AdEventListener() = default;
  // One entry point for all events, told apart by `code`; the interface sets no form for the text
  // in `data`.
  virtual void OnEvent(int code, const std::string& data) = 0;
};

// --- banner (express view) ---

class ExpressInteractionListener {
 public:
  virtual ~ExpressInteractionListener() = default;
  virtual void OnAdClicked() = 0;
  virtual void OnAdShow() = 0;
  // Rendering is reported apart from loading: this listener is set on a handle that has already
  // loaded, so having the handle does not yet mean that the view can be seen.
  virtual void OnAdViewRenderError(int code, const std::string& message) = 0;
  virtual void OnAdViewRenderSucc(float width, float height) = 0;
  virtual void OnAdClose() = 0;
  virtual void OnAdRemoved() = 0;
};

// Among the four ad handles only ExpressAd accepts this listener.
class DislikeListener {
 public:
  virtual ~DislikeListener() = default;
  virtual void OnCancel() = 0;
  virtual void OnShow() = 0;
  virtual void OnSelected(int index, const std::string& reason, bool enforce) = 0;
};

// Handle and listeners are both held by shared_ptr. If an implementation stores a listener that in
// turn owns the handle, the two keep each other alive until one of them lets go.
class ExpressAd {
 public:
  virtual ~ExpressAd() = default;
  // In milliseconds, so 30 seconds is 30000.
  virtual void SetSlideIntervalTime(int milliseconds) = 0;
  virtual void SetExpressInteractionListener(std::shared_ptr<ExpressInteractionListener> l, Delivery d) = 0;
  virtual void SetDislikeCallback(std::shared_ptr<DislikeListener> l, Delivery d) = 0;
  virtual void SetDownloadListener(std::shared_ptr<DownloadListener> l, Delivery d) = 0;
  virtual void SetAdEventListener(std::shared_ptr<AdEventListener> l, Delivery d) = 0;
  // The only show call that takes a position; the other three formats are shown without one.
  virtual void ShowExpressAd(float x, float y) = 0;
  // Separate from the destructor because the handle is shared: dropping one shared_ptr need not
  // destroy the ad.
  virtual void Dispose() = 0;
};

// A load ends in one of these two calls, so both have to finish whatever was waiting for the ad.
class ExpressAdListener {
 public:
  virtual ~ExpressAdListener() = default;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnExpressAdLoad(std::shared_ptr<ExpressAd> ad) = 0;
};

// --- full-screen video (interstitial) ---

class FullScreenVideoInteractionListener {
 public:
  virtual ~FullScreenVideoInteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnSkippedVideo() = 0;
  virtual void OnVideoError() = 0;
};

class FullScreenVideoAd {
 public:
  virtual ~FullScreenVideoAd() = default;
  virtual void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoInteractionListener> l,
                                                       Delivery d) = 0;
  virtual void SetDownloadListener(std::shared_ptr<DownloadListener> l, Delivery d) = 0;
  virtual void SetAdEventListener(std::shared_ptr<AdEventListener> l, Delivery d) = 0;
  virtual void ShowFullScreenVideoAd() = 0;
  virtual void Dispose() = 0;
};

class FullScreenVideoAdListener {
 public:
  virtual ~FullScreenVideoAdListener() = default;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
  // This overload brings no ad; code that needs the handle has to take it from the load call or
  // from the overload below. Both are pure, so a listener must define the two of them.
  virtual void OnFullScreenVideoCached() = 0;
  virtual void OnFullScreenVideoCached(std::shared_ptr<FullScreenVideoAd> ad) = 0;
};

// --- splash (open ad) ---

class SplashInteractionListener {
 public:
  virtual ~SplashInteractionListener() = default;
  virtual void OnAdClicked(int type) = 0;
  virtual void OnAdWillShow(int type) = 0;
  virtual void OnAdDidShow(int type) = 0;
  virtual void OnAdClose(int closeType) = 0;
};

class SplashAd {
 public:
  virtual ~SplashAd() = default;
  virtual void SetSplashInteractionListener(std::shared_ptr<SplashInteractionListener> l, Delivery d) = 0;
  virtual void SetDownloadListener(std::shared_ptr<DownloadListener> l, Delivery d) = 0;
  virtual void SetAdEventListener(std::shared_ptr<AdEventListener> l, Delivery d) = 0;
  virtual void ShowSplashAd() = 0;
  virtual void Dispose() = 0;
};

class SplashAdListener {
 public:
  virtual ~SplashAdListener() = default;
  virtual void OnSplashLoadFail(int code, const std::string& message) = 0;
  // Carries no handle. The SplashAd arrives only with OnSplashRenderSuccess, so showing has to
  // wait for that call.
  virtual void OnSplashLoadSuccess() = 0;
  virtual void OnSplashRenderSuccess(std::shared_ptr<SplashAd> ad) = 0;
  // A splash ad can load and still fail here, so a listener has to treat this as a failure as much
  // as OnSplashLoadFail.
  virtual void OnSplashRenderFail(int code, const std::string& message) = 0;
};

// --- reward video ---

class RewardAdInteractionListener {
 public:
  virtual ~RewardAdInteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoSkip() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError() = 0;
  // The call alone does not mean that a reward is due: `valid` has to be tested, here and in
  // OnRewardArrived.
  virtual void OnRewardVerify(bool valid, int amount, const std::string& name, int code, const std::string& message) = 0;
  virtual void OnRewardArrived(bool valid, int rewardType, const std::string& extra) = 0;
};

/// Asked whether the player may watch one more ad after this one; answers through `reply`
/// (allowed, reward name, reward amount).
class PlayAgainController {
 public:
  using Reply = std::function<void(bool allowed, const std::string& rewardName, const std::string& rewardAmount)>;
  virtual ~PlayAgainController() = default;
  // The answer goes through a function object, so it can be given after this method has returned.
  // The amount goes back as text, while OnRewardVerify reports it as a number.
  virtual void GetPlayAgainCondition(int nextPlayAgainCount, Reply reply) = 0;
};

class RewardVideoAd {
 public:
  virtual ~RewardVideoAd() = default;
  virtual void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l, Delivery d) = 0;
  /// The listener of an extra view watched after this one.
  virtual void SetAgainRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l, Delivery d) = 0;
  virtual void SetDownloadListener(std::shared_ptr<DownloadListener> l, Delivery d) = 0;
  virtual void SetAdEventListener(std::shared_ptr<AdEventListener> l, Delivery d) = 0;
  virtual void SetRewardPlayAgainController(std::shared_ptr<PlayAgainController> c, Delivery d) = 0;
  virtual void ShowRewardVideoAd() = 0;
  virtual void Dispose() = 0;
};

class RewardVideoAdListener {
 public:
  virtual ~RewardVideoAdListener() = default;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
  virtual void OnRewardVideoCached() = 0;
  virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

// --- the SDK ---

/// Loads ads of the four formats; every load answers its listener once.
class AdNative {
 public:
  virtual ~AdNative() = default;
  // The listener is passed as a shared_ptr, so the loader can keep it alive until the answer comes
  // even if the caller lets go of its own.
  virtual void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> l, Delivery d) = 0;
  virtual void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> l, Delivery d) = 0;
  // The only load with a time limit of its own, in milliseconds: 3500 means three and a half
  // seconds.
  virtual void LoadSplashAd(const AdSlot& slot, std::shared_ptr<SplashAdListener> l, int timeoutMs, Delivery d) = 0;
  virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> l, Delivery d) = 0;
};

/// The SDK object; it lives on a scene object so that it can hand callbacks over from the frame loop.
class AdSdk : public Component {
 public:
  using StartCallback = std::function<void(bool success, const std::string& message)>;
  using Component::Start;  // the scene's start hook, not the network's

  // TapSdk::LoadAds calls this just before Start, and calls both again after a failed start, so an
  // implementation has to accept a repeated Init.
  virtual void Init(const SdkConfiguration& config) = 0;
  // Without the using-declaration above, this overload would hide the Start inherited from
  // Component.
  virtual void Start(StartCallback done, Delivery d) = 0;
  // TapSdk logs this before it looks at the start result, so it must return a string after a
  // failed start too.
  virtual std::string SdkVersion() const = 0;
  /// The loader; null before a successful start.
  virtual AdNative* CreateAdNative() = 0;
  /// Screen size in pixels and display density of the current activity.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // On Android a size in pixels divided by the density gives density-independent units: 1080
  // pixels at density 3 are 360.
  virtual float DisplayDensity() const = 0;
};

}  // namespace sg::adnet
