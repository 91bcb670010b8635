#pragma once
// The whole game booted headless on a store the test filled first, with small level records
// served in place of the level files, and helpers to press the screens' buttons by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "services/Ads.h"
#include "support/SmallLevel.h"
#include "screens/GameOverSystem.h"

namespace sg::testing {

/// A provider behind the real facade whose rewarded answers are the test's; it counts what it
/// is asked.
class FakeAds final : public AdsBase {
 public:
  bool grantRewards = true;
  int banners = 0;
  int interstitials = 0;
  int rewardRequests = 0;
  int shares = 0;
  int inits = 0;

  /// The facade's variant switch.
  void SetAndroid(bool on) { Ads::instance->bAndroid = on; }

  void InitSDK() override { ++inits; }
  void LoadAds() override {}
  void ShowOpenAds() override {}
  void ShowBanner() override { ++banners; }
  void CloseBanner() override {}
  void OnShare() override { ++shares; }
  void ShowInterAds(Callback action) override {
    ++interstitials;
    if (action) action();
  }
  void ShowRewardAds(Callback succ, Callback fai) override {
    ++rewardRequests;
    Callback done = grantRewards ? succ : fai;
    if (done) done();
  }
};

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr int kRunTime = 60;

  ScreensTest() {
    Log::SetEcho(false);
    Log::TakeLines();
    // Only the records a test serves exist.
    GetScene().Resources().SetRoot(SLIDEGATE_TEST_DATA "/no-levels-here");
  }

  Scene& GetScene() { return host_.GetScene(); }
  Prefs& Store() { return GetScene().Services().GetPrefs(); }
  GameConfig& Config() { return *objects_.config; }
  MapMgr& Map() { return *objects_.map; }
  GameMgr& Mgr() { return *objects_.mgr; }

  /// A returning player: past the first visit and every tutorial, at `level`, with the given
  /// lives and gold.
  void SeedPlayer(int level, int lives = 5, int gold = 0) {
    Store().SetInt("tap_gamelevel", level);
    Store().SetInt("tap_guideID", 17);
    Store().SetInt("tap_levelHP", lives);
    Store().SetInt("tap_levelGold", gold);
    Store().SetInt("tap_firstgame", 1);
  }
  /// Serves a small record for each of the levels.
  void ServeLevels(std::initializer_list<int> levels, int runTime = kRunTime) {
    for (int level : levels) GetScene().Resources().SetTextOverride("Config/level" + std::to_string(level), SmallLevel(level, runTime));
  }

  /// Builds the scene and runs the boot (it runs at the first frame). The player has agreed to
  /// the privacy terms and the test's provider has no store, so the run counts as logged in.
  void Boot(const std::function<void()>& beforeFirstFrame = {}) {
    Store().SetInt("tap_UserAgreeYingSi", 1);
    objects_ = BootGame(GetScene());
    if (Ads* ads = Ads::instance.get()) ads->bLogin = true;
    if (beforeFirstFrame) beforeFirstFrame();
    host_.Frame();
  }
  /// The test's provider behind the facade on the "Ads" object.
  FakeAds& InstallAds() {
    Ads* ads = Ads::Ensure(GetScene());
    auto* fake = ads->GetNode()->AddComponent<FakeAds>();
    ads->adsBase = fake;
    return *fake;
  }

  /// A node by name inside a view root.
  /// "a/b" is child b of the first node named a.
  static Node* In(const Ref<Node>& view, std::string_view name) {
    Node* root = view.get();
    if (!root) return nullptr;
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return root->FindDeep(name);
    Node* first = root->FindDeep(name.substr(0, slash));
    return first ? first->Find(name.substr(slash + 1)) : nullptr;
  }
  static std::string TextIn(const Ref<Node>& view, std::string_view name) {
    Node* node = In(view, name);
    const Text* text = node ? node->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "<none>";
  }
  static bool Shown(const Ref<Node>& node) {
    const Node* n = node.get();
    return n && n->ActiveInHierarchy();
  }
  static bool ShownIn(const Ref<Node>& view, std::string_view name) {
    const Node* n = In(view, name);
    return n && n->ActiveInHierarchy();
  }
  /// Presses the visible button of that name inside the view, through the pointer. False when
  /// it is missing or hidden.
  bool Press(const Ref<Node>& view, std::string_view name) {
    Node* node = In(view, name);
    const Button* button = node ? node->GetComponent<Button>() : nullptr;
    return button && host_.TapButton(*button);
  }

  /// Opens the level screen from home with the start control, then touches an empty cell of
  /// the board, which starts the level clock.
  void StartLevel() {
    ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
    ASSERT_TRUE(Shown(Mgr().uiLevelPanel));
    host_.TapWorld({0, 0});
    ASSERT_TRUE(Map().bPlay);
  }
  /// Takes the board's only coloured shape off through the board's removal path; its win test
  /// and win sequence then open the result screen 0.9 s later.
  void WinLevel() {
    LevelsEntity* board = Map().Board();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->cShapeObject.empty());
    const Ref<Node> shape = board->cShapeObject.front();
    GetScene().Destroy(shape.get());
    board->DestroyShape(shape);
    host_.RunSeconds(0.95);
    ASSERT_TRUE(GameOverSystem::IsShowing());
  }

  /// The screen rectangles of a dialog's box and of everything shown on it.
  struct BoxRects {
    ScreenRect box;
    std::vector<ScreenRect> shown;
  };
  BoxRects RectsOnBox(const Ref<Node>& view) {
    BoxRects out;
    Node* box = In(view, "Box");
    const auto boxRect = GetScene().Ui().RectOf(*box->GetComponent<UiElement>());
    out.box = boxRect.value_or(ScreenRect{});
    std::function<void(const Node&)> walk = [&](const Node& node) {
      if (!node.ActiveInHierarchy()) return;
      if (&node != box)
        if (const auto* element = node.GetComponent<UiElement>())
          if (auto r = GetScene().Ui().RectOf(*element)) out.shown.push_back(*r);
      for (const auto& child : node.Children()) walk(*child);
    };
    walk(*box);
    return out;
  }
  /// Everything shown on the dialog's box lies inside it, and the box ends close under the
  /// lowest of it: no empty part of a card below its last control.
  void ExpectBoxFits(const Ref<Node>& view, const std::string& what) {
    const BoxRects r = RectsOnBox(view);
    ASSERT_FALSE(r.shown.empty()) << what;
    float lowest = r.box.y;
    for (const ScreenRect& e : r.shown) {
      EXPECT_GE(e.x, r.box.x) << what;
      EXPECT_LE(e.x + e.w, r.box.x + r.box.w) << what;
      EXPECT_GE(e.y, r.box.y) << what;
      EXPECT_LE(e.y + e.h, r.box.y + r.box.h) << what;
      lowest = std::max(lowest, e.y + e.h);
    }
    EXPECT_LT(r.box.y + r.box.h - lowest, r.box.h * 0.12f) << what << ": empty space under the last control";
  }

  int Lives() { return Config().GamelevelHP(); }
  int Gold() { return Config().GamelevelGold(); }
  int Level() { return Config().GameLevelID(); }

  HeadlessHost host_;
  GameObjects objects_;
};

}  // namespace sg::testing
