/*
 * Plays the part of an ad network inside the process: a load request makes an Ad, hands it to the
 * listener some frames later, and the game's show call on that Ad puts up a card or marks the
 * banner as shown. Answers to the game pass through queue_, filled by Later and drained by Update,
 * so a request returns before it is answered. onScreen_ holds the one full-screen ad being shown;
 * End, the close control and an open ad's timeout all lead to Report, which clears it and queues
 * the closing callbacks. Start has to succeed before CreateAdNative gives out the loader.
 */
#include "services/adnet/AdSdkSim.h"

#include <fmt/format.h>

#include "data/GameTexts.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Camera.h"
#include "ui/UiKit.h"

namespace sg::adnet {

namespace {

constexpr int kLoadErrorCode = 20001;
// Reaches the game only inside the message text, because StartCallback is called with a flag and a
// string; kLoadErrorCode is passed as a number.
constexpr int kStartErrorCode = 4000;

const char* FormatKey(AdSdkSim::Format f) {
  switch (f) {
    case AdSdkSim::Format::Open: return "sim.open";
    case AdSdkSim::Format::Banner: return "sim.banner";
    case AdSdkSim::Format::Inter: return "sim.inter";
    case AdSdkSim::Format::Reward: return "sim.reward";
  }
  return "sim.ad";
}

}  // namespace

/// One loaded ad of any format; the game sees it through the format's handle.
class AdSdkSim::Ad final : public ExpressAd,
                           public FullScreenVideoAd,
                           public SplashAd,
                           public RewardVideoAd,
                           public std::enable_shared_from_this<AdSdkSim::Ad> {
 public:
  Ad(AdSdkSim& sim, Format format) : format(format), sim_(&sim) {}

  const Format format;
  bool disposed = false;
  std::shared_ptr<ExpressInteractionListener> express;
  std::shared_ptr<DislikeListener> dislike;
  std::shared_ptr<FullScreenVideoInteractionListener> video;
  std::shared_ptr<SplashInteractionListener> splash;
  std::shared_ptr<RewardAdInteractionListener> reward;
  std::shared_ptr<RewardAdInteractionListener> again;
  std::shared_ptr<PlayAgainController> playAgain;
  std::shared_ptr<DownloadListener> download;
  std::shared_ptr<AdEventListener> events;

  void SetSlideIntervalTime(int /*ms*/) override {}
  void SetExpressInteractionListener(std::shared_ptr<ExpressInteractionListener> l, Delivery) override { express = std::move(l); }
  void SetDislikeCallback(std::shared_ptr<DislikeListener> l, Delivery) override { dislike = std::move(l); }
  void SetDownloadListener(std::shared_ptr<DownloadListener> l, Delivery) override { download = std::move(l); }
  void SetAdEventListener(std::shared_ptr<AdEventListener> l, Delivery) override { events = std::move(l); }
  void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoInteractionListener> l, Delivery) override {
    video = std::move(l);
  }
  void SetSplashInteractionListener(std::shared_ptr<SplashInteractionListener> l, Delivery) override { splash = std::move(l); }
  void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l, Delivery) override { reward = std::move(l); }
  void SetAgainRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l, Delivery) override {
    again = std::move(l);
  }
  void SetRewardPlayAgainController(std::shared_ptr<PlayAgainController> c, Delivery) override { playAgain = std::move(c); }

  void ShowExpressAd(float /*x*/, float /*y*/) override {
    if (disposed || !sim_) return;
    ++sim_->shows[format];
    sim_->bannerShown = true;
    // The listener is captured at the time of the call, so one set on the ad afterwards is not
    // told of this show. The card callbacks in Show and Report differ: they read the ad's listener
    // on delivery.
    sim_->Later([l = express] {
      if (l) {
        l->OnAdShow();
        l->OnAdViewRenderSucc(0, 0);
      }
    });
  }
  void ShowFullScreenVideoAd() override { ShowCard(); }
  void ShowSplashAd() override { ShowCard(); }
  void ShowRewardVideoAd() override { ShowCard(); }
  // Repeated calls count once. The flag is set even when the simulator is gone, while the count
  // and banner state need it.
  void Dispose() override {
    if (disposed) return;
    disposed = true;
    if (!sim_) return;
    ++sim_->disposed;
    // banner_ is the banner of the latest load not told to fail, so disposing an older one after
    // its replacement leaves bannerShown alone.
    if (format == Format::Banner && sim_->banner_.lock().get() == this) sim_->bannerShown = false;
  }

  void Detach() { sim_ = nullptr; }

 private:
  void ShowCard();
  // Plain pointer, nulled by Detach in OnDestroy. ShowExpressAd, ShowCard and Dispose test it
  // before use because the game's shared handle can outlive the simulator.
  AdSdkSim* sim_;
};

void AdSdkSim::Ad::ShowCard() {
  if (disposed || !sim_) return;
  ++sim_->shows[format];
  // Needs the ad to be owned by a shared_ptr, as NewAd arranges. onScreen_ then shares ownership,
  // so the ad survives while its card is up even if the game drops its handle.
  sim_->Show(shared_from_this());
}

std::optional<AdSdkSim::Outcome> AdSdkSim::OutcomeNamed(std::string_view name) {
  if (name == "reward") return Outcome::Reward;
  if (name == "close") return Outcome::Close;
  if (name == "error" || name == "fail") return Outcome::Error;
  if (name == "twice") return Outcome::Twice;
  if (name == "silent") return Outcome::Silent;
  if (name == "extra") return Outcome::Extra;
  return std::nullopt;
}

// One card is built here and reused for each full-screen ad; its close control comes back through
// OnBtnClose.
void AdSdkSim::Awake() { card_.Build(*GetNode(), "AdNetworkCard", kCardLayer, ui::Call(this, &AdSdkSim::OnBtnClose)); }

std::shared_ptr<AdSdkSim::Ad> AdSdkSim::NewAd(Format format) {
  auto ad = std::make_shared<Ad>(*this, format);
  // ads_ exists only so that OnDestroy can find the ads still alive. It holds weak pointers, and
  // clearing out the expired ones at each load keeps it from growing with every ad ever made.
  std::erase_if(ads_, [](const std::weak_ptr<Ad>& a) { return a.expired(); });
  ads_.push_back(ad);
  return ad;
}

void AdSdkSim::OnDestroy() {
  // The game may hold its ads longer than the network lives; they then answer nothing.
  for (const std::weak_ptr<Ad>& weak : ads_)
    if (std::shared_ptr<Ad> ad = weak.lock()) ad->Detach();
  ads_.clear();
  // Waiting callbacks are dropped unreported; the one queued by Start captures this and must not
  // run later.
  queue_.clear();
  onScreen_ = nullptr;
}

// Queues fn for the given number of Updates ahead plus extraDelayFrames, which is read now, so
// changing it later does not move what already waits. A load with kLoadFrames 3 and 2 extra frames
// is delivered on the fifth Update.
void AdSdkSim::Later(std::function<void()> fn, int frames) {
  queue_.push_back({frames + extraDelayFrames, std::move(fn)});
}

void AdSdkSim::Update(float /*dt*/) {
  // What falls due this frame, in the order it was asked; anything it asks for waits.
  std::deque<Pending> due;
  std::deque<Pending> waiting;
  // An entry with 1 frame left drops to 0 and is due; one with 3 drops to 2 and waits. Both lists
  // keep queue order, so with an unchanged delay a card shown and ended in the same frame still
  // reports its show before its close.
  for (Pending& p : queue_) (--p.frames <= 0 ? due : waiting).push_back(std::move(p));
  // Has to come before the callbacks run: what they add through Later goes into the new queue_ and
  // would be lost if the swap came after.
  queue_.swap(waiting);
  for (Pending& p : due) p.fn();
}

int AdSdkSim::ScreenWidth() const {
  const Scene* scene = GetScene();
  return scene ? scene->Camera().screenWidth : 0;
}

int AdSdkSim::ScreenHeight() const {
  const Scene* scene = GetScene();
  return scene ? scene->Camera().screenHeight : 0;
}

void AdSdkSim::Init(const SdkConfiguration& given) {
  ++initCount;
  config = given;
}

void AdSdkSim::Start(StartCallback done, Delivery /*d*/) {
  ++startCount;
  // The failure is used up when the start is asked for, not when it is answered, so two quick
  // calls with failStarts at 1 give one failure and one success.
  const bool fail = failStarts > 0;
  if (fail) --failStarts;
  Later(
      [this, done = std::move(done), fail] {
        // Set before done is called, so the callback can already get a loader from CreateAdNative.
        // A failed start leaves an earlier success standing.
        if (!fail) started_ = true;
        if (done) done(!fail, fail ? fmt::format("simulated start failure {}", kStartErrorCode) : "ok");
      },
      kStartFrames);
}

namespace {

/// Whether this load of `format` is told to fail, using up one failure.
bool TakeFailure(std::map<AdSdkSim::Format, int>& fails, AdSdkSim::Format format) {
  // Looks up with find so that asking about a format adds no entry. A count of 2 fails the next
  // two loads and then stays at 0.
  auto it = fails.find(format);
  if (it == fails.end() || it->second <= 0) return false;
  --it->second;
  return true;
}

}  // namespace

void AdSdkSim::LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> l, Delivery) {
  ++loads[Format::Banner];
  lastSlot[Format::Banner] = slot;
  const bool fail = TakeFailure(failLoads, Format::Banner);
  auto ad = NewAd(Format::Banner);
  // A failing load leaves banner_ on the previous banner, which may still be on screen.
  if (!fail) banner_ = ad;
  // The captured pointer is what keeps the new ad alive until delivery, since ads_ and banner_ are
  // weak. Afterwards it lives only as long as the game holds it.
  Later([l = std::move(l), ad, fail] {
    if (!l) return;
    if (fail)
      l->OnError(kLoadErrorCode, "simulated banner load failure");
    else
      l->OnExpressAdLoad(ad);
  }, kLoadFrames);
}

void AdSdkSim::LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> l, Delivery) {
  ++loads[Format::Inter];
  lastSlot[Format::Inter] = slot;
  const bool fail = TakeFailure(failLoads, Format::Inter);
  auto ad = NewAd(Format::Inter);
  Later([l = std::move(l), ad, fail] {
    if (!l) return;
    if (fail) {
      l->OnError(kLoadErrorCode, "simulated interstitial load failure");
      return;
    }
    // The ad is handed over first, then both forms of the cached callback follow in the same
    // frame, so a listener may rely on either.
    l->OnFullScreenVideoAdLoad(ad);
    l->OnFullScreenVideoCached();
    l->OnFullScreenVideoCached(ad);
  }, kLoadFrames);
}

void AdSdkSim::LoadSplashAd(const AdSlot& slot, std::shared_ptr<SplashAdListener> l, int timeoutMs, Delivery) {
  ++loads[Format::Open];
  lastSlot[Format::Open] = slot;
  lastSplashTimeout = timeoutMs;
  const bool fail = TakeFailure(failLoads, Format::Open);
  auto ad = NewAd(Format::Open);
  Later([l = std::move(l), ad, fail] {
    if (!l) return;
    if (fail) {
      l->OnSplashLoadFail(kLoadErrorCode, "simulated open ad load failure");
      return;
    }
    // Load success carries no ad; the game receives its handle only with the render callback that
    // follows.
    l->OnSplashLoadSuccess();
    l->OnSplashRenderSuccess(ad);
  }, kLoadFrames);
}

void AdSdkSim::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> l, Delivery) {
  ++loads[Format::Reward];
  lastSlot[Format::Reward] = slot;
  const bool fail = TakeFailure(failLoads, Format::Reward);
  auto ad = NewAd(Format::Reward);
  Later([l = std::move(l), ad, fail] {
    if (!l) return;
    if (fail) {
      l->OnError(kLoadErrorCode, "simulated rewarded load failure");
      return;
    }
    l->OnRewardVideoAdLoad(ad);
    l->OnRewardVideoCached();
    l->OnRewardVideoCached(ad);
  }, kLoadFrames);
}

std::optional<AdSdkSim::Format> AdSdkSim::Showing() const {
  if (!onScreen_) return std::nullopt;
  return onScreen_->format;
}

void AdSdkSim::Show(const std::shared_ptr<Ad>& ad) {
  // A card over another: the earlier one is simply gone, as a real network replaces its view.
  onScreen_ = ad;
  // Sets the seconds before ShowLeft and CountDown read them. Banners do not come this way, as
  // ShowExpressAd uses no card.
  left_ = ad->format == Format::Reward ? kRewardSeconds : ad->format == Format::Inter ? kInterSeconds : kOpenSeconds;
  card_.Show(FormatKey(ad->format));
  ShowLeft();
  // Without this, the countdown of a replaced card would go on lowering the same left_, and the
  // new card would run out too soon.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
  Later([ad] {
    switch (ad->format) {
      case Format::Open:
        if (ad->splash) {
          ad->splash->OnAdWillShow(1);
          ad->splash->OnAdDidShow(1);
        }
        break;
      case Format::Inter:
        if (ad->video) ad->video->OnAdShow();
        break;
      case Format::Reward:
        if (ad->reward) ad->reward->OnAdShow();
        break;
      case Format::Banner:
        break;
    }
  });
}

void AdSdkSim::ShowLeft() {
  const bool reward = onScreen_ && onScreen_->format == Format::Reward;
  card_.ShowLeft(left_, reward ? "sim.rewarded" : "sim.watched");
}

Routine AdSdkSim::CountDown() {
  // A rewarded ad starts at 5 and reaches 0 after five one-second waits, with the card redrawn
  // after each.
  while (left_ > 0) {
    co_await Seconds{1};
    --left_;
    ShowLeft();
  }
  // An open ad ends by itself when its time is up; the others wait for the close control.
  if (onScreen_ && onScreen_->format == Format::Open) End(Outcome::Reward);
}

void AdSdkSim::HideCard() {
  StopRoutine(countdown_);
  left_ = 0;
  card_.Hide();
}

void AdSdkSim::OnBtnClose() {
  if (!onScreen_) return;
  // Closing a rewarded ad after three of its five seconds leaves left_ at 2 and counts as Close;
  // once it is 0 the same press counts as Reward.
  End(left_ <= 0 ? Outcome::Reward : Outcome::Close);
}

bool AdSdkSim::End(Outcome outcome) {
  if (!onScreen_) return false;
  Report(outcome);
  return true;
}

void AdSdkSim::Report(Outcome outcome) {
  // Clearing onScreen_ first makes the card end once: a further End returns false and a further
  // press does nothing. The local pointer keeps the ad alive for the queued callbacks.
  std::shared_ptr<Ad> ad = std::exchange(onScreen_, nullptr);
  HideCard();
  if (outcome == Outcome::Silent) return;
  const int times = outcome == Outcome::Twice ? 2 : 1;
  const bool watched = outcome == Outcome::Reward || outcome == Outcome::Twice || outcome == Outcome::Extra;
  // Twice queues the whole closing sequence two times, so a game that grants on each callback
  // would grant double.
  for (int i = 0; i < times; ++i) {
    Later([ad, outcome, watched] {
      switch (ad->format) {
        case Format::Open:
          // Only a watched ending gives 1; an early close and an error both give 2.
          if (ad->splash) ad->splash->OnAdClose(watched ? 1 : 2);
          break;
        case Format::Banner:
          break;
        case Format::Inter:
          if (!ad->video) break;
          if (outcome == Outcome::Error) {
            ad->video->OnVideoError();
          } else if (watched) {
            ad->video->OnVideoComplete();
          } else {
            ad->video->OnSkippedVideo();
          }
          ad->video->OnAdClose();
          break;
        case Format::Reward: {
          // A reference of its own keeps the listener alive through the sequence, even if one of
          // the callbacks sets another listener on the ad.
          auto l = ad->reward;
          if (!l) break;
          if (outcome == Outcome::Error) {
            l->OnVideoError();
          } else if (watched) {
            l->OnVideoComplete();
            l->OnRewardVerify(true, 1, "", 0, "");
            l->OnRewardArrived(true, 0, "");
          } else {
            l->OnVideoSkip();
          }
          if (outcome == Outcome::Extra && ad->playAgain) {
            // The game decides whether the extra view happens. If it answers within this call, the
            // whole second view is reported before the first view's OnAdClose below; a later
            // answer puts it after.
            ad->playAgain->GetPlayAgainCondition(1, [ad](bool allowed, const std::string&, const std::string&) {
              if (!allowed || !ad->again) return;
              ad->again->OnAdShow();
              ad->again->OnVideoComplete();
              ad->again->OnRewardVerify(true, 1, "", 0, "");
              ad->again->OnRewardArrived(true, 0, "");
              ad->again->OnAdClose();
            });
          }
          l->OnAdClose();
          break;
        }
      }
    });
  }
}

bool AdSdkSim::DislikeBanner(const std::string& reason) {
  std::shared_ptr<Ad> ad = banner_.lock();
  if (!ad || ad->disposed || !bannerShown || !ad->dislike) return false;
  Later([ad, reason] {
    // Tested again because the listener may have been cleared in the frames between the request
    // and its delivery.
    if (!ad->dislike) return;
    ad->dislike->OnShow();
    ad->dislike->OnSelected(0, reason, false);
  });
  return true;
}

}  // namespace sg::adnet
