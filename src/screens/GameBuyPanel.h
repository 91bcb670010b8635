#pragma once
// GameBuyPanel: the booster and lives shop. It shows one offer, chosen by its opener: 3 clocks,
// 3 hammers, 3 hairdryers or a life for gold, or one of them (or 100 gold) for a rewarded
// advertisement; the gold page also gives 300 gold for an advertisement, 3 times a day. Boosters
// are sold for gold with the advertising variant switch on, for advertisements with it off;
// the life both ways. After a purchase it runs the opener's callback and closes.

#include "data/GameEnums.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "screens/GoldLivesPanel.h"

namespace sg {

class GameBuyPanel final : public GoldLivesPanel {
 public:
  static constexpr int kTimePrice = 900;
  static constexpr int kHammerPrice = 1400;
  static constexpr int kHairdryerPrice = 1900;
  static constexpr int kLifePrice = 450;
  static constexpr int kBoostersForGold = 3;
  static constexpr int kAdGold = 100;
  static constexpr int kDailyAdGold = 300;
  static constexpr int kDailyAdGoldTimes = 3;

  Ref<Node> uTime;
  Ref<Text> mGoldTxt;
  int buytimegold = kTimePrice;
  Ref<Node> uBuyTimeGold;
  Ref<Node> uBuyTimeAds;
  Ref<Node> uGold;
  Ref<Text> TXTgold;
  Ref<Node> uHammer;
  Ref<Text> mHammerGold;
  Ref<Node> uHairdryer;
  Ref<Text> mHairdryerGold;
  Ref<Node> uHP;
  Ref<Text> uTihp;
  Ref<Text> buyhpgold;
  Ref<Text> uiCount;
  int buyhpnum = 0;
  RoutineHandle mCoroHp;
  Ref<Node> goldTimeBtn;
  Ref<Node> goldHammerBtn;
  Ref<Node> goldHairBtn;
  Ref<Node> adsTimeBtn;
  Ref<Node> adsHammerBtn;
  Ref<Node> adsHairBtn;
  /// The daily 300-gold advertisement control and its "left today" text.
  Ref<Button> btnAdsGold;
  Ref<Text> uAdsGoldLeft;

  void InitUI() override;
  void HideView() override;

  void AddGameGold();
  void OnBtnGoldBuy();
  void OnBtnAdsBuy();
  /// 300 gold for one rewarded advertisement, at most 3 a day.
  void OnBtnAdsGold();
  void OnBtnClose();

 protected:
  bool RefreshAtZero() const override { return false; }

 private:
  Routine ShowHPTime();
  void StopDisplays();
  void ShowPrice(const Ref<Text>& label, int price, int gold);
  void ShowAdsGoldLeft();
  /// After a purchase: the opener's callback, then close.
  void Done();
  void GrantByAds(BuyType type);
};

}  // namespace sg
