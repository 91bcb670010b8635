// The booster and lives shop in each of its modes, bought with gold and with advertisements,
// the daily 300-gold advertisement, and the booster offer on the first new try of a lost level.

#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/UiSystem.h"

#include <set>
#include <string>

#include "platform/Log.h"
#include "screens/GameBuyPanel.h"
#include "screens/GameBuySystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

// Each test seeds the store, boots to home, opens the shop through its system and presses controls
// by node path, then reads the result back from the store, the view and `callbacks_`. Tests also
// rewrite the store after the boot, so they rely on the game reading gold and counts from there at
// the time of use.
class Shop : public ScreensTest {
 protected:
  const Ref<Node>& View() { return Mgr().uiBuyPanel; }
  // Dereferences the view and its component unchecked, so call it only after a boot has built the
  // shop.
  GameBuyPanel& Panel() { return *View()->GetComponent<GameBuyPanel>(); }
  /// Home screen, a returning player with the facade's provider installed.
  FakeAds& BootHome(int lives, int gold, bool android = false) {
    // The seed comes before the boot, whose first frame already reads the store. The provider goes
    // in afterwards, and `SetAndroid` needs the `Ads` instance that `InstallAds` ensures.
    SeedPlayer(12, lives, gold);
    Boot();
    FakeAds& ads = InstallAds();
    ads.SetAndroid(android);
    return ads;
  }
  /// Opens the shop with a callback that counts its calls.
  void Open(BuyType type) {
    // The count adds up over openings, so a test that loops sets `callbacks_` back to 0 after each
    // purchase it has checked.
    GameBuySystem::Instance().Open(type, [this] { ++callbacks_; });
  }
  int callbacks_ = 0;
};

// One booster: its shop mode, the node group that shows it, the store key of the owned count, and
// the price in gold for three.
struct BoosterCase {
  BuyType type;
  const char* group;
  const char* key;
  int price;
};
// Two of the modes differ by one syllable: `ChuiZi` goes with the hammer and `tap_ItemDOne`,
// `Chui` with the hairdryer and `tap_ItemDTwo`. Swapping them would check one booster's price
// against the other's count.
constexpr BoosterCase kBoosters[] = {{BuyType::Time, "uTime", "tap_ItemDThree", 900},
                                     {BuyType::ChuiZi, "uHammer", "tap_ItemDOne", 1400},
                                     {BuyType::Chui, "uHairdryer", "tap_ItemDTwo", 1900}};

// Each booster is tried at both sides of its price. For `Time`, 899 gold buys nothing and leaves
// the count at 2, while 900 gold takes it from 2 to 5 and leaves 0 gold.
TEST_F(Shop, EachBoosterShowsItsGroupAndPriceAndExactlyThePriceBuysThree) {
  BootHome(5, 0, true);
  for (const BoosterCase& c : kBoosters) {
    SCOPED_TRACE(c.group);
    Store().SetInt("tap_levelGold", c.price - 1);
    Store().SetInt(c.key, 2);
    Open(c.type);
    // All five groups are checked, the gold and life ones too, so a group left over from the mode
    // before would fail here.
    for (const char* group : {"uTime", "uHammer", "uHairdryer", "uGold", "uHP"})
      EXPECT_EQ(ShownIn(View(), group), std::string(group) == c.group) << group;
    // This label pointer is used again after the shop is reopened below, so it relies on the shop
    // updating its labels in place rather than rebuilding them.
    const Text* price = In(View(), std::string(c.group) + "/btnGoldBuy")->FindDeep("Price")->GetComponent<Text>();
    EXPECT_EQ(price->text, std::to_string(c.price));
    // A copy, because the label's own colour is expected to change once the price can be paid.
    const Color shortColor = price->color;
    // One gold short: nothing is bought and the shop stays.
    ASSERT_TRUE(Press(View(), std::string(c.group) + "/btnGoldBuy"));
    EXPECT_TRUE(Shown(View()));
    EXPECT_EQ(Store().GetInt(c.key), 2);
    EXPECT_EQ(callbacks_, 0);

    // The store changes behind the open shop, so `Open` is called again to have the price redrawn
    // for the new amount.
    Store().SetInt("tap_levelGold", c.price);
    Open(c.type);
    EXPECT_FALSE(price->color == shortColor) << "affordable prices are drawn in another colour";
    ASSERT_TRUE(Press(View(), std::string(c.group) + "/btnGoldBuy"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Store().GetInt(c.key), 5);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_FALSE(Shown(View()));
    // A finished purchase clears both the mode and the callback, so a later opening cannot run the
    // callback of an earlier one.
    EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::None);
    EXPECT_FALSE(GameBuySystem::Instance().mCallBack);
    callbacks_ = 0;
  }
}

TEST_F(Shop, TheVariantSwitchChoosesGoldOrAdvertisementControls) {
  for (const bool android : {true, false}) {
    SCOPED_TRACE(android);
    // `objects_.mgr` is null until the first round boots. The second round only flips the switch
    // on the running game, which also shows that the shop reads it at each opening and not just
    // once at boot.
    if (!objects_.mgr)
      BootHome(5, 5000, android);
    else
      Ads::instance->bAndroid = android;
    for (const BoosterCase& c : kBoosters) {
      Open(c.type);
      EXPECT_EQ(ShownIn(View(), std::string(c.group) + "/btnGoldBuy"), android);
      EXPECT_EQ(ShownIn(View(), std::string(c.group) + "/btnAdsBuy"), !android);
      // What the offer says it gives is what the shown control gives: three for gold, one for an ad.
      Node* shown = In(View(), std::string(c.group) + (android ? "/btnGoldBuy" : "/btnAdsBuy"));
      ASSERT_NE(shown, nullptr);
      const Text* caption = shown->Find("Caption")->GetComponent<Text>();
      EXPECT_NE(caption->text.find(android ? "x3" : "+1"), std::string::npos) << caption->text;
    }
    // The life is offered both ways.
    Store().SetInt("tap_levelHP", 3);
    Open(BuyType::HP);
    EXPECT_TRUE(ShownIn(View(), "uHP/btnGoldBuy"));
    EXPECT_TRUE(ShownIn(View(), "uHP/btnAdsBuy"));
    GameBuySystem::Instance().CloseView();
  }
}

TEST_F(Shop, AdvertisementsGiveOneOfEachAndExactlyOneHundredGold) {
  FakeAds& ads = BootHome(5, 50);
  // `stored` is the value put under `key` before the advertisement and `after` the one expected
  // once it has paid out, for example 50 gold to 150, or 2 hairdryers to 3.
  struct Case {
    BuyType type;
    const char* group;
    const char* key;
    int stored;
    int after;
  };
  // A negative count in the store is damage: the grant starts from none.
  for (const Case c : {Case{BuyType::Time, "uTime", "tap_ItemDThree", 0, 1}, Case{BuyType::ChuiZi, "uHammer", "tap_ItemDOne", -4, 1},
                       Case{BuyType::Chui, "uHairdryer", "tap_ItemDTwo", 2, 3}, Case{BuyType::Gold, "uGold", "tap_levelGold", 50, 150},
                       Case{BuyType::Gold, "uGold", "tap_levelGold", -30, 100}}) {
    SCOPED_TRACE(c.group + std::to_string(c.stored));
    Store().SetInt(c.key, c.stored);
    Open(c.type);
    if (c.type == BuyType::Gold) {
      EXPECT_EQ(TextIn(View(), "TXTgold"), "+100");
    }
    // The test's provider answers inside the request itself, so the grant, the callback and the
    // closing can be checked at once, without running a frame.
    ASSERT_TRUE(Press(View(), std::string(c.group) + "/btnAdsBuy"));
    EXPECT_EQ(Store().GetInt(c.key), c.after);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_FALSE(Shown(View()));
    callbacks_ = 0;
  }
  // From here the same provider calls the failure callback instead of the success one.
  ads.grantRewards = false;
  Open(BuyType::ChuiZi);
  ASSERT_TRUE(Press(View(), "uHammer/btnAdsBuy"));
  EXPECT_TRUE(Shown(View())) << "a failed advertisement leaves the shop open";
  // The 1 is what the hammer round above left, where -4 was counted as none and one was added. A
  // failed advertisement must not change it.
  EXPECT_EQ(Store().GetInt("tap_ItemDOne"), 1);
  EXPECT_EQ(Mgr().txtErrorlog->text, "广告加载中...");
  EXPECT_EQ(callbacks_, 0);
}

// With 5 lives there is nothing to sell, so either control closes the shop without asking for an
// advertisement, taking gold or running the callback. The totals after the loop cover both rounds.
TEST_F(Shop, AtFullLivesTheLifeOfferShowsZeroAndEveryControlJustCloses) {
  FakeAds& ads = BootHome(5, 5000);
  for (const char* control : {"uHP/btnGoldBuy", "uHP/btnAdsBuy"}) {
    SCOPED_TRACE(control);
    Open(BuyType::HP);
    EXPECT_EQ(TextIn(View(), "uTihp"), "00:00");
    EXPECT_EQ(TextIn(View(), "uiCount"), "5");
    EXPECT_EQ(Panel().buyhpnum, 0);
    ASSERT_TRUE(Press(View(), control));
    EXPECT_FALSE(Shown(View()));
  }
  EXPECT_EQ(ads.rewardRequests, 0);
  EXPECT_EQ(Gold(), 5000);
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(Shop, ALifeAtFourGivesFiveAndTheRunningCountdownEndsIdle) {
  BootHome(5, 450);
  // Taking a life from 5 leaves 4 and starts the countdown. After 100 seconds it shows 28:20,
  // which is 1700 seconds, so a whole life takes 1800.
  Config().ChargeLife();
  host_.RunSeconds(100);
  ASSERT_EQ(Lives(), 4);
  Open(BuyType::HP);
  EXPECT_EQ(TextIn(View(), "uiCount"), "4");
  EXPECT_EQ(TextIn(View(), "uHP/btnGoldBuy"), "450");
  // Less than a full second, so the labels get frames to refresh while the time shown is still
  // 28:20.
  host_.RunSeconds(0.3);
  EXPECT_EQ(TextIn(View(), "uTihp"), "28:20");
  EXPECT_EQ(TextIn(View(), "TopBar/uiHPTime"), "28:20");
  ASSERT_TRUE(Press(View(), "uHP/btnGoldBuy"));
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_GT(Config().huifuHpTime, 0) << "the purchase does not stop the countdown";
  // The 1700 seconds left and one more bring the countdown to its end while the bought life
  // already makes 5.
  host_.RunSeconds(1700 + 1);
  EXPECT_EQ(Lives(), 5) << "the countdown's life does not go past 5";
  EXPECT_EQ(Store().GetString("tap_storedTimeKey"), "") << "and the countdown is idle";
}

TEST_F(Shop, ShortOfGoldForALifeSaysSoOnlyWithoutTheVariant) {
  // The round without the variant comes first and raises the error box. The variant round expects
  // none, so it would fail if that box were still up, hence the wait at the start of each round.
  // 449 gold is one short of the price of 450.
  for (const bool android : {false, true}) {
    SCOPED_TRACE(android);
    if (!objects_.mgr)
      BootHome(3, 449, android);
    else
      Ads::instance->bAndroid = android;
    host_.RunSeconds(1.1);  // the error box of the round before has gone
    Open(BuyType::HP);
    ASSERT_TRUE(Press(View(), "uHP/btnGoldBuy"));
    EXPECT_TRUE(Shown(View()));
    EXPECT_EQ(Lives(), 3);
    EXPECT_EQ(Mgr().IsErrorShowing(), !android);
    if (!android) {
      EXPECT_EQ(Mgr().txtErrorlog->text, "金币不足");
    }
  }
}

TEST_F(Shop, WithoutAModeItShowsNothingAndSaysSo) {
  BootHome(5, 0);
  // Drops the lines logged during the boot, so a match below can only come from this opening.
  Log::TakeLines();
  // Showing the view directly skips `Open`, which is what sets a mode.
  GameBuySystem::Instance().ShowView();
  for (const char* group : {"uTime", "uHammer", "uHairdryer", "uGold", "uHP"}) EXPECT_FALSE(ShownIn(View(), group)) << group;
  bool said = false;
  for (const LogLine& line : Log::TakeLines()) said = said || line.text == " buytype is None ";
  EXPECT_TRUE(said);
  for (const char* control : {"btnAddGameGold", "btnClose"}) EXPECT_TRUE(ShownIn(View(), control)) << control;
  ASSERT_TRUE(Press(View(), "btnClose"));
  EXPECT_FALSE(Shown(View()));
}

// Opened over a level, the shop's bar covers the level's own clock and gold row, so the screen
// shows one gold figure; on home it stays a slim bar over home's title.
TEST_F(Shop, OverALevelTheBarCoversTheLevelsGoldRowAndOnHomeItStaysSlim) {
  BootHome(5, 200);
  // The level record can be served after the boot, as long as it is there before the start button
  // opens level 12, the level `BootHome` seeds.
  ServeLevels({12});
  Open(BuyType::Gold);
  EXPECT_FALSE(ShownIn(View(), "LevelCover"));
  ASSERT_TRUE(Press(View(), "btnClose"));

  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnbuygold"));
  ASSERT_TRUE(Shown(View()));
  // Takes the first element on the node or below it, since a named node may be a plain parent, and
  // gives nothing when the node or the element is absent.
  auto rect = [&](const Ref<Node>& view, std::string_view name) {
    Node* node = In(view, name);
    const UiElement* element = node ? node->GetComponentInChildren<UiElement>() : nullptr;
    return element ? GetScene().Ui().RectOf(*element) : std::nullopt;
  };
  const auto bar = rect(View(), "TopBar/Back");
  const auto cover = rect(View(), "LevelCover");
  ASSERT_TRUE(bar && cover);
  ASSERT_TRUE(ShownIn(View(), "LevelCover"));
  // The bar and its cover count as one span from the higher top to the lower bottom. That only
  // holds if they touch, which the next check makes sure of: a bar from 0 to 100 with a cover from
  // 120 to 200 would otherwise pass as covering 110.
  const float top = std::min(bar->y, cover->y);
  const float bottom = std::max(bar->y + bar->h, cover->y + cover->h);
  EXPECT_LE(cover->y, bar->y + bar->h) << "a gap between the bar and its cover";
  for (const char* name : {"uiGold", "uiTime", "btnbuygold"}) {
    const auto under = rect(Mgr().uiLevelPanel, name);
    ASSERT_TRUE(under) << name;
    EXPECT_GE(under->y, top) << name;
    EXPECT_LE(under->y + under->h, bottom) << name << " shows below the shop's bar";
  }
}

// Each offer fits its card, whichever was shown before it.
TEST_F(Shop, EachOfferFitsItsBox) {
  BootHome(3, 200);
  for (bool android : {false, true}) {
    Ads::instance->bAndroid = android;
    // The order matters: `Gold` comes twice, after two different boosters, and each offer follows
    // another kind, so a box size kept from the offer before would show up.
    for (BuyType type : {BuyType::Time, BuyType::Gold, BuyType::ChuiZi, BuyType::HP, BuyType::Chui, BuyType::Gold}) {
      Open(type);
      ExpectBoxFits(View(), "offer " + std::to_string(static_cast<int>(type)) + (android ? " for gold" : ""));
      ASSERT_TRUE(Press(View(), "btnClose"));
    }
  }
}

TEST_F(Shop, TheDailyAdvertisementGoldIsThreeTimesThreeHundred) {
  FakeAds& ads = BootHome(5, 0);
  Open(BuyType::Gold);
  EXPECT_EQ(TextIn(View(), "uAdsGoldLeft"), "今日剩余 3/3");
  // Unlike the other purchases this one leaves the shop open, so the three presses follow each
  // other without reopening: 300, 600, then 900 gold.
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(Press(View(), "btnAdsGold"));
  EXPECT_EQ(Gold(), 900);
  EXPECT_EQ(Store().GetInt("tap_ADGoldNum"), 3);
  EXPECT_EQ(Store().GetString("tap_ADGoldDay"), host_.GetScene().Services().GetClock().LocalDate());
  EXPECT_EQ(TextIn(View(), "TopBar/uiGold"), "900");
  EXPECT_EQ(TextIn(Mgr().uiInitPanel, "uiGold"), "900") << "the home screen beneath follows";
  EXPECT_EQ(TextIn(View(), "uAdsGoldLeft"), "今日剩余 0/3");
  EXPECT_TRUE(Shown(View())) << "the gold page stays for more";
  const int asked = ads.rewardRequests;
  // Switching the spent control back on by hand makes the press reach its handler, so the daily
  // limit is tested there and not only through the disabled button. The press must also disable it
  // again.
  In(View(), "btnAdsGold")->GetComponent<Button>()->interactable = true;  // even if pressed again
  ASSERT_TRUE(Press(View(), "btnAdsGold"));
  EXPECT_EQ(ads.rewardRequests, asked);
  EXPECT_EQ(Gold(), 900);
  EXPECT_FALSE(In(View(), "btnAdsGold")->GetComponent<Button>()->interactable);
}

class UseItemOffer : public ScreensTest {
 protected:
  const Ref<Node>& View() { return Mgr().uiUseItemPanel; }
  /// Level `level` lost `count` times before, with the given hammers and hairdryers owned.
  void Retry(int level, int count, bool android = false, int owned = 0) {
    // The lost level and its count must be stored, and the variant set, before the start button is
    // pressed, because opening the level screen is what decides whether the offer appears.
    SeedPlayer(level);
    for (const char* lock : {"tap_ItemDOneLock", "tap_ItemDTwoLock"}) Store().SetInt(lock, 1);
    Store().SetInt("tap_ItemDOne", owned);
    Store().SetInt("tap_ItemDTwo", owned);
    Store().SetInt("tap_faillevel", level);
    Store().SetInt("tap_faillevelCount", count);
    ServeLevels({level});
    Boot();
    InstallAds().SetAndroid(android);
    ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  }
  /// Shows the offer again until it offers the hammer (or the hairdryer); it draws at random.
  bool ShowOffer(bool hammer) {
    // If both boosters are equally likely, 64 draws miss the wanted one with a chance of 1 in 2 to
    // the 64th. The limit turns an offer that never comes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 64; ++i) {
      GameUseItemSystem::Instance().ShowView();
      if ((Offered() == "uChuizi") == hammer) return true;
    }
    return false;
  }
  /// The offer's shown group: "uChuizi" or "uXiChengQi".
  std::string Offered() { return ShownIn(View(), "uChuizi") ? "uChuizi" : ShownIn(View(), "uXiChengQi") ? "uXiChengQi" : ""; }
};

struct OfferCase {
  int level;
  int count;
  bool android;
  bool offered;
};
// GoogleTest finds this by its name and the argument's namespace and uses it to print a case in
// messages. Without it the case would appear as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* out) { *out << "level " << c.level << ", lost " << c.count << (c.android ? ", gold variant" : ""); }

class UseItemOfferWhen : public UseItemOffer, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(UseItemOfferWhen, RetryingALostLevel) {
  const OfferCase c = GetParam();
  Retry(c.level, c.count, c.android);
  EXPECT_EQ(Shown(View()), c.offered);
  // An offer raises the stored count from 1 to 2. That is why it comes only once: the second
  // `ShowView` below finds a 2, the same state as the case of a level lost twice.
  EXPECT_EQ(Store().GetInt("tap_faillevelCount"), c.offered ? 2 : c.count) << "the offer counts itself";
  if (!c.offered) return;
  // It holds the clock like the other dialogs over the board, and comes once.
  ASSERT_TRUE(Press(View(), "btnClose"));
  GameLevelSystem::Instance().ShowView();
  EXPECT_FALSE(Shown(View()));
}

// Only the first new try of a level lost once, above 16, without the gold variant.
INSTANTIATE_TEST_SUITE_P(Cases, UseItemOfferWhen,
                         ::testing::Values(OfferCase{17, 1, false, true}, OfferCase{16, 1, false, false},
                                           OfferCase{17, 2, false, false}, OfferCase{17, 0, false, false},
                                           OfferCase{17, 1, true, false}),
                         [](const auto& info) {
                           const OfferCase& c = info.param;
                           // Test names must be unique and hold only letters, digits and
                           // underscores. Without the suffix both cases of level 17 lost once
                           // would be called Level17Lost1.
                           return "Level" + std::to_string(c.level) + "Lost" + std::to_string(c.count) +
                                  (c.android ? "GoldVariant" : "");
                         });

TEST_F(UseItemOffer, OffersOneBoosterAtRandomWithUseOrAdvertisementByWhatIsOwned) {
  Retry(20, 1, false, 0);
  ASSERT_TRUE(Shown(View()));
  std::set<std::string> seen;
  // Thirty draws make it practically certain that both boosters turn up, which the size of `seen`
  // checks afterwards.
  for (int i = 0; i < 30; ++i) {
    GameUseItemSystem::Instance().ShowView();
    const std::string group = Offered();
    ASSERT_FALSE(group.empty());
    // `Offered` looks for the hammer first and would hide a hairdryer shown beside it, so both at
    // once is ruled out separately.
    EXPECT_FALSE(ShownIn(View(), "uChuizi") && ShownIn(View(), "uXiChengQi"));
    seen.insert(group);
    const std::string prefix = group == "uChuizi" ? "btnUseChuiZi" : "btnUseChuiFengJi";
    EXPECT_TRUE(ShownIn(View(), group + "/" + prefix + "Ads")) << "none owned: the advertisement";
    EXPECT_FALSE(ShownIn(View(), group + "/" + prefix));
  }
  EXPECT_EQ(seen.size(), 2u) << "both boosters come up";
  // The next draw may bring either booster, so both counts are set.
  Store().SetInt("tap_ItemDOne", 1);
  Store().SetInt("tap_ItemDTwo", 1);
  GameUseItemSystem::Instance().ShowView();
  const std::string group = Offered();
  const std::string prefix = group == "uChuizi" ? "btnUseChuiZi" : "btnUseChuiFengJi";
  EXPECT_TRUE(ShownIn(View(), group + "/" + prefix));
  EXPECT_FALSE(ShownIn(View(), group + "/" + prefix + "Ads"));
}

TEST_F(UseItemOffer, UsingOrWatchingArmsTheBoosterAndCloses) {
  Retry(20, 1);
  struct Case {
    bool hammer;
    int owned;
    const char* control;
  };
  // The first two cases own one and press the use control, the last two own none and press the
  // advertisement control. Both ways end with a count of 1: nothing spent in the first, 0 plus 1
  // in the second.
  for (const Case c : {Case{true, 1, "uChuizi/btnUseChuiZi"}, Case{false, 1, "uXiChengQi/btnUseChuiFengJi"},
                       Case{true, 0, "uChuizi/btnUseChuiZiAds"}, Case{false, 0, "uXiChengQi/btnUseChuiFengJiAds"}}) {
    SCOPED_TRACE(c.control);
    const char* key = c.hammer ? "tap_ItemDOne" : "tap_ItemDTwo";
    Store().SetInt(key, c.owned);
    // The round before left a booster armed, which could otherwise pass for the result of this
    // one.
    GameLevelSystem::Instance().useItem = UseItemType::None;
    ASSERT_TRUE(ShowOffer(c.hammer));
    ASSERT_TRUE(Press(View(), c.control));
    EXPECT_FALSE(Shown(View()));
    EXPECT_EQ(GameLevelSystem::Instance().useItem, c.hammer ? UseItemType::Hammer : UseItemType::Hairdrye);
    EXPECT_EQ(Store().GetInt(key), 1) << "arming spends nothing; the advertisement gives one";
  }
}

TEST_F(UseItemOffer, AFailedAdvertisementKeepsTheOfferOpen) {
  Retry(20, 1);
  // `Retry` installs the test's provider without returning it, so it is fetched from the facade,
  // which holds it as the base type.
  dynamic_cast<FakeAds*>(Ads::instance->adsBase.get())->grantRewards = false;
  ASSERT_TRUE(ShowOffer(true));
  ASSERT_TRUE(Press(View(), "uChuizi/btnUseChuiZiAds"));
  EXPECT_TRUE(Shown(View()));
  // `Retry` seeds no boosters by default, so the advertisement control is the one shown, and the
  // count must still be 0 after the failure.
  EXPECT_EQ(Store().GetInt("tap_ItemDOne"), 0);
  EXPECT_EQ(GameLevelSystem::Instance().useItem, UseItemType::None);
  EXPECT_EQ(Mgr().txtErrorlog->text, "广告加载中...");
}

}  // namespace
}  // namespace sg::testing
