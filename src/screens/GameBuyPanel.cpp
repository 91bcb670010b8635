/*
 * Shows the one offer the shop is open for and handles paying for it with gold or a rewarded
 * advertisement. GameBuySystem holds the offer's type and the opener's callback; InitUI picks the
 * group and price by that type, the buy handlers read it again on a press, and HideView clears
 * both. A purchase is written to GameConfig first, then the callback runs, then the shop closes.
 * Advertisement rewards arrive later through callbacks, so these hold a Ref to the panel. The
 * daily advertisement gold is separate: it has its own counter and leaves the shop open.
 */
#include "screens/GameBuyPanel.h"

#include <algorithm>
#include <string>

#include "data/GameLevelConfigVorn.h"
#include "data/GameTexts.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelPanel.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/ScreenText.h"
#include "screens/Stock.h"
#include "ui/UiKit.h"

namespace sg {

namespace {
// Tints of a price label: white when the player's gold covers the price, red when it falls short.
constexpr Color kAffordable{1, 1, 1, 1};
constexpr Color kShort = Color::FromRgb8(226, 76, 70);
/// Room left under the lowest control of the offer shown, in reference pixels.
constexpr float kBoxMargin = 80;

// The failure callback of both rewarded requests. ShowError drops the message while the error box
// is already up.
void ShowLoadingError() {
  if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameLevelConfigVorn::Getlanguage("gadsjiazai"));
}
}  // namespace

// Runs before each rebuild and on hiding, so an old life countdown cannot write into the next
// offer.
void GameBuyPanel::StopDisplays() {
  StopRoutine(mCoroHp);
  StopTimeDisplay();
}

void GameBuyPanel::ShowPrice(const Ref<Text>& label, int price, int gold) {
  // Gold equal to the price counts as enough, as in OnBtnGoldBuy: at a price of 100, 100 gold
  // shows white and 99 shows red.
  if (Text* text = label.get()) {
    text->text = std::to_string(price);
    text->color = gold >= price ? kAffordable : kShort;
  }
}

void GameBuyPanel::InitUI() {
  if (Node* cover = GetNode()->FindDeep("LevelCover")) cover->SetActive(GameLevelSystem::IsShowing());
  // Every group is hidden before one is shown, so InitUI can be called again after the offer or
  // the record has changed.
  for (const Ref<Node>* group : {&uTime, &uHammer, &uHairdryer, &uGold, &uHP}) screen::SetActive(*group, false);
  StopDisplays();
  GameConfig* config = GameConfig::Instance();
  const BuyType type = GameBuySystem::Instance().mBuyType;
  if (type == BuyType::None) {
    Log::Info(" buytype is None ");
    return;
  }
  if (!config) return;
  const int gold = config->GamelevelGold();
  switch (type) {
    case BuyType::Time:
      screen::SetActive(uTime, true);
      buytimegold = kTimePrice;
      ShowPrice(mGoldTxt, buytimegold, gold);
      break;
    case BuyType::ChuiZi:
      screen::SetActive(uHammer, true);
      buytimegold = kHammerPrice;
      ShowPrice(mHammerGold, buytimegold, gold);
      break;
    case BuyType::Chui:
      screen::SetActive(uHairdryer, true);
      buytimegold = kHairdryerPrice;
      ShowPrice(mHairdryerGold, buytimegold, gold);
      break;
    case BuyType::Gold:
      screen::SetActive(uGold, true);
      buytimegold = kAdGold;
      screen::SetText(TXTgold, "+" + std::to_string(kAdGold));
      ShowAdsGoldLeft();
      break;
    case BuyType::HP: {
      screen::SetActive(uHP, true);
      // A stored count outside the range is corrected in the record too: with a maximum of 5, a
      // stored 7 becomes 5 and -1 becomes 0.
      const int lives = std::clamp(config->GamelevelHP(), 0, GameConfig::kMaxLives);
      if (lives != config->GamelevelHP()) config->SetGamelevelHP(lives);
      screen::SetText(uiCount, std::to_string(lives));
      // Below the maximum one life is on offer and the countdown to the next free one runs. A full
      // count has nothing to wait for, so it shows the zero time and sets buyhpnum to 0.
      if (lives < GameConfig::kMaxLives) {
        buytimegold = kLifePrice;
        ShowPrice(buyhpgold, buytimegold, gold);
        buyhpnum = 1;
        mCoroHp = StartRoutine(ShowHPTime());
      } else {
        screen::SetText(uTihp, kZeroTime);
        buyhpnum = 0;
      }
      break;
    }
    case BuyType::None:
      break;
  }
  // The three booster offers are paid either with gold or with an advertisement, never with a
  // choice of both; the variant switch decides for all three.
  const bool forGold = AdsLink::IsAndroid();
  for (const Ref<Node>* button : {&goldTimeBtn, &goldHammerBtn, &goldHairBtn}) screen::SetActive(*button, forGold);
  for (const Ref<Node>* button : {&adsTimeBtn, &adsHammerBtn, &adsHairBtn}) screen::SetActive(*button, !forGold);
  ReflushGoldAndHP();
  // One offer shows at a time, each of its own height: the box fits the one shown, so a booster's
  // single control does not sit over an empty third of a card.
  if (Node* group = uGold.get()) ui::FitDialogHeight(group->Parent(), kBoxMargin);
}

Routine GameBuyPanel::ShowHPTime() {
  // The remaining time is only displayed here, not counted down: each round reads the record again
  // and the loop ends once it is 0 or less, or the record is gone.
  while (GameConfig* config = GameConfig::Instance()) {
    if (config->huifuHpTime <= 0) break;
    screen::SetText(uTihp, GameConfig::GetSecondsToTimeFormat(config->huifuHpTime));
    co_await Seconds{kTimeRefreshSeconds};
  }
  co_await Seconds{kTimeRefreshSeconds};
  screen::SetText(uTihp, kZeroTime);
  // The life has come: the offer is read again (at 5 lives it offers nothing more).
  InitUI();
}

void GameBuyPanel::Done() {
  // The callback must come before closing, because HideView sets mCallBack to null.
  if (auto& callBack = GameBuySystem::Instance().mCallBack) callBack();
  GameBuySystem::Instance().CloseView();
}

void GameBuyPanel::OnBtnGoldBuy() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const BuyType type = GameBuySystem::Instance().mBuyType;
  const int gold = config->GamelevelGold();
  switch (type) {
    case BuyType::Time:
    case BuyType::ChuiZi:
    case BuyType::Chui: {
      // The price is chosen again from the constants rather than taken from buytimegold, so the
      // charge follows the offer's type at the moment of the press.
      const int price = type == BuyType::Time ? kTimePrice : type == BuyType::ChuiZi ? kHammerPrice : kHairdryerPrice;
      if (gold < price) return;
      {
        // Payment and goods are written under one transaction. Its block ends before Done, so the
        // opener's callback runs after the transaction object is gone.
        const Prefs::Transaction together = config->Together();
        config->SetGamelevelGold(gold - price);
        if (type == BuyType::Time) config->SetGameItemDThree(stock::Added(config->GameItemDThree(), kBoostersForGold));
        if (type == BuyType::ChuiZi) config->SetGameItemDOne(stock::Added(config->GameItemDOne(), kBoostersForGold));
        if (type == BuyType::Chui) config->SetGameItemDTwo(stock::Added(config->GameItemDTwo(), kBoostersForGold));
      }
      Done();
      return;
    }
    case BuyType::HP:
      screen::SetActive(uHP, true);
      // Above this count no life is sold: the shop closes without charging and without running the
      // callback.
      if (config->GamelevelHP() > GameConfig::kCountingLives) {
        GameBuySystem::Instance().CloseView();
        return;
      }
      if (gold >= kLifePrice) {
        {
          const Prefs::Transaction together = config->Together();
          config->SetGamelevelGold(gold - kLifePrice);
          config->SetGamelevelHP(std::min(stock::Added(config->GamelevelHP(), 1), GameConfig::kMaxLives));
        }
        Done();
        return;
      }
      // Only the advertisement variant explains the shortage; in the gold variant the press has no
      // visible effect.
      if (!AdsLink::IsAndroid())
        if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameLevelConfigVorn::Getlanguage("jinbibuzu"));
      return;
    case BuyType::Gold:
    case BuyType::None:
      return;
  }
}

void GameBuyPanel::OnBtnAdsBuy() {
  const GameConfig* config = GameConfig::Instance();
  const BuyType type = GameBuySystem::Instance().mBuyType;
  if (!config || type == BuyType::None) return;
  if (type == BuyType::HP) {
    screen::SetActive(uHP, true);
    // Checked before the request, so no advertisement starts for a player who already has too many
    // lives for the offer.
    if (config->GamelevelHP() > GameConfig::kCountingLives) {
      GameBuySystem::Instance().CloseView();
      return;
    }
  }
  Ref<GameBuyPanel> self(this);
  AdsLink::Reward(
      [self, type] {
        // The shop may have closed or changed its offer while the advertisement played; the
        // reward is for what was on offer when the player asked.
        if (GameBuyPanel* panel = self.get()) panel->GrantByAds(type);
      },
      &ShowLoadingError);
}

// Grants one booster, one life or kAdGold gold for a watched advertisement. The type comes from
// the request, so it may differ from the shop's present offer.
void GameBuyPanel::GrantByAds(BuyType type) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  switch (type) {
    case BuyType::Time:
      screen::SetActive(uTime, true);
      config->SetGameItemDThree(stock::Added(config->GameItemDThree(), 1));
      break;
    case BuyType::ChuiZi:
      screen::SetActive(uHammer, true);
      config->SetGameItemDOne(stock::Added(config->GameItemDOne(), 1));
      break;
    case BuyType::Chui:
      screen::SetActive(uHairdryer, true);
      config->SetGameItemDTwo(stock::Added(config->GameItemDTwo(), 1));
      break;
    case BuyType::Gold:
      screen::SetActive(uGold, true);
      config->SetGamelevelGold(stock::Added(config->GamelevelGold(), kAdGold));
      break;
    case BuyType::HP:
      config->SetGamelevelHP(std::min(stock::Added(config->GamelevelHP(), 1), GameConfig::kMaxLives));
      // Otherwise the countdown could still end later and rebuild the offer through InitUI.
      StopRoutine(mCoroHp);
      break;
    case BuyType::None:
      return;
  }
  if (auto& callBack = GameBuySystem::Instance().mCallBack) callBack();
  // A booster earned while the booster offer is open is put to use at once: the offer closes and
  // the level screen's button for it is pressed on the player's behalf. useItem is cleared first,
  // so that handler starts with nothing armed.
  if (GameUseItemSystem::IsShowing() && (type == BuyType::ChuiZi || type == BuyType::Chui)) {
    GameUseItemSystem::Instance().CloseView();
    GameLevelSystem::Instance().useItem = UseItemType::None;
    if (auto* level = GameLevelSystem::Instance().ViewAs<GameLevelPanel>())
      type == BuyType::Chui ? level->OnBtnHairdryer() : level->OnBtnHammer();
  }
  OnBtnClose();
}

void GameBuyPanel::ShowAdsGoldLeft() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  // With a limit of 5, a count of 2 leaves 3. A count past the limit gives 0 rather than a
  // negative number, and 0 disables the button.
  const int left = std::max(kDailyAdGoldTimes - config->GameADGoldNum(), 0);
  std::string text = GameTexts::Get("shop.adgoldleft");
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(left));
  screen::SetText(uAdsGoldLeft, text);
  if (Button* button = btnAdsGold.get()) button->interactable = left > 0;
}

void GameBuyPanel::OnBtnAdsGold() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  // True once the count has reached the limit, so the press requests no advertisement.
  if (config->GameADGoldNum() > kDailyAdGoldTimes - 1) {
    if (Button* button = btnAdsGold.get()) button->interactable = false;
    return;
  }
  Ref<GameBuyPanel> self(this);
  AdsLink::Reward(
      [self] {
        // Looked up again because the advertisement ends long after the press, when the record may
        // be gone.
        GameConfig* cfg = GameConfig::Instance();
        if (!cfg) return;
        {
          // The date is stored together with the count and the gold, so the count always belongs
          // to the day written beside it.
          const Prefs::Transaction together = cfg->Together();
          cfg->SetGameADGoldDay(cfg->GetScene()->Services().GetClock().LocalDate());
          cfg->SetGameADGoldNum(cfg->GameADGoldNum() + 1);
          cfg->SetGamelevelGold(stock::Added(cfg->GamelevelGold(), kDailyAdGold));
        }
        GameInitSystem::Instance().ReflushHP();
        // The gold is already stored by now; only the redraw depends on the panel still existing.
        if (GameBuyPanel* panel = self.get()) {
          panel->ShowAdsGoldLeft();
          panel->ReflushGoldAndHP();
        }
        if (GameBuySystem::IsShowing()) GameBuySystem::Instance().ShowView();
      },
      &ShowLoadingError);
}

void GameBuyPanel::AddGameGold() {
  if (AdsLink::IsAndroid()) return;
  Ref<GameBuyPanel> self(this);
  GameBuySystem::Instance().Open(BuyType::Gold, [self] {
    if (GameBuyPanel* panel = self.get()) panel->ReflushBuyGoldAndHP();
  });
}

void GameBuyPanel::OnBtnClose() {
  // Without the life it came for, a restart or a retry cannot go on: the player goes home.
  if (GameBuySystem::Instance().mBuyType == BuyType::HP) {
    // Under the leave-cost dialog the level is not torn down here; under the result screen it is
    // destroyed before home appears. If both are showing, the leave-cost branch wins.
    if (GameCostSystem::IsShowing()) {
      GameInitSystem::Instance().ShowView();
      GameLevelSystem::Instance().CloseView();
      GameCostSystem::Instance().CloseView();
    } else if (GameOverSystem::IsShowing()) {
      if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
      GameInitSystem::Instance().ShowView();
      GameLevelSystem::Instance().CloseView();
      GameOverSystem::Instance().CloseView();
    }
  }
  GameBuySystem::Instance().CloseView();
}

void GameBuyPanel::HideView() {
  for (const Ref<Node>* group : {&uTime, &uGold, &uHP}) screen::SetActive(*group, false);
  GameBuySystem& shop = GameBuySystem::Instance();
  // With the type at None an InitUI call shows no offer, and dropping the callback keeps a later
  // purchase from running a former opener's action. The two booster groups are not hidden here;
  // the next InitUI does that.
  shop.mBuyType = BuyType::None;
  shop.mCallBack = nullptr;
  StopDisplays();
}

}  // namespace sg
