// The dialogs that end a level or let it go on: the result, the revive offer and the restart
// confirmation, each centred over the dimmed board.

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "art/screens/Arrival.h"
#include "art/screens/ScreenArt.h"
#include "screens/GameCosePanel.h"
#include "screens/GameOverPanel.h"
#include "screens/GameRevivePanel.h"
#include "ui/UiKit.h"

namespace sg {
namespace {

using namespace ui;

constexpr Vec2 kWide{520, 140};
constexpr Vec2 kTitle{800, 130};
constexpr Vec2 kCaption{760, 80};
constexpr int kTitleFont = 80;
constexpr int kCaptionFont = 52;
constexpr int kSparkles = 14;
constexpr float kSparkleReach = 470;  // reference pixels from the title, across (less up and down)
constexpr float kSparkleSide = 56;

void WonGroup(Node* box, GameOverPanel* panel) {
  Node* won = Group(box, "uWin");
  panel->uWin = won;
  // The two title artworks: lettering drawn in the picture, one per language.
  // In gold with a dark ring, as the board's counts are drawn, so it reads as a title.
  Text* zw = AddText(won, "uScaleImgzw", {0, 330}, kTitle, 104, kGold, {}, "挑战成功");
  Text* en = AddText(won, "uScaleImg", {0, 330}, kTitle, 84, kGold, {}, "LEVEL COMPLETE");
  zw->outlined = en->outlined = true;
  panel->uScaleImgzw = zw->GetNode();
  panel->uScaleImg = en->GetNode();
  panel->uWinLevel = AddText(won, "uWinLevel", {0, 205}, kCaption, kCaptionFont, kInk);
  AddImage(won, "GoldIcon", {-80, 80}, {100, 100}, "icon/coin", kGold);
  panel->uiTxt = AddText(won, "uiTxt", {60, 80}, {200, 100}, 72, kInk);
  // Drawn as what the player earns: "+40".
  panel->uiTxt->GetNode()->AddComponent<art::CountUp>()->prefix = "+";
  panel->uiWinBtn = AddCaptionButton(won, "btnComplete", {0, -170}, kWide, kGreen, "jixu",
                                     Call(panel, &GameOverPanel::OnBtnComplete))->GetNode();
  panel->uiWinBtn->AddComponent<art::FadeInOnShow>();
  panel->uShareBtn = AddButton(won, "btnShare", {0, -470}, {90, 90}, "circle", kBlue,
                               Call(panel, &GameOverPanel::OnBtnShare))->GetNode();
}

Node* WinSparkles(Node* view, Vec2 at) {
  Node* burst = Group(view, "uEffect", at);
  for (int i = 0; i < kSparkles; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSparkles + 0.3f;
    const float reach = i % 2 ? kSparkleReach * 0.7f : kSparkleReach;
    const float side = i % 3 ? kSparkleSide : kSparkleSide * 1.5f;
    AddImage(burst, "Sparkle" + std::to_string(i), {reach * std::cos(a), reach * 0.6f * std::sin(a)}, {side, side},
             "effect/sparkle", kWhite);
  }
  burst->AddComponent<art::SparkleBurst>();
  return burst;
}

void LostGroup(Node* box, GameOverPanel* panel) {
  Node* lost = Group(box, "uLost");
  panel->uLost = lost;
  // Lettered as the won title is, in red, so the two results read as one game's.
  AddText(lost, "Title", {0, 330}, kTitle, 84, kRed, "shibai")->outlined = true;
  panel->uLevel = AddText(lost, "uLevel", {0, 190}, kCaption, kCaptionFont, kInk);
  // What the loss cost: one life.
  AddImage(lost, "Heart", {-50, 40}, {130, 130}, "icon/heart", kRed);
  AddText(lost, "Cost", {70, 40}, {140, 110}, 64, kRed, {}, "-1");
  AddCaptionButton(lost, "btnRestart", {0, -170}, kWide, kGreen, "zaishiyici", Call(panel, &GameOverPanel::OnBtnRestart));
}

/// One revive group: caption, picture and the gold and advertisement controls.
struct ReviveGroup {
  Node* root;
  Ref<Text> caption;
  Node* gold;
  Node* ads;
};

/// Its title says what ended the run (the clock or a bomb); the controls below say how to go on.
ReviveGroup Revive(Node* box, GameRevivePanel* panel, const char* name, const char* icon, std::string_view titleKey) {
  Node* group = Group(box, name);
  ReviveGroup out{group, AddText(group, "Level", {0, 400}, kCaption, kCaptionFont, kInk), nullptr, nullptr};
  AddText(group, "Title", {0, 280}, kTitle, kTitleFont, kOrange, titleKey);
  AddImage(group, "Picture", {-60, 120}, {150, 150}, icon, kInk);
  AddText(group, "Plus", {90, 120}, {200, 100}, 64, kGreen, {}, "+" + std::to_string(GameRevivePanel::kReviveSeconds));
  Button* gold = AddButton(group, "btnGoldRevive", {0, -80}, kWide, "box", kOrange, Call(panel, &GameRevivePanel::OnBtnGoldRevive));
  AddImage(gold->GetNode(), "GoldIcon", {-170, 0}, {80, 80}, "icon/coin", kGold);
  AddText(gold->GetNode(), "Price", {-60, 0}, {150, 80}, 48, kWhite, {}, std::to_string(GameRevivePanel::kRevivePrice));
  AddText(gold->GetNode(), "Text", {110, 0}, {200, 80}, 48, kWhite, "fuhuo");
  out.gold = gold->GetNode();
  Button* ads = AddCaptionButton(group, "btnAdsRevive", {0, -80}, kWide, kGreen, "fuhuo", Call(panel, &GameRevivePanel::OnBtnAdsRevive));
  MarkAsAdvertisement(ads);
  out.ads = ads->GetNode();
  return out;
}

}  // namespace

std::unique_ptr<Node> BuildResultView() {
  auto view = View("GameOverPanel", art::layer::kDialog);
  auto* panel = view->AddComponent<GameOverPanel>();
  panel->uCanvas = view.get();
  Node* box = Dialog(view.get(), {860, 1060});
  WonGroup(box, panel);
  // The win effect: sparkles that fly out from behind the title, in front of the box.
  panel->uEffect = WinSparkles(view.get(), {0, 330});
  LostGroup(box, panel);
  AddCaptionButton(box, "btnBackMain", {0, -340}, kWide, kBlue, "homeui", Call(panel, &GameOverPanel::OnBtnBackMain));
  return view;
}

std::unique_ptr<Node> BuildReviveView() {
  auto view = View("GameRevivePanel", art::layer::kDialog);
  auto* panel = view->AddComponent<GameRevivePanel>();
  Node* box = Dialog(view.get(), {860, 1000});
  const ReviveGroup time = Revive(box, panel, "uTime", "icon/clock", "revive.time");
  panel->uTime = time.root;
  panel->uTimeLevel = time.caption;
  panel->mgoldfh = time.gold;
  panel->madsfh = time.ads;
  const ReviveGroup bomb = Revive(box, panel, "uBoom", "icon/bomb", "revive.bomb");
  panel->uBoom = bomb.root;
  panel->uBoomLevel = bomb.caption;
  panel->mgoldfh2 = bomb.gold;
  panel->madsfh2 = bomb.ads;
  AddCaptionButton(box, "btnClose", {0, -300}, kWide, kBlue, "likai", Call(panel, &GameRevivePanel::OnBtnClose));
  return view;
}

std::unique_ptr<Node> BuildCostView() {
  auto view = View("GameCosePanel", art::layer::kDialog);
  auto* panel = view->AddComponent<GameCosePanel>();
  Node* box = Dialog(view.get(), {860, 760});
  panel->uLv = AddText(box, "uLv", {0, 260}, kCaption, kCaptionFont + 8, kInk);
  AddText(box, "Tip", {0, 110}, {760, 120}, 40, kInk, "likaitishi");
  AddImage(box, "Heart", {-40, -20}, {100, 100}, "icon/heart", kRed);
  AddText(box, "Cost", {60, -20}, {120, 100}, 56, kRed, {}, "-1");
  AddCaptionButton(box, "btnReplay", {0, -200}, kWide, kOrange, "chongwan", Call(panel, &GameCosePanel::OnBtnReplay));
  AddButton(box, "btnClose", {360, 310}, {100, 100}, "icon/close", kRed, Call(panel, &GameCosePanel::OnBtnClose));
  return view;
}

}  // namespace sg
