/*
 * Takes a rewarded ad from loading through viewing to the answer given to the caller. LoadRewardAd
 * requests an ad and LoadListener stores it; ShowReward stores the two callbacks and attaches an
 * InteractionListener, which notes an arriving reward, picks the callback when the ad closes and
 * starts the next load. The state is class-wide, so load numbers and weak pointers decide which
 * notifications still count. The two callbacks are taken out together, which leaves a finished
 * view nothing more to run.
 */
#include "services/RewardedAds.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "services/AdListeners.h"
#include "services/TapSdk.h"

namespace sg {

namespace {

// The two mediation extras only the ad network reads: the game names them itself.
constexpr const char* kServerRewardKey = "serverRewardExtra";
constexpr const char* kServerRewardValue = "slidegate-reward";
constexpr const char* kCustomDataKey = "customData";
constexpr const char* kCustomDataValue = "slidegate";

// Raised by LoadRewardAd and Forget; a LoadListener whose own number differs belongs to a replaced
// request.
int gLoadSerial = 0;

// The listeners keep no RewardedAds pointer, so the next load goes through the provider, and none
// starts once it is gone.
void ReloadThroughOwner() {
  TapSdk* owner = TapSdk::instance.get();
  if (owner && owner->rewardedAds)
    owner->rewardedAds->LoadRewardAd();
  else
    Log::Info("");
}

/// Takes both callbacks out, so neither can run twice, and answers the one asked for.
RewardedAds::Callback TakeCallback(bool success) {
  // The callback not asked for is dropped along with its local. A second call returns an empty
  // function, so callers test the result before running it.
  RewardedAds::Callback succ = std::exchange(RewardedAds::playSuccess, nullptr);
  RewardedAds::Callback fail = std::exchange(RewardedAds::playFail, nullptr);
  return success ? succ : fail;
}

}  // namespace

class RewardedAds::LoadListener final : public adnet::RewardVideoAdListener {
 public:
  explicit LoadListener(int serial) : serial_(serial) {}
  void OnError(int code, const std::string& message) override {
    if (serial_ != gLoadSerial) return;
    Log::Error(fmt::format("rewarded load error {}: {}", code, message));
    // Taken out before the reload, so an error of that new load cannot run it again, and run last,
    // so a callback that makes a new request comes after this error has been dealt with.
    Callback fail = TakeCallback(false);
    ReloadThroughOwner();
    if (fail) fail();
  }
  void OnRewardVideoAdLoad(std::shared_ptr<adnet::RewardVideoAd> ad) override {
    // If load 4 is answered after load 5 was requested, 4 differs from 5 and its ad is disposed
    // of, leaving the stored ad as it is.
    if (serial_ != gLoadSerial) {
      ad->Dispose();
      return;
    }
    Log::Info("rewarded loaded");
    rewardVideoAd = std::move(ad);
  }
  void OnRewardVideoCached() override {}
  void OnRewardVideoCached(std::shared_ptr<adnet::RewardVideoAd>) override {}

 private:
  int serial_;
};

// Tied to the ad it was attached to: once that ad has closed, late or repeated notifications
// of it run nothing and cannot touch a later view's callbacks.
class RewardedAds::InteractionListener final : public adnet::RewardAdInteractionListener {
 public:
  explicit InteractionListener(std::weak_ptr<adnet::RewardVideoAd> ad) : ad_(std::move(ad)) {}
  void OnAdShow() override {}
  void OnAdVideoBarClick() override {}
  void OnVideoSkip() override {}
  void OnVideoComplete() override {}
  void OnRewardVerify(bool, int, const std::string&, int, const std::string&) override {}
  // Only marks the current view as rewarded; the caller hears of it in OnAdClose. The flag
  // playsuccess differs from the callback playSuccess by one capital letter.
  void OnRewardArrived(bool valid, int rewardType, const std::string& /*extra*/) override {
    Log::Info(fmt::format("rewarded: reward arrived (valid {}, type {})", valid, rewardType));
    if (Current()) playsuccess = true;
  }
  void OnAdClose() override {
    if (!Current()) {
      Log::Info("rewarded: a close for an ad already ended");
      return;
    }
    closed_ = true;
    // The choice must be made before the flag is cleared, both here and in LoadRewardAd. With a
    // reward noted, playsuccess is true and the success callback is taken; without one it is the
    // fail callback. It runs last, when the old ad is gone and the next load has been asked for,
    // so it may call ShowReward itself.
    Callback done = TakeCallback(playsuccess);
    playsuccess = false;
    if (auto ad = std::exchange(rewardVideoAd, nullptr)) ad->Dispose();
    ReloadThroughOwner();
    if (done) done();
  }
  void OnVideoError() override {
    Log::Error("rewarded: the video failed to play");
    // failed_ lets one error per listener through, so a repeated one cannot take callbacks stored
    // by a later request.
    if (!Current() || failed_) return;
    failed_ = true;
    // The ad stays until its close, which then runs nothing.
    if (Callback fail = TakeCallback(false)) fail();
  }

 private:
  // rewardVideoAd is tested for null first because an expired ad_ also locks to null and the two
  // would compare equal.
  bool Current() const { return !closed_ && rewardVideoAd && rewardVideoAd == ad_.lock(); }
  std::weak_ptr<adnet::RewardVideoAd> ad_;
  bool closed_ = false;
  bool failed_ = false;
};

// Logs and touches none of the shared state, so an extra view can neither run a callback nor set
// playsuccess for the next view.
class RewardedAds::AgainListener final : public adnet::RewardAdInteractionListener {
 public:
  void OnAdShow() override { Log::Info("rewarded extra view: shown"); }
  void OnAdVideoBarClick() override { Log::Info("rewarded extra view: bar clicked"); }
  void OnAdClose() override { Log::Info("rewarded extra view: closed"); }
  void OnVideoSkip() override { Log::Info("rewarded extra view: skipped"); }
  void OnVideoComplete() override { Log::Info("rewarded extra view: watched"); }
  void OnVideoError() override { Log::Error("rewarded extra view: failed to play"); }
  void OnRewardVerify(bool valid, int, const std::string&, int, const std::string&) override {
    Log::Info(fmt::format("rewarded extra view: reward verified ({})", valid));
  }
  void OnRewardArrived(bool valid, int, const std::string&) override {
    Log::Info(fmt::format("rewarded extra view: reward arrived ({}), nothing granted", valid));
  }
};

class RewardedAds::PlayAgain final : public adnet::PlayAgainController {
 public:
  // Agrees to each extra view it is asked about; the count is stored and logged but does not limit
  // them.
  void GetPlayAgainCondition(int nextPlayAgainCount, Reply reply) override {
    MNextPlayAgainCount = nextPlayAgainCount;
    Log::Info(fmt::format("rewarded: extra view {} allowed", MNextPlayAgainCount));
    if (reply) reply(true, "", "");
  }
};

RewardedAds::RewardedAds(std::string slotId) : RewardID(std::move(slotId)) { playsuccess = false; }

// Leaves playSuccess and playFail alone, so a caller still waiting can be answered if this load
// fails. The reward flag is cleared because it belonged to the ad just disposed of.
void RewardedAds::LoadRewardAd() {
  if (auto ad = std::exchange(rewardVideoAd, nullptr)) ad->Dispose();
  playsuccess = false;
  adnet::AdSdk* sdk = nullptr;
  adnet::AdNative* loader = TapSdk::Loader("rewarded", sdk);
  if (!loader) return;
  adnet::AdSlot slot;
  slot.codeId = RewardID;
  slot.userId = kUserId;
  slot.orientation = adnet::Orientation::Vertical;
  slot.mediaExtra = kMediaExtra;
  slot.mediation.extras = {{kServerRewardKey, kServerRewardValue}, {kCustomDataKey, kCustomDataValue}};
  slot.mediation.scenarioId = kScenarioId;
  slot.mediation.bidNotify = true;
  slot.mediation.useSurfaceView = false;
  loader->LoadRewardVideoAd(slot, std::make_shared<LoadListener>(++gLoadSerial), adnet::Delivery::MainThread);
}

void RewardedAds::ShowReward(Callback success, Callback fail) {
  // The callbacks of an unfinished earlier view are dropped unrun, and its reward flag is cleared
  // so that it cannot count for this view.
  playSuccess = nullptr;
  playFail = nullptr;
  playsuccess = false;
  if (!rewardVideoAd) {
    // Run straight from the parameter and never stored, so if the load started next fails too, the
    // caller is not told of the same failure twice.
    if (fail) fail();
    ReloadThroughOwner();
    return;
  }
  playSuccess = std::move(success);
  playFail = std::move(fail);
  constexpr auto kMain = adnet::Delivery::MainThread;
  // A new listener for each view starts with closed_ and failed_ false and is bound to this ad. It
  // is attached before the ad is shown, so the first notifications are not missed.
  rewardVideoAd->SetRewardAdInteractionListener(std::make_shared<InteractionListener>(rewardVideoAd), kMain);
  rewardVideoAd->SetAgainRewardAdInteractionListener(std::make_shared<AgainListener>(), kMain);
  rewardVideoAd->SetDownloadListener(std::make_shared<LoggingDownloadListener>("rewarded"), kMain);
  rewardVideoAd->SetAdEventListener(std::make_shared<LoggingAdEventListener>("rewarded"), kMain);
  rewardVideoAd->SetRewardPlayAgainController(std::make_shared<PlayAgain>(), kMain);
  rewardVideoAd->ShowRewardVideoAd();
}

// Besides clearing the class-wide state it raises the load number: with load 7 unanswered,
// gLoadSerial becomes 8, so an ad from load 7 is disposed of and its error runs no callback.
void RewardedAds::Forget() {
  if (auto ad = std::exchange(rewardVideoAd, nullptr)) ad->Dispose();
  playSuccess = nullptr;
  playFail = nullptr;
  playsuccess = false;
  MNextPlayAgainCount = 0;
  ++gLoadSerial;
}

}  // namespace sg
