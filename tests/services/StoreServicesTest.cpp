// The store provider over the simulated store and ad network SDKs, on the whole game booted
// headless: consent, login, compliance, the ad SDK start and the four ad formats.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ScenarioButtons.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessHost.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLoginPanel.h"
#include "screens/GameYinSiSystem.h"
#include "screens/gameLoginSystem.h"
#include "services/Ads.h"
#include "services/BannerAds.h"
#include "services/InterAds.h"
#include "services/OpenAds.h"
#include "services/RewardedAds.h"
#include "services/StoreProvider.h"
#include "services/TapSdk.h"
#include "services/adnet/AdSdkSim.h"
#include "services/tap/StoreSdkSim.h"

namespace sg::testing {
namespace {

using adnet::AdSdkSim;
using Format = AdSdkSim::Format;
using Outcome = AdSdkSim::Outcome;
using Answer = tap::StoreSdkSim::Answer;

// This one set of values passes ServiceSettings::Parse, and tests make bad files by changing a
// single key of it. Every value must also be text that no log line contains by chance, because the
// log tests search each line for each value as a substring.
constexpr const char* kSettings = R"({
  "storeClientId": "abcdefgh0123456789", "storeClientToken": "SecretTokn0123456789abcdefghijABCDEFGHIJ",
  "adAppId": "1234567", "productName": "滑门方块", "openSlotId": "100000001", "bannerSlotId": "100000002",
  "interSlotId": "100000003", "rewardSlotId": "100000004"})";

/// Enough frames for any simulated answer chain (start, loads) to settle.
constexpr int kSettle = 12;

// Owns one headless game at a time and drives it from outside. The order is Fresh, Place, then
// BootGame: Fresh makes the host, Place puts the facade, the provider and both simulations on one
// node, and the boot starts the login by itself when consent is stored. Tests that must arm a
// failure before the boot call Place and BootGame themselves instead of Boot.
class StoreServices : public ::testing::Test {
 protected:
  // Every test starts from a host with valid settings. A test that loops over cases calls Fresh
  // again for each one.
  StoreServices() {
    Log::SetEcho(false);
    Fresh(kSettings);
  }

  /// A new game on a new host, its settings file holding `settings` (null: no file).
  void Fresh(const char* settings) {
    // The old host goes first. Assigning the new one directly would construct it while the old
    // game was still alive.
    host_.reset();
    host_ = std::make_unique<HeadlessHost>();
    // Drops what was logged up to here, so that later reads of the log and counts of its lines
    // concern this game alone.
    Log::TakeLines();
    scene().Resources().SetRoot(SLIDEGATE_TEST_DATA "/no-levels-here");
    // A null pointer skips the override, and with it the std::string construction that a null
    // pointer must never reach.
    if (settings) scene().Resources().SetTextOverride(std::string(ServiceSettings::kPath), settings);
    // A returning player, so the home screen opens rather than a level.
    prefs().SetInt("tap_firstgame", 1);
    prefs().SetInt("tap_gamelevel", 3);
  }

  // Looked up through host_ on each call, so it follows Fresh. A reference kept across Fresh would
  // dangle.
  Scene& scene() { return host_->GetScene(); }
  Prefs& prefs() { return scene().Services().GetPrefs(); }

  /// The facade with the store provider over the two simulations, placed before the boot.
  void Place(Answer answer) {
    // The node belongs to the scene, and the members are only borrowed pointers to its components.
    // The answer is set here because the boot already asks the store. Calling this again after
    // Fresh points the members at the new game.
    Node* node = scene().CreateNode("Ads");
    ads_ = node->AddComponent<Ads>();
    store_ = node->AddComponent<tap::StoreSdkSim>();
    store_->answer = answer;
    net_ = node->AddComponent<AdSdkSim>();
    tap_ = node->AddComponent<TapSdk>();
    ads_->adsBase = tap_;
  }
  // Without consent the stored flag is left untouched, so the terms panel opens and the store is
  // not started. With consent the login begins during the boot. Only one frame runs here, so the
  // caller chooses how far the answers get.
  void Boot(bool consent = true, Answer answer = Answer::Ok) {
    if (consent) prefs().SetInt("tap_UserAgreeYingSi", 1);
    Place(answer);
    // This keeps the manager for ErrorBox. Tests that call BootGame without storing the result
    // leave mgr_ null, and ErrorBox then reads as empty.
    mgr_ = BootGame(scene()).mgr;
    host_->Frame();
  }
  /// Boots a returning, agreed player and lets the login and the ad SDK start finish.
  void BootLoggedIn() {
    // The ASSERT macros need a function returning void, and on failure they leave only this
    // helper: the calling test continues after it.
    Boot();
    host_->Frames(kSettle);
    ASSERT_TRUE(ads_->bLogin);
    ASSERT_TRUE(GameInitSystem::IsShowing());
  }

  // False means either that no visible button has this name or that the tap was not accepted.
  // Tests use the false result too, to show that a control is gone.
  bool Click(std::string_view name) {
    std::string error;
    Button* button = scenario::FindVisibleButton(scene(), name, error);
    return button && host_->TapButton(*button);
  }
  bool Visible(std::string_view name) {
    std::string error;
    return scenario::FindVisibleButton(scene(), name, error) != nullptr;
  }
  bool LoginShowing() { return gameLoginSystem::IsShowing(); }
  // An empty string stands for both no manager and no error showing, so a comparison with ""
  // checks that no box is open.
  std::string ErrorBox() { return mgr_ && mgr_->IsErrorShowing() ? mgr_->txtErrorlog->text : ""; }
  // Text and level must both match exactly. The same sentence logged at another level does not
  // count, which matters where a compliance code logs one text at two levels.
  static bool Logged(const std::vector<LogLine>& lines, std::string_view text, LogLine::Level level) {
    for (const LogLine& l : lines)
      if (l.text == text && l.level == level) return true;
    return false;
  }

  /// Counts the two outcomes of one rewarded request.
  struct Outcomes {
    int succ = 0;
    int fai = 0;
  };
  // Both callbacks hold the counters by reference, so the Outcomes must live as long as an answer
  // can still arrive. Two zeros mean that neither callback has run.
  void AskReward(Outcomes& o) {
    ads_->ShowRewardAds([&o] { ++o.succ; }, [&o] { ++o.fai; });
  }

  // Owns the scene and everything in it. The raw pointers below point into that scene and are
  // stale after Fresh until Place and BootGame set them again.
  std::unique_ptr<HeadlessHost> host_;
  Ads* ads_ = nullptr;
  TapSdk* tap_ = nullptr;
  tap::StoreSdkSim* store_ = nullptr;
  AdSdkSim* net_ = nullptr;
  GameMgr* mgr_ = nullptr;
};

// --- consent and login ---

TEST_F(StoreServices, FirstStartAsksConsentThenLogsInWithoutAnotherPress) {
  Boot(false);
  host_->Frames(kSettle);
  EXPECT_TRUE(GameYinSiSystem::IsShowing());
  EXPECT_TRUE(LoginShowing());  // open under the terms
  EXPECT_FALSE(GameInitSystem::IsShowing());
  EXPECT_EQ(store_->initCount, 0);  // nothing starts before consent
  EXPECT_FALSE(ads_->bInit);

  // The store's initCount goes from 0 to 1 through this one press, and the login follows with no
  // press on btnLogin.
  ASSERT_TRUE(Click("btnAgree"));
  EXPECT_EQ(prefs().GetInt("tap_UserAgreeYingSi"), 1);
  EXPECT_EQ(store_->initCount, 1);
  EXPECT_FALSE(GameYinSiSystem::IsShowing());
  EXPECT_FALSE(Visible("btnLogin"));  // the login is already running
  host_->Frames(kSettle);
  EXPECT_TRUE(ads_->bLogin);
  EXPECT_TRUE(GameInitSystem::IsShowing());
  EXPECT_FALSE(LoginShowing());
  EXPECT_EQ(store_->loginCount, 1);
  // Comparing the whole vector also refuses any additional scope, not just a missing one.
  EXPECT_EQ(store_->lastScopes, std::vector<std::string>{"public_profile"});
  EXPECT_EQ(net_->startCount, 1);
  EXPECT_NE(tap_->rewardedAds, nullptr);
}

TEST_F(StoreServices, InitialisesTheStoreOnceWithTheSettingsAndRegionAndLanguage) {
  BootLoggedIn();
  // The boot has already initialised the store, so both calls are repeats and the count has to
  // stay at 1.
  ads_->InitAds();
  ads_->InitAds();
  EXPECT_EQ(store_->initCount, 1);
  EXPECT_EQ(store_->options.clientId, "abcdefgh0123456789");
  EXPECT_EQ(store_->options.region, tap::Region::MainlandChina);
  EXPECT_EQ(store_->options.preferredLanguage, tap::StoreLanguage::SimplifiedChinese);
  EXPECT_TRUE(store_->options.modules.empty());
  // The ad SDK start: settings, privacy and the fixed values.
  EXPECT_EQ(net_->config.appId, "1234567");
  EXPECT_EQ(net_->config.appName, "滑门方块");
  EXPECT_FALSE(net_->config.useMediation);
  EXPECT_FALSE(net_->config.privacy.canUseLocation);
  EXPECT_DOUBLE_EQ(net_->config.privacy.latitude, 39.4);
  EXPECT_DOUBLE_EQ(net_->config.privacy.longitude, 115.7);
}

TEST_F(StoreServices, AnExistingAccountLogsInWithoutTheStoreDialogAndStartsAdsOnce) {
  // With an account already known, the login finishes without asking the store to log in:
  // loginCount stays 0 while bLogin becomes true.
  Boot(true, Answer::Existing);
  EXPECT_FALSE(Visible("btnLogin"));
  host_->Frames(kSettle);
  EXPECT_TRUE(ads_->bLogin);
  EXPECT_EQ(store_->loginCount, 0);
  EXPECT_TRUE(GameInitSystem::IsShowing());
  EXPECT_EQ(net_->startCount, 1);
}

TEST_F(StoreServices, AFailedCurrentAccountQuestionAtTheLoginGoesOnToTheStoreLogin) {
  prefs().SetInt("tap_UserAgreeYingSi", 1);
  // Place is called directly because accountErrors has to be set after the simulation exists and
  // before the boot asks for the current account.
  Place(Answer::Existing);
  store_->accountErrors = 1;
  mgr_ = BootGame(scene()).mgr;
  host_->Frames(kSettle);
  EXPECT_EQ(store_->loginCount, 1) << "no account known, so the store is asked to log in";
  EXPECT_TRUE(ads_->bLogin);
  EXPECT_TRUE(GameInitSystem::IsShowing());
  EXPECT_EQ(net_->startCount, 1);
}

TEST_F(StoreServices, ACancelledOrFailedLoginBringsTheButtonBackAndAPressRepeatsIt) {
  for (Answer answer : {Answer::Cancel, Answer::Fail}) {
    SCOPED_TRACE(answer == Answer::Cancel ? "cancel" : "fail");
    Fresh(kSettings);  // each answer on a game of its own
    Boot(true, answer);
    host_->Frames(3);
    EXPECT_FALSE(ads_->bLogin);
    EXPECT_TRUE(LoginShowing());
    EXPECT_FALSE(GameInitSystem::IsShowing());
    EXPECT_EQ(ErrorBox(), "登录失败,请重试");
    ASSERT_TRUE(Visible("btnLogin"));
    // Compares two booleans, so the line is required after a failure and forbidden after a cancel.
    // The error box above is the same for both.
    EXPECT_EQ(Logged(Log::Lines(), "登录失败，出现异常：simulated store failure", LogLine::Level::Info),
              answer == Answer::Fail);
    EXPECT_EQ(net_->startCount, 0);

    // Changed before the press, so that the repeated login succeeds. The count of 2 below is the
    // boot's unsuccessful login plus this one.
    store_->answer = Answer::Ok;
    ASSERT_TRUE(Click("btnLogin"));
    host_->Frames(kSettle);
    EXPECT_EQ(store_->loginCount, 2);
    EXPECT_TRUE(ads_->bLogin);
    EXPECT_TRUE(GameInitSystem::IsShowing());
  }
}

TEST_F(StoreServices, TheFirstPressHidesTheButtonSoASecondLoginIsNotStarted) {
  // The Dialog answer leaves the login open until a control of the store's dialog is pressed,
  // which gives the test time to look at the waiting state.
  Boot(true, Answer::Dialog);
  host_->Frames(2);
  EXPECT_EQ(store_->loginCount, 1);  // the boot's own login, waiting in the store's dialog
  EXPECT_FALSE(Visible("btnLogin"));
  ASSERT_TRUE(Click("btnStoreCancel"));
  host_->Frames(2);
  ASSERT_TRUE(Click("btnLogin"));
  // The second press follows with no frames requested in between, so the first press itself must
  // have hidden the button. Otherwise two logins could run side by side and the count below would
  // be 3.
  EXPECT_FALSE(Click("btnLogin"));
  host_->Frames(2);
  EXPECT_EQ(store_->loginCount, 2);
  ASSERT_TRUE(Click("btnStoreLogin"));
  host_->Frames(kSettle);
  EXPECT_TRUE(ads_->bLogin);
  EXPECT_TRUE(GameInitSystem::IsShowing());
}

TEST_F(StoreServices, TheBackKeyCancelsTheStoresLoginDialog) {
  Boot(true, Answer::Dialog);
  host_->Frames(2);
  ASSERT_TRUE(store_->DialogOpen());
  scene().Input().PressBack();
  host_->Frames(3);
  EXPECT_FALSE(store_->DialogOpen()) << "as its cancel control does";
  EXPECT_FALSE(ads_->bLogin);
  EXPECT_TRUE(Visible("btnLogin")) << "the login screen offers the button again";
}

TEST_F(StoreServices, ShareShowsTheStandInShareCardWhichSendOrBackCloses) {
  BootLoggedIn();
  host_->RunSeconds(AdSdkSim::kOpenSeconds + 1);  // the opening advertisement ends by itself
  ASSERT_TRUE(Click("btnShare"));
  EXPECT_TRUE(store_->ShareShowing());
  ASSERT_TRUE(Click("btnShareSend"));
  EXPECT_FALSE(store_->ShareShowing());
  ASSERT_TRUE(Click("btnShare"));
  // The card is open over the home screen, so this one key press could also reach the game. The
  // check on QuitPanel makes sure that the card alone used it.
  scene().Input().PressBack();
  host_->Frame();
  EXPECT_FALSE(store_->ShareShowing());
  EXPECT_FALSE(scene().Root()->FindDeep("QuitPanel")->ActiveSelf()) << "back closed only the card";
}

TEST_F(StoreServices, DisagreeingQuitsAndLeavesConsentUnstored) {
  Boot(false);
  ASSERT_TRUE(Click("btnNoAgree"));
  // Quitting is only a request recorded by the app service, so the process goes on and the stored
  // flag can still be read.
  EXPECT_TRUE(scene().Services().App().QuitRequested());
  EXPECT_EQ(prefs().GetInt("tap_UserAgreeYingSi"), 0);
  EXPECT_EQ(store_->initCount, 0);
}

// --- compliance ---

TEST_F(StoreServices, ComplianceCodesDoWhatEachSays) {
  // All codes are delivered to the same logged-in game, one after another. The counts of 1 at the
  // end of the loop therefore also show that no earlier code started a login or the ads.
  BootLoggedIn();
  struct Case {
    int code;
    // Every pair is required. Codes 1030 and 1050 list the same text twice because it has to
    // appear once as information and once as an error.
    std::vector<std::pair<const char*, LogLine::Level>> lines;
  };
  const Case cases[] = {
      {500, {{"防沉迷成功", LogLine::Level::Error}}},
      {1000, {{"用户登出", LogLine::Level::Info}}},
      {1001, {{"切换账号", LogLine::Level::Info}}},
      {1030, {{"用户当前无法进行游戏", LogLine::Level::Info}, {"用户当前无法进行游戏", LogLine::Level::Error}}},
      {1050, {{"当前用户玩游戏时长受限", LogLine::Level::Info}, {"当前用户玩游戏时长受限", LogLine::Level::Error}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Emptied before each code, so a line left by the previous one cannot satisfy this one.
    Log::TakeLines();
    store_->DeliverCompliance(c.code);
    host_->Frames(kSettle);
    const std::vector<LogLine> lines = Log::TakeLines();
    for (const auto& [text, level] : c.lines) EXPECT_TRUE(Logged(lines, text, level)) << text;
    // Each code also logs a description at error level, for example "compliance code 500:
    // compliance passed". The last branch of the chain takes any code not named before it, which
    // is 1050 here, so a new case needs its own branch.
    EXPECT_TRUE(Logged(lines, "compliance code " + std::to_string(c.code) + ": " +
                                  (c.code == 500 ? "compliance passed" : c.code == 1000 ? "logged out"
                                   : c.code == 1001 ? "switch account" : c.code == 1030 ? "no play time now"
                                                                                          : "play time limited"),
                       LogLine::Level::Error));
    // Nothing changes: still logged in, home on screen, no login screen, no second ad start.
    EXPECT_TRUE(ads_->bLogin);
    EXPECT_TRUE(GameInitSystem::IsShowing());
    EXPECT_FALSE(LoginShowing());
    EXPECT_EQ(net_->startCount, 1);
    EXPECT_EQ(store_->loginCount, 1);
  }
}

TEST_F(StoreServices, ComplianceWindowClosedRestartsTheCheckForTheCurrentAccount) {
  BootLoggedIn();
  Log::TakeLines();
  // Code 9002 leads to the question for the current account. An account exists here, so the check
  // starts again instead of the login. complianceStarts reads 1 afterwards, which shows that the
  // ordinary login did not add to it.
  store_->DeliverCompliance(9002);
  host_->Frames(kSettle);
  EXPECT_TRUE(Logged(Log::Lines(), "实名过程中点击了关闭实名窗", LogLine::Level::Error));
  EXPECT_EQ(store_->complianceStarts, 1);
  EXPECT_TRUE(Logged(Log::Lines(), "防沉迷成功", LogLine::Level::Error));  // the restarted check passed
  EXPECT_EQ(net_->startCount, 1);
}

TEST_F(StoreServices, ComplianceWindowClosedWithoutAnAccountRunsTheLogin) {
  Boot(true, Answer::Cancel);
  host_->Frames(3);
  ASSERT_FALSE(ads_->bLogin);
  // The cancelled login left no account, so the close code leads to a new login. It must be able
  // to succeed, hence the change before the delivery. loginCount becomes 2 and complianceStarts
  // stays 0.
  store_->answer = Answer::Ok;
  store_->DeliverCompliance(9002);
  host_->Frames(kSettle);
  EXPECT_EQ(store_->complianceStarts, 0);
  EXPECT_EQ(store_->loginCount, 2);
  EXPECT_TRUE(ads_->bLogin);
  EXPECT_TRUE(GameInitSystem::IsShowing());
}

TEST_F(StoreServices, ComplianceWindowClosedWhenTheAccountQuestionFailsDoesNothingMore) {
  // Logged in or not, a failed question ends the restart: no check, no login, no screen change.
  for (Answer answer : {Answer::Ok, Answer::Cancel}) {
    SCOPED_TRACE(answer == Answer::Ok ? "logged in" : "not logged in");
    Fresh(kSettings);
    Boot(true, answer);
    host_->Frames(kSettle);
    // The state before the code is recorded and compared afterwards, so the same expectations
    // serve the home screen and the login screen. This differs from the question asked during the
    // login, where a failure goes on to the store's login.
    const bool loggedIn = ads_->bLogin;
    ASSERT_EQ(loggedIn, answer == Answer::Ok);
    const bool home = GameInitSystem::IsShowing();
    const bool login = LoginShowing();
    const std::string box = ErrorBox();
    store_->answer = Answer::Ok;  // a login now would succeed, so one started would show
    // The simulation uses this up by failing one question. Reading 0 later proves that the
    // question was asked, which the unchanged screens alone could not show.
    store_->accountErrors = 1;
    Log::TakeLines();
    store_->DeliverCompliance(9002);
    host_->Frames(kSettle);
    EXPECT_TRUE(Logged(Log::Lines(), "实名过程中点击了关闭实名窗", LogLine::Level::Error));
    EXPECT_EQ(store_->accountErrors, 0) << "the question was asked";
    EXPECT_EQ(store_->complianceStarts, 0);
    EXPECT_EQ(store_->loginCount, 1);
    EXPECT_EQ(ads_->bLogin, loggedIn);
    EXPECT_EQ(GameInitSystem::IsShowing(), home);
    EXPECT_EQ(LoginShowing(), login);
    EXPECT_EQ(ErrorBox(), box);
  }
}

TEST_F(StoreServices, ComplianceSuccessBeforeTheLoginAnswerLogsInAndStartsAdsOnce) {
  Boot(true, Answer::Dialog);
  // The login dialog is still open when the success arrives. The success alone completes the login
  // and starts the ads, so the login answer that comes later must not start them a second time.
  store_->DeliverCompliance(500);
  host_->Frames(kSettle);
  EXPECT_TRUE(ads_->bLogin);
  EXPECT_TRUE(GameInitSystem::IsShowing());
  ASSERT_TRUE(Click("btnStoreLogin"));  // the login answers later, into a finished login
  host_->Frames(kSettle);
  EXPECT_TRUE(GameInitSystem::IsShowing());
  EXPECT_FALSE(LoginShowing());
  EXPECT_EQ(net_->startCount, 1);
}

// --- the ad SDK start and requests before it ---

TEST_F(StoreServices, RequestsBeforeTheAdStartFailOrCompleteAtOnceAndStartIt) {
  Boot(true, Answer::Dialog);  // never logged in, so the ad SDK has not started
  Outcomes o;
  AskReward(o);
  EXPECT_EQ(o.fai, 1);
  EXPECT_EQ(o.succ, 0);
  EXPECT_EQ(net_->startCount, 1);
  // Already true while the start is still running, so isInit alone does not mean that an ad can be
  // shown. The adapters appear only once the start has been answered.
  EXPECT_TRUE(tap_->isInit);

  // During the start: no interstitial adapter yet; the callback runs at once, nothing fails.
  int done = 0;
  // An interstitial has no failure callback: the caller just continues when it is over. With
  // nothing to show it has to run at once, or the game would wait for good.
  ads_->ShowInterAds([&done] { ++done; });
  EXPECT_EQ(done, 1);
  AskReward(o);
  EXPECT_EQ(o.fai, 2);
  EXPECT_EQ(net_->startCount, 1);
  // Lets the start finish and the ads load. The two refused requests must not be answered again or
  // shown late, so the counters stay as they were.
  host_->Frames(kSettle);
  EXPECT_EQ(o.succ, 0);
  EXPECT_EQ(o.fai, 2);
}

TEST_F(StoreServices, AFailedAdStartIsRetriedAtOnceUntilItSucceeds) {
  prefs().SetInt("tap_UserAgreeYingSi", 1);
  Place(Answer::Ok);
  // Set between Place and the boot, since the login started by the boot leads to the first start.
  // Two failures and one success give the startCount of 3, and the frames are doubled to leave
  // room for the retries.
  net_->failStarts = 2;
  BootGame(scene());
  host_->Frames(kSettle * 2);
  EXPECT_EQ(net_->startCount, 3);
  EXPECT_TRUE(tap_->isInit);
  ASSERT_NE(tap_->rewardedAds, nullptr);
  EXPECT_TRUE(tap_->rewardedAds->isLoad());
}

TEST_F(StoreServices, TheStartCreatesEveryAdapterAndLoadsWithTheirRequests) {
  BootLoggedIn();
  // One load per format comes from the start itself. Later tests count from this, for example 2
  // interstitial loads after one close.
  EXPECT_EQ(net_->loads[Format::Open], 1);
  EXPECT_EQ(net_->loads[Format::Banner], 1);
  EXPECT_EQ(net_->loads[Format::Inter], 1);
  EXPECT_EQ(net_->loads[Format::Reward], 1);
  EXPECT_EQ(net_->lastSlot[Format::Open].codeId, "100000001");
  EXPECT_EQ(net_->lastSplashTimeout, 3500);
  // 1080 x 1920 pixels at density 2.75, rounded: 393 x 698.
  EXPECT_FLOAT_EQ(net_->lastSlot[Format::Open].expressWidth, 393);
  EXPECT_FLOAT_EQ(net_->lastSlot[Format::Open].expressHeight, 698);
  EXPECT_EQ(net_->lastSlot[Format::Banner].codeId, "100000002");
  EXPECT_FLOAT_EQ(net_->lastSlot[Format::Banner].expressHeight, 50);
  EXPECT_FALSE(net_->lastSlot[Format::Banner].supportDeepLink);
  EXPECT_EQ(net_->lastSlot[Format::Inter].mediation.scenarioId, "ScenarioId");
  const adnet::AdSlot& reward = net_->lastSlot[Format::Reward];
  EXPECT_EQ(reward.codeId, "100000004");
  EXPECT_EQ(reward.userId, "user123");
  EXPECT_EQ(reward.mediaExtra, "media_extra");
  EXPECT_EQ(reward.mediation.scenarioId, "reward-m-scenarioId");
  // Neutral names of the game's own, no product's.
  const std::map<std::string, std::string> extras{{"customData", "slidegate"}, {"serverRewardExtra", "slidegate-reward"}};
  EXPECT_EQ(reward.mediation.extras, extras);
  // The open ad was shown as soon as it rendered.
  EXPECT_EQ(net_->Showing(), Format::Open);
}

// --- rewarded ---

class RewardedViews : public StoreServices {
 protected:
  // Starts each test logged in, with the opening ad gone and a rewarded ad ready. If the opening
  // ad stayed, Showing() would report it instead of the format under test.
  void SetUp() override {
    BootLoggedIn();
    ASSERT_TRUE(net_->End(Outcome::Close));  // the open ad
    host_->Frames(2);
    ASSERT_TRUE(tap_->rewardedAds->isLoad());
  }
  /// Asks, ends the card as told and lets the answers arrive.
  Outcomes View(Outcome outcome) {
    // The checks below use EXPECT because ASSERT cannot be used in a function that returns a
    // value. The frames after End let a repeated or late answer be counted as well.
    Outcomes o;
    AskReward(o);
    EXPECT_EQ(net_->Showing(), Format::Reward);
    EXPECT_TRUE(net_->End(outcome));
    host_->Frames(kSettle);
    return o;
  }
};

TEST_F(RewardedViews, EachEndRunsAtMostOneCallbackOnceAndLoadsTheNext) {
  struct Case {
    Outcome outcome;
    int succ;
    int fai;
  };
  // The order matters because all cases share one game. Silent must come last: its ad is never
  // answered, so no reload follows and the load count of any case after it would be off.
  const Case cases[] = {
      {Outcome::Reward, 1, 0},  // watched to the reward, then closed
      {Outcome::Close, 0, 1},   // closed early
      {Outcome::Error, 0, 1},   // failed to play; the close after it runs nothing
      {Outcome::Twice, 1, 0},   // the reward and the close reported twice
      {Outcome::Extra, 1, 0},   // an extra view after the reward grants nothing more
      {Outcome::Silent, 0, 0},  // the network never answers
  };
  // Starts at 1, the load made by the ad start. Each of the five answered cases adds one, which
  // makes 6, and the silent one adds none.
  int loads = net_->loads[Format::Reward];
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    const Outcomes o = View(c.outcome);
    EXPECT_EQ(o.succ, c.succ);
    EXPECT_EQ(o.fai, c.fai);
    if (c.outcome != Outcome::Silent) {
      EXPECT_EQ(net_->loads[Format::Reward], ++loads);
      EXPECT_TRUE(tap_->rewardedAds->isLoad());
    }
  }
  // After the silent one the player can ask again; the unanswered ad is shown once more.
  const Outcomes again = View(Outcome::Reward);
  EXPECT_EQ(again.succ, 1);
  EXPECT_EQ(again.fai, 0);
}

TEST_F(RewardedViews, AVideoErrorFailsAtOnceBeforeTheClose) {
  Outcomes o;
  AskReward(o);
  // Must be set before End, which schedules the answers. After 6 frames the error has been
  // reported once, and the longer wait then shows that the close does not report a second failure.
  net_->extraDelayFrames = 5;  // the close comes well after the error... both late
  ASSERT_TRUE(net_->End(Outcome::Error));
  host_->Frames(6);
  EXPECT_EQ(o.fai, 1);
  host_->Frames(kSettle);
  EXPECT_EQ(o.fai, 1);
  EXPECT_EQ(o.succ, 0);
}

TEST_F(RewardedViews, ANewRequestReplacesTheCallbacksOfAnUnfinishedOne) {
  Outcomes first;
  Outcomes second;
  AskReward(first);
  // Asked while the first ad is still on screen. One view ends, and only the latest callbacks may
  // run, so the first caller gets neither a reward nor a failure.
  AskReward(second);
  ASSERT_TRUE(net_->End(Outcome::Reward));
  host_->Frames(kSettle);
  EXPECT_EQ(first.succ + first.fai, 0);
  EXPECT_EQ(second.succ, 1);
}

TEST_F(RewardedViews, ALoadErrorWhileNothingIsLoadedRetriesAtOnce) {
  // The ad shown by View is already loaded, so these failures meet the reload after it. Two failed
  // loads and one good one give loads + 3, from 1 to 4.
  net_->failLoads[Format::Reward] = 2;
  const int loads = net_->loads[Format::Reward];
  EXPECT_EQ(View(Outcome::Reward).succ, 1);  // the reload after it fails twice, then loads
  EXPECT_EQ(net_->loads[Format::Reward], loads + 3);
  EXPECT_TRUE(tap_->rewardedAds->isLoad());
  Outcomes o;
  // Showing the ad proves that the retried load produced a usable one and did not merely set the
  // flag.
  AskReward(o);
  EXPECT_EQ(net_->Showing(), Format::Reward);
}

// --- interstitial, banner, open ad ---

TEST_F(RewardedViews, AnInterstitialCallsBackWhenItClosesOrAtOnceWithNothingLoaded) {
  int done = 0;
  ads_->ShowInterAds([&done] { ++done; });
  EXPECT_EQ(done, 0);
  EXPECT_EQ(net_->Showing(), Format::Inter);
  // The close is reported twice, yet the callback must run once and only one reload may follow.
  // That is why done is 1 and the load count is 2.
  ASSERT_TRUE(net_->End(Outcome::Twice));
  host_->Frames(kSettle);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(net_->loads[Format::Inter], 2);  // reloaded on close

  // Drops the ready ad that the reload has just brought. The next request then has nothing to
  // show: it calls back at once and starts the third load.
  InterAds::Forget();  // nothing loaded
  ads_->ShowInterAds([&done] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(net_->Showing().has_value());
  EXPECT_EQ(net_->loads[Format::Inter], 3);
}

TEST_F(RewardedViews, ABannerDislikeRemovesItAndLoadsAnotherWithoutShowingIt) {
  tap_->ShowBanner();
  host_->Frames(2);
  ASSERT_TRUE(net_->bannerShown);
  const int loads = net_->loads[Format::Banner];
  ASSERT_TRUE(net_->DislikeBanner("not interested"));
  host_->Frames(kSettle);
  EXPECT_FALSE(net_->bannerShown);
  EXPECT_EQ(net_->loads[Format::Banner], loads + 1);
  // A replacement is held ready, while the show count below stays at 1: it waits for a ShowBanner
  // call instead of appearing on its own after a dislike.
  EXPECT_NE(BannerAds::expressBannerAd, nullptr);
  EXPECT_EQ(net_->shows[Format::Banner], 1);
  // Closing disposes without a reload.
  tap_->CloseBanner();
  EXPECT_EQ(BannerAds::expressBannerAd, nullptr);
  // A reload would take some frames to show up, so the count is read only after they have passed.
  host_->Frames(kSettle);
  EXPECT_EQ(net_->loads[Format::Banner], loads + 1);
}

TEST_F(StoreServices, TheOpenAdShowsOnceAndEndsByItselfWithoutAReload) {
  BootLoggedIn();
  ASSERT_EQ(net_->Showing(), Format::Open);
  // Slightly longer than the ad lasts, so it ends without any press. Unlike the rewarded and
  // interstitial ads it is not loaded again, so isLoad() is false and the load count stays 1.
  host_->RunSeconds(AdSdkSim::kOpenSeconds + 0.2);
  EXPECT_FALSE(net_->Showing().has_value());
  EXPECT_FALSE(tap_->openAds->isLoad());
  EXPECT_EQ(net_->loads[Format::Open], 1);
  EXPECT_EQ(net_->shows[Format::Open], 1);
}

TEST_F(StoreServices, AnOpenAdThatFailsToLoadIsNotRetried) {
  prefs().SetInt("tap_UserAgreeYingSi", 1);
  Place(Answer::Ok);
  // Armed before the boot because the only load of this format happens at the ad start. A retry
  // would raise the count to 2, and the game has to reach the home screen regardless.
  net_->failLoads[Format::Open] = 1;
  BootGame(scene());
  host_->Frames(kSettle * 2);
  EXPECT_EQ(net_->loads[Format::Open], 1);
  EXPECT_FALSE(net_->Showing().has_value());
  EXPECT_TRUE(GameInitSystem::IsShowing());
  tap_->ShowOpenAds();  // not ready: a log line only
  EXPECT_FALSE(net_->Showing().has_value());
}

// --- settings ---

TEST(ServiceSettingsCheck, EachMalformedSettingIsNamedAndNoValueIsEverTold) {
  std::string error;
  // Shows first that the unchanged text is accepted. Otherwise the refusals below could have a
  // cause other than the changed key.
  ASSERT_TRUE(ServiceSettings::Parse(kSettings, error).has_value()) << error;
  struct Case {
    const char* key;
    const char* value;
  };
  // Most values miss the rule by one step: 17 characters of client id where the valid one has 18,
  // 6 or 8 digits of app id around the valid 7. The long product name counts characters, not
  // bytes: four times four and one more is 17.
  const Case cases[] = {
      {"storeClientId", "ABCDEFGH0123456789"},   // upper case
      {"storeClientId", "abcdefgh012345678"},    // 17
      {"storeClientToken", "SecretTokn0123456789abcdefghijABCDEFGHI!"},
      {"adAppId", "123456"},
      {"adAppId", "12345678"},
      {"productName", "Slidegate"},
      {"productName", ""},
      {"productName", "滑门方块滑门方块滑门方块滑门方块滑"},  // 17 characters
      {"openSlotId", "10000000a"},
      {"rewardSlotId", "1000000041"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // Parsed anew for each case, so exactly one key is wrong and the error can name only that one.
    Json j = Json::parse(kSettings);
    j[c.key] = c.value;
    EXPECT_FALSE(ServiceSettings::Parse(j.dump(), error).has_value());
    // Full equality leaves no room for the value itself: the message ends with the key.
    EXPECT_EQ(error, std::string("service settings: malformed ") + c.key);
  }
  Json j = Json::parse(kSettings);
  j.erase("interSlotId");
  // Differs from the real key only in the case of its last letter, so it counts as unknown, and
  // adAppId itself is still present. The message gives the number of unknown keys but neither
  // their names nor their values.
  j["adAppID"] = "SecretTokn0123456789abcdefghijABCDEFGHIJ";
  EXPECT_FALSE(ServiceSettings::Parse(j.dump(), error).has_value());
  EXPECT_EQ(error, "service settings: missing interSlotId, 1 unknown key");
  // The closing brace is missing. The message is a fixed sentence, so no piece of the unreadable
  // text is passed on.
  EXPECT_FALSE(ServiceSettings::Parse("{\"storeClientToken\": \"SecretTokn0123456789abcdefghijABCDEFGHIJ\"", error));
  EXPECT_EQ(error, "service settings: the file is not a JSON object");
}

TEST_F(StoreServices, WithoutValidSettingsTheGamePlaysLoggedInLocallyWithoutAds) {
  // The cast gives both list elements the type const char*. A bare nullptr would have another
  // type, and the loop would not compile.
  for (const char* text : {static_cast<const char*>(nullptr), "{\"adAppId\": \"12\"}"}) {
    SCOPED_TRACE(text ? text : "no file");
    Fresh(text);
    Boot();
    host_->Frames(kSettle);
    EXPECT_TRUE(ads_->bLogin);
    EXPECT_TRUE(GameInitSystem::IsShowing());
    EXPECT_EQ(store_->initCount, 0);
    EXPECT_EQ(net_->startCount, 0);
    Outcomes o;
    AskReward(o);
    // Without ads a reward request fails at once, while the interstitial below completes at once,
    // so neither leaves the game waiting.
    EXPECT_EQ(o.fai, 1);
    int done = 0;
    ads_->ShowInterAds([&done] { ++done; });
    EXPECT_EQ(done, 1);
    // Counted after the boot and both ad requests, so the problem must be logged once in total and
    // not again for each request.
    int errors = 0;
    for (const LogLine& l : Log::Lines())
      if (l.level == LogLine::Level::Error && l.text.starts_with("service settings:")) ++errors;
    EXPECT_EQ(errors, 1);
  }
}

TEST_F(StoreServices, TheDefaultProviderChecksItsSettingsAtStartUpBeforeConsent) {
  struct Case {
    const char* name;
    const char* settings;
    const char* error;  // the one line told at start-up, or none
  };
  Json bad = Json::parse(kSettings);
  bad["adAppId"] = "12345X7";
  // The cases store a plain pointer into this string, so it has to outlive the loop. A temporary
  // from dump() would leave that pointer dangling.
  const std::string badText = bad.dump();
  const Case cases[] = {
      {"valid", kSettings, nullptr},
      {"malformed", badText.c_str(), "service settings: malformed adAppId; store and advertising services are off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.settings);
    // Takes the place of Place: the game creates the provider itself. It must come after Fresh,
    // whose settings it reads, and before the boot. ads_, tap_ and store_ stay null in this test,
    // so the checks below go through the static instances.
    UseStoreProviderByDefault(scene().Resources(), Answer::Ok);
    // Reads the log again at each call. The same count before the boot and after consent shows
    // that the error is logged once.
    auto settingsErrors = [] {
      int n = 0;
      for (const LogLine& l : Log::Lines()) n += l.text.starts_with("service settings:");
      return n;
    };
    EXPECT_EQ(settingsErrors(), c.error ? 1 : 0) << "told before anything starts";
    if (c.error) {
      EXPECT_TRUE(Logged(Log::Lines(), c.error, LogLine::Level::Error));
    }
    mgr_ = BootGame(scene()).mgr;
    host_->Frames(kSettle);
    ASSERT_TRUE(GameYinSiSystem::IsShowing());
    EXPECT_EQ(TapSdk::instance.get(), nullptr) << "the provider comes with consent";

    ASSERT_TRUE(Click("btnAgree"));
    host_->Frames(kSettle);
    ASSERT_NE(TapSdk::instance.get(), nullptr);
    EXPECT_EQ(TapSdk::instance->Settings().has_value(), c.error == nullptr);
    EXPECT_EQ(settingsErrors(), c.error ? 1 : 0) << "the provider does not tell it again";
    EXPECT_TRUE(Ads::instance->bLogin);  // with the store, or locally with the services off
    EXPECT_TRUE(GameInitSystem::IsShowing());
    EXPECT_EQ(TapSdk::instance->isInit, c.error == nullptr);
    EXPECT_EQ(SimulatedStore() != nullptr, c.error == nullptr);
    // With malformed settings there is no simulated store, so the pointer must be tested before it
    // is used.
    if (SimulatedStore()) {
      EXPECT_EQ(SimulatedStore()->initCount, 1);
    }
    EXPECT_EQ(ErrorBox(), "");
    for (const LogLine& l : Log::Lines())
      for (const auto& [key, value] : bad.items())
        EXPECT_EQ(l.text.find(value.get<std::string>()), std::string::npos) << key << " in: " << l.text;
  }
  // The default provider is static and outlives this host. An empty one is put back so that later
  // tests do not inherit it.
  Ads::SetDefaultProvider({});
}

TEST_F(StoreServices, NoSettingValueReachesALogLine) {
  BootLoggedIn();
  for (Outcome end : {Outcome::Close}) net_->End(end);
  store_->DeliverCompliance(500);
  host_->Frames(kSettle);
  const Json settings = Json::parse(kSettings);
  // The log has not been emptied since Fresh, so the lines of the boot, the login and the ad start
  // are searched too.
  for (const LogLine& l : Log::Lines())
    for (const auto& [key, value] : settings.items())
      EXPECT_EQ(l.text.find(value.get<std::string>()), std::string::npos) << key << " in: " << l.text;
}

}  // namespace
}  // namespace sg::testing
