/*
 * Keeps one request at a time in kind_, left_ and the two stored callbacks. A request fills them
 * and calls Show, a coroutine lowers left_ once a second, and the close control or a scripted End
 * leads to Finish, which clears the state and then answers the caller.
 */
#include "services/AdsSim.h"

#include <string>

#include "platform/Log.h"
#include "ui/UiKit.h"

namespace sg {

void AdsSim::Awake() {
  card_.Build(*GetNode(), "AdsSimPanel", kCardLayer, ui::Call(this, &AdsSim::OnBtnClose));
  share_.Build(*GetNode());
}

void AdsSim::InitSDK() { isInit = true; }

void AdsSim::ShowInterAds(Callback action) {
  succ_ = std::move(action);
  fai_ = nullptr;
  Show(Kind::Inter, kInterSeconds);
}

void AdsSim::ShowRewardAds(Callback succ, Callback fai) {
  // A request over one still on screen takes its place; the earlier caller hears nothing.
  succ_ = std::move(succ);
  fai_ = std::move(fai);
  Show(Kind::Reward, kRewardSeconds);
}

void AdsSim::Show(Kind kind, int seconds) {
  kind_ = kind;
  left_ = seconds;
  // Without a built card there is nothing to close, so the request is answered at once: a rewarded
  // one fails, an interstitial runs its callback.
  if (!card_.Built()) {
    Finish(false);
    return;
  }
  card_.Show(kind == Kind::Reward ? "sim.reward" : "sim.inter");
  ShowLeft();
  // Stopped before the new start, or two countdowns would both lower left_ and 5 seconds would
  // pass in about half the time.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

void AdsSim::ShowLeft() { card_.ShowLeft(left_, kind_ == Kind::Reward ? "sim.rewarded" : "sim.watched"); }

Routine AdsSim::CountDown() {
  while (left_ > 0) {
    co_await Seconds{1};
    --left_;
    ShowLeft();
  }
}

void AdsSim::OnBtnClose() {
  if (kind_ == Kind::None) return;
  Finish(kind_ == Kind::Reward && left_ <= 0);
}

bool AdsSim::End(Outcome outcome) {
  if (kind_ == Kind::None) return false;
  if (outcome == Outcome::Error) Log::Info("simulated advertisement failed to play");
  Finish(outcome == Outcome::Reward);
  return true;
}

void AdsSim::Finish(bool rewarded) {
  // Kept in a local because kind_ must be None before a callback runs; clearing it afterwards
  // would wipe a request that callback made.
  const Kind kind = kind_;
  kind_ = Kind::None;
  left_ = 0;
  StopRoutine(countdown_);
  card_.Hide();
  // Taken out first: a callback may ask for the next advertisement.
  Callback succ = std::move(succ_);
  Callback fai = std::move(fai_);
  succ_ = nullptr;
  fai_ = nullptr;
  // An interstitial's callback runs however it ended.
  if (kind == Kind::Inter || rewarded) {
    if (succ) succ();
  } else if (fai) {
    fai();
  }
}

}  // namespace sg
