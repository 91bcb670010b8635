#pragma once
// AdsSim: the desktop provider. A requested advertisement shows as a full-screen card, marked
// as a stand-in, with a countdown and a close control. A rewarded card closed after its countdown
// grants the reward; closed early it does not. An interstitial's callback runs when its card
// closes, however early. Scripted runs end the card with End.

#include <string>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "services/AdsBase.h"
#include "services/ShareCard.h"
#include "services/StandInCard.h"

namespace sg {

class AdsSim final : public AdsBase {
 public:
  static constexpr int kRewardSeconds = 5;
  static constexpr int kInterSeconds = 3;
  static constexpr int kCardLayer = 90;

  enum class Kind { None, Reward, Inter };
  enum class Outcome { Reward, Close, Error };

  void InitSDK() override;
  void LoadAds() override {}
  void ShowOpenAds() override {}
  void ShowBanner() override {}
  void CloseBanner() override {}
  void ShowInterAds(Callback action) override;
  void ShowRewardAds(Callback succ, Callback fai) override;
  /// Shows the stand-in share card.
  void OnShare() override { share_.Show(); }

  /// The card on screen, or None.
  Kind Showing() const { return kind_; }
  int SecondsLeft() const { return left_; }
  /// Ends the card on screen: watched to the end (and closed), closed early, or failed to play.
  /// False when no card is on screen.
  bool End(Outcome outcome);
  /// The close control.
  void OnBtnClose();

  void Awake() override;

 private:
  void Show(Kind kind, int seconds);
  void Finish(bool rewarded);
  void ShowLeft();
  Routine CountDown();

  StandInCard card_;
  ShareCard share_;
  RoutineHandle countdown_;
  Kind kind_ = Kind::None;
  int left_ = 0;
  Callback succ_;
  Callback fai_;
};

}  // namespace sg
