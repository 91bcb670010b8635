#pragma once
// AdSdkSim: the desktop stand-in for the ad network SDK. It starts and loads a few frames after
// being asked and shows a loaded ad as a full-screen card marked as a stand-in, with a countdown
// and a close control. Every callback is handed over from the frame loop. Scripted runs end the
// card on screen with End and can make the network misbehave: fail starts or loads, report an
// outcome twice or never, or answer late.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "services/StandInCard.h"
#include "services/adnet/AdSdk.h"

namespace sg::adnet {

class AdSdkSim final : public AdSdk, public AdNative {
 public:
  static constexpr int kStartFrames = 2;
  static constexpr int kLoadFrames = 3;
  static constexpr int kRewardSeconds = 5;
  static constexpr int kInterSeconds = 3;
  static constexpr int kOpenSeconds = 3;
  static constexpr int kCardLayer = 90;
  static constexpr const char* kVersion = "desktop-sim 1.0";

  enum class Format { Open, Banner, Inter, Reward };
  /// How the ad on screen ends: watched to the end, closed early, failed to play; the reward
  /// and close reported twice; the card goes and nothing is ever reported; an extra view is
  /// watched after the reward.
  enum class Outcome { Reward, Close, Error, Twice, Silent, Extra };
  static std::optional<Outcome> OutcomeNamed(std::string_view name);

  /// Misbehaviour for scripted runs.
  int failStarts = 0;
  std::map<Format, int> failLoads;
  /// Frames every callback waits beyond its normal time.
  int extraDelayFrames = 0;

  // AdSdk
  void Init(const SdkConfiguration& config) override;
  void Start(StartCallback done, Delivery d) override;
  std::string SdkVersion() const override { return kVersion; }
  AdNative* CreateAdNative() override { return started_ ? this : nullptr; }
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  float DisplayDensity() const override { return 2.75f; }

  // AdNative
  void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> l, Delivery d) override;
  void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> l, Delivery d) override;
  void LoadSplashAd(const AdSlot& slot, std::shared_ptr<SplashAdListener> l, int timeoutMs, Delivery d) override;
  void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> l, Delivery d) override;

  /// The format of the card on screen, if any.
  std::optional<Format> Showing() const;
  int SecondsLeft() const { return left_; }
  /// Ends the card on screen; false when there is none.
  bool End(Outcome outcome);
  void OnBtnClose();
  /// Callbacks still to be handed over.
  bool Busy() const { return !queue_.empty(); }

  int initCount = 0;
  int startCount = 0;
  std::map<Format, int> loads;
  std::map<Format, int> shows;
  /// The last configuration and requests, for checks.
  SdkConfiguration config;
  std::map<Format, AdSlot> lastSlot;
  int lastSplashTimeout = 0;
  /// Banner state: shown on screen, disposed count.
  bool bannerShown = false;
  int disposed = 0;
  /// Offers a dislike for the banner on screen (reason picked at once).
  bool DislikeBanner(const std::string& reason);

  class Ad;

  void Awake() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  friend class Ad;
  std::shared_ptr<Ad> NewAd(Format format);
  void Later(std::function<void()> fn, int frames = 1);
  void Show(const std::shared_ptr<Ad>& ad);
  void Report(Outcome outcome);
  void HideCard();
  void ShowLeft();
  Routine CountDown();

  struct Pending {
    int frames;
    std::function<void()> fn;
  };
  std::deque<Pending> queue_;
  bool started_ = false;
  std::shared_ptr<Ad> onScreen_;
  std::vector<std::weak_ptr<Ad>> ads_;
  std::weak_ptr<Ad> banner_;
  StandInCard card_;
  RoutineHandle countdown_;
  int left_ = 0;
};

}  // namespace sg::adnet
