// The advertising facade and its two in-game providers: requests reach the provider, every
// rewarded request ends in exactly one callback (or none when a later one replaced it), and
// the simulated card's outcome follows how the player ends it.

#include <gtest/gtest.h>

#include <string>

#include "data/GameEnums.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"
#include "services/Ads.h"
#include "services/AdsProviders.h"
#include "services/AdsSim.h"
#include "services/InstantAds.h"

namespace sg::testing {
namespace {

/// How often each callback of one request ran.
struct Heard {
  int succ = 0;
  int fai = 0;
  // The callback captures this object by pointer, so a Heard must stay in scope until its request
  // can no longer answer.
  Ads::Callback Succ() {
    return [this] { ++succ; };
  }
  Ads::Callback Fai() {
    return [this] { ++fai; };
  }
};

/// A provider that counts its set-ups, as the store provider must not repeat its one-time work.
class CountingProvider final : public AdsBase {
 public:
  int inits = 0;
  // Counts calls and guards nothing, so two InitAds calls on the facade read as 2 here.
  void InitSDK() override { ++inits; }
  void LoadAds() override {}
  void ShowOpenAds() override {}
  void ShowBanner() override {}
  void CloseBanner() override {}
  void ShowInterAds(Callback /*action*/) override {}
  // Answers at once with a failure, and skips an empty callback.
  void ShowRewardAds(Callback /*succ*/, Callback fai) override {
    if (fai) fai();
  }
};

class AdsFacade : public ::testing::Test {
 protected:
  // Echo is switched off and the lines logged so far are taken and dropped, so a test starts
  // without output left by an earlier one.
  AdsFacade() {
    Log::SetEcho(false);
    Log::TakeLines();
  }
  // The default provider is static and outlives the scene. Without this reset the counting
  // provider set by one test would reach the next, and the test that expects no provider would
  // find one.
  ~AdsFacade() override { Ads::SetDefaultProvider({}); }

  Scene& GetScene() { return host_.GetScene(); }
  HeadlessHost host_;
};

TEST_F(AdsFacade, WithoutAProviderRewardsFailOnceInterstitialsGoOnAndTheRestDoesNothing) {
  Ads& ads = *Ads::Ensure(GetScene());
  Heard reward;
  ads.ShowRewardAds(reward.Succ(), reward.Fai());
  EXPECT_EQ(reward.succ, 0);
  EXPECT_EQ(reward.fai, 1);
  Heard inter;
  // Here the callback means "go on with the game", so it has to run even though nothing was shown.
  ads.ShowInterAds(inter.Succ());
  EXPECT_EQ(inter.succ, 1);
  // Empty callbacks and the requests that answer nothing are harmless.
  ads.ShowRewardAds({}, {});
  ads.ShowInterAds({});
  ads.ShowBanner();
  ads.CloseBanner();
  ads.ShareFriends();
  ads.OnLogin();
  ads.OnLoadAds();
  ads.ShowGameRank();
  ads.SetGameRank(3);
  ads.InitAds();  // no default provider chosen: it stays without one
  EXPECT_FALSE(ads.adsBase);
  host_.Frames(2);
  EXPECT_EQ(reward.fai, 1) << "nothing comes later either";
}

TEST_F(AdsFacade, TheTestProviderGrantsAtOnceAndNeverAnswersAnInterstitial) {
  // PlaceAds has already filled adsBase, as the cast below confirms, so InitAds has a provider to
  // initialise and needs no default.
  Ads& ads = *PlaceAds(GetScene(), "test", false);
  ASSERT_NE(dynamic_cast<InstantAds*>(ads.adsBase.get()), nullptr);
  ads.InitAds();
  EXPECT_TRUE(ads.adsBase->isInit);
  Heard reward;
  ads.ShowRewardAds(reward.Succ(), reward.Fai());
  EXPECT_EQ(reward.succ, 1);
  EXPECT_EQ(reward.fai, 0);
  Heard inter;
  ads.ShowInterAds(inter.Succ());
  // Two frames pass before the check, so an answer put off to a later frame would be counted too.
  host_.Frames(2);
  EXPECT_EQ(inter.succ, 0);
}

TEST_F(AdsFacade, InitAdsAddsTheDefaultProviderOnceAndAsksItToInitialiseEachTime) {
  Ads::SetDefaultProvider([](Node& node) -> AdsBase* { return node.AddComponent<CountingProvider>(); });
  Ads& ads = *Ads::Ensure(GetScene());
  ads.InitAds();
  ads.InitAds();
  auto* provider = dynamic_cast<CountingProvider*>(ads.adsBase.get());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->inits, 2) << "the provider guards its own one-time work";
  // A second component added by the second InitAds could go unnoticed through adsBase alone, so
  // the providers under the facade are counted as well.
  EXPECT_EQ(ads.GetNode()->GetComponentsInChildren<AdsBase>(true).size(), 1u);
}

TEST_F(AdsFacade, ThePlayerRecordMakesTheFacadeAtStartUp) {
  BootGame(GetScene());
  host_.Frame();
  Node* node = GetScene().Find("Ads", true);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Ads::instance.get(), node->GetComponent<Ads>());
  EXPECT_FALSE(Ads::instance->bAndroid) << "a facade made at run time has the switch off";
  EXPECT_EQ(GameConfig::Instance()->uiAds.get(), node);
}

TEST_F(AdsFacade, APrePlacedFacadeIsTheOneTheGameUses) {
  // Placed before BootGame, so start-up finds a facade already there. The last argument ends up in
  // bAndroid, which is how the checks tell this facade from one made at run time.
  Ads* placed = PlaceAds(GetScene(), "sim", true);
  BootGame(GetScene());
  host_.Frame();
  EXPECT_EQ(Ads::instance.get(), placed);
  EXPECT_TRUE(placed->bAndroid);
  EXPECT_NE(dynamic_cast<AdsSim*>(placed->adsBase.get()), nullptr) << "InitAds kept the preset provider";
  int facades = 0;
  // Looks at the root's direct children by name: a facade made beside the placed one would bring
  // the count to 2.
  for (const auto& child : GetScene().Root()->Children()) facades += child->name == "Ads" ? 1 : 0;
  EXPECT_EQ(facades, 1);
}

// Plays the simulated provider in a booted game, ending its card either by tapping the close
// button or through End.
class SimulatedCard : public AdsFacade {
 protected:
  // The provider is placed after BootGame but before the first frame, and sim_ is fetched once
  // that frame has run. The base class is built first, so host_ is ready to use here.
  SimulatedCard() {
    BootGame(GetScene());
    PlaceAds(GetScene(), "sim", false);
    host_.Frame();
    sim_ = SimulatedAds();
  }
  // Null while the facade has no such panel; the helpers below each handle that.
  Node* Card() { return Ads::instance->GetNode()->Find("AdsSimPanel"); }
  // A panel that exists but is inactive, itself or through a parent, counts as not shown.
  bool CardShown() {
    Node* card = Card();
    return card && card->ActiveInHierarchy();
  }
  std::string CardText(const char* name) {
    Node* node = Card() ? Card()->FindDeep(name) : nullptr;
    const Text* text = node ? node->GetComponent<Text>() : nullptr;
    // The marker keeps a missing text apart from one that is present but empty.
    return text ? text->text : "<none>";
  }
  // True only when the button was found and the tap reached it, so a test can also use it to show
  // that a closed card offers nothing to press.
  bool PressClose() {
    Node* node = Card() ? Card()->FindDeep("btnClose") : nullptr;
    const Button* button = node ? node->GetComponent<Button>() : nullptr;
    return button && host_.TapButton(*button);
  }

  AdsSim* sim_ = nullptr;
};

TEST_F(SimulatedCard, ARewardComesOnlyFromACardWatchedToTheEnd) {
  ASSERT_NE(sim_, nullptr);
  Heard early;
  Ads::instance->ShowRewardAds(early.Succ(), early.Fai());
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(sim_->SecondsLeft(), AdsSim::kRewardSeconds);
  // Only 2.1 of the card's 5 seconds have passed, so closing it now is an early end: fai becomes 1
  // and succ stays 0.
  host_.RunSeconds(2.1);
  ASSERT_TRUE(PressClose());
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(early.succ, 0);
  EXPECT_EQ(early.fai, 1);

  Heard watched;
  Ads::instance->ShowRewardAds(watched.Succ(), watched.Fai());
  // The extra 0.1 second keeps frame rounding from leaving the countdown just short of its end.
  host_.RunSeconds(AdsSim::kRewardSeconds + 0.1);
  EXPECT_TRUE(CardShown()) << "the card waits for the player to close it";
  EXPECT_EQ(watched.succ, 0) << "the reward comes when the card closes";
  ASSERT_TRUE(PressClose());
  EXPECT_EQ(watched.succ, 1);
  EXPECT_EQ(watched.fai, 0);
  EXPECT_FALSE(PressClose()) << "a closed card has no control to press twice";
  // Reads the first request again after the second has ended: 1 failure plus 1 reward makes 2, so
  // the second card did not answer the first caller again.
  EXPECT_EQ(early.fai + watched.succ, 2);
}

TEST_F(SimulatedCard, ScriptedEndingsAndAReplacedRequest) {
  struct Case {
    AdsSim::Outcome outcome;
    int succ;
    int fai;
  };
  for (const Case c : {Case{AdsSim::Outcome::Reward, 1, 0}, Case{AdsSim::Outcome::Close, 0, 1},
                       Case{AdsSim::Outcome::Error, 0, 1}}) {
    Heard heard;
    Ads::instance->ShowRewardAds(heard.Succ(), heard.Fai());
    // End reports whether a card was there to end: true for each row here, false after the loop,
    // when the last card is already gone.
    ASSERT_TRUE(sim_->End(c.outcome));
    EXPECT_EQ(heard.succ, c.succ);
    EXPECT_EQ(heard.fai, c.fai);
    EXPECT_FALSE(CardShown());
  }
  EXPECT_FALSE(sim_->End(AdsSim::Outcome::Reward)) << "no card on screen";

  Heard first;
  Heard second;
  Ads::instance->ShowRewardAds(first.Succ(), first.Fai());
  // Made while the first card is still up, so it takes over both callbacks. The single End below
  // then answers the second caller alone.
  Ads::instance->ShowRewardAds(second.Succ(), second.Fai());
  ASSERT_TRUE(sim_->End(AdsSim::Outcome::Reward));
  EXPECT_EQ(first.succ + first.fai, 0) << "the replaced caller hears nothing";
  EXPECT_EQ(second.succ, 1);

  // An interstitial goes on however it ends.
  Heard inter;
  Ads::instance->ShowInterAds(inter.Succ());
  EXPECT_EQ(sim_->Showing(), AdsSim::Kind::Inter);
  // Closed without any time passing, which for a rewarded card would be a failure; for an
  // interstitial it still runs the one callback.
  ASSERT_TRUE(PressClose());
  EXPECT_EQ(inter.succ, 1);
}

TEST_F(SimulatedCard, TheCardSaysItIsAStandInInEitherLanguage) {
  struct Case {
    LanguageEnum language;
    const char* title;
    const char* left;
  };
  for (const Case c : {Case{LanguageEnum::En, "SIMULATED AD", "5 s left"}, Case{LanguageEnum::Zw, "模拟广告", "剩余 5 秒"}}) {
    GameMgr::Instance()->SetDisplayLanguage(c.language);
    // Only the texts matter, so no callbacks are given. The language is set before the card opens
    // because the texts are read straight after, with no frame in between.
    Ads::instance->ShowRewardAds({}, {});
    EXPECT_EQ(CardText("Title"), c.title);
    EXPECT_EQ(CardText("Left"), c.left);
    // Takes the card down so that the next language starts with a new request.
    sim_->End(AdsSim::Outcome::Close);
  }
}

}  // namespace
}  // namespace sg::testing
