// The home screen: top bar with gold and lives, the side controls, the climbing strip of level
// numbers and the pulsing start control.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "art/screens/GameTitle.h"
#include "art/screens/Nudge.h"
#include "art/screens/ScreenArt.h"
#include "art/screens/StoreCounter.h"
#include "guides/ScaleAnim.h"
#include "screens/GameInitPanel.h"
#include "ui/UiKit.h"

namespace sg {
namespace {

using namespace ui;

constexpr Color kBackground = Color::FromRgb8(38, 58, 104);
constexpr Color kStripStop = Color::FromRgb8(120, 150, 210);
constexpr Color kStripCurrent = Color::FromRgb8(250, 214, 90);
constexpr float kTopBarY = 880;
constexpr Vec2 kIcon{70, 70};
constexpr Vec2 kPlus{70, 70};
constexpr Color kPurple = Color::FromRgb8(150, 100, 210);
constexpr Vec2 kDockPlate{140, 140};
constexpr Vec2 kDockIcon{84, 84};
constexpr float kDockY = -800;
constexpr float kStripBottom = -300;
constexpr float kStripStep = 140;
/// The strip winds upwards from the current level.
constexpr std::array<float, 7> kStripX{0, -170, 110, -120, 170, -150, 90};
constexpr Vec2 kStop{120, 120};
constexpr Vec2 kCurrentStop{160, 160};
constexpr Vec2 kHardMark{54, 54};
constexpr Vec2 kRoadDot{22, 22};
constexpr float kRoadSpacing = 40;
constexpr Color kRoad = Color::FromRgb8(120, 150, 210, 150);
constexpr Vec2 kStart{560, 160};
constexpr float kStartY = -545;
constexpr Vec2 kLivesTipAt{-220, -120};
constexpr float kTitleY = 690;
constexpr Color kRowBack = Color::FromRgb8(236, 228, 210);
constexpr Color kRowInk = Color::FromRgb8(120, 104, 90);  // under the lives "+", clear of the screen's edge
// On a screen taller than 9:16 the start control and the strip's foot go most of the way down
// with the dock, and the strip's stops spread upwards toward the top bar, so the extra height is
// shared out rather than left as two bands of empty background.
constexpr float kFootShare = 0.7f;
constexpr float kHeadShare = 0.75f;

void TopBar(Node* view, GameInitPanel* panel) {
  Node* bar = Pin(Group(view, "TopBar", {0, kTopBarY}), UiAnchor::Edge::Top);
  AddImage(bar, "Back", {}, {1080, 140}, "rect", kPanel);
  AddImage(bar, "GoldIcon", {-440, 0}, kIcon, "icon/coin", kGold);
  panel->uiGold = AddText(bar, "uiGold", {-310, 0}, {180, 70}, 48, kWhite);
  panel->uiGold->GetNode()->AddComponent<art::StoreCounter>()->read = art::GoldFigure;
  AddCaptionButton(bar, "btnAddGameGold", {-180, 0}, kPlus, kGreen, {}, Call(panel, &GameInitPanel::AddGameGold));
  bar->Find("btnAddGameGold/Text")->GetComponent<Text>()->text = "+";
  AddImage(bar, "HpIcon", {60, 0}, kIcon, "icon/heart", kRed);
  panel->uiHp = AddText(bar, "uiHp", {140, 0}, {90, 70}, 48, kWhite);
  panel->uiHp->GetNode()->AddComponent<art::StoreCounter>()->read = art::LivesFigure;
  Node* time = Group(bar, "uiHPTime", {300, 0});
  AddText(time, "Text", {}, {220, 70}, 44, kWhite);
  panel->uiHPTime = time;
  Button* lives = AddCaptionButton(bar, "btnAddGameHP", {450, 0}, kPlus, kGreen, {}, Call(panel, &GameInitPanel::AddGameHP));
  bar->Find("btnAddGameHP/Text")->GetComponent<Text>()->text = "+";
  art::NudgeWhenIdle(lives, art::LivesFull, "tip.livesfull", kLivesTipAt);
}

/// One control of the dock: a round plate with its icon and its name under it.
void DockButton(Node* dock, const char* name, float x, const char* icon, Color plate, std::string_view key,
                std::function<void()> press) {
  Button* button = AddButton(dock, name, {x, 20}, kDockPlate, "circle", plate, std::move(press));
  AddImage(button->GetNode(), "Icon", {}, kDockIcon, icon, kWhite);
  AddText(button->GetNode(), "Label", {0, -100}, {220, 60}, 36, kWhite, key);
}

void SideControls(Node* view, GameInitPanel* panel) {
  Node* dock = Pin(Group(view, "Dock", {0, kDockY}), UiAnchor::Edge::Bottom);
  AddImage(dock, "Back", {0, -10}, {1080, 300}, "rect", kPanel);
  DockButton(dock, "btnRank", -390, "icon/star", kOrange, "home.rank", Call(panel, &GameInitPanel::OnBtnRank));
  DockButton(dock, "btnSetting", -130, "icon/gear", kBlue, "shezhi", Call(panel, &GameInitPanel::OnBtnSetting));
  DockButton(dock, "btnShare", 130, "icon/share", kGreen, "home.share", Call(panel, &GameInitPanel::OnBtnShare));
  DockButton(dock, "btnOtherGame", 390, "icon/grid", kPurple, "home.more", Call(panel, &GameInitPanel::OnBtnOtherGame));

  Node* bottom = Pin(Group(view, "uDibu", {0, -900}), UiAnchor::Edge::Bottom);
  AddImage(bottom, "Back", {}, {1080, 120}, "rect", kPanel);
  bottom->SetActive(false);
  panel->uDibu = bottom;
}

/// One game of the list: its picture (a piece of its own), its name and a line under it.
void GameRow(Node* box, float y, int colour, std::string_view nameKey, std::string_view lineKey) {
  Node* row = AddImage(box, "Game", {0, y}, {760, 200}, "box", kRowBack)->GetNode();
  Image* picture = AddImage(row, "Picture", {-270, 0}, {150, 150}, "shape/1/" + std::to_string(colour), kWhite);
  picture->unit = 150;
  picture->cells = {{0, 0}};
  AddText(row, "Name", {80, 30}, {480, 70}, 52, kInk, nameKey);
  AddText(row, "Line", {80, -40}, {480, 56}, 36, kRowInk, lineKey);
}

void OtherGames(Node* view, GameInitPanel* panel) {
  Node* other = Group(view, "uOtherGame");
  AddImage(other, "Dim", {}, kCanvasSize, "rect", kDim, true);
  Node* box = AddImage(other, "Box", {}, {860, 1100}, "box", kDialog, true)->GetNode();
  AddText(box, "Title", {0, 440}, {640, 100}, 68, kInk, "more.title");
  AddText(box, "Note", {0, 360}, {760, 60}, 34, kRowInk, "more.note");
  GameRow(box, 170, 1, "more.this", "more.playing");
  GameRow(box, -60, 5, "more.next", "more.soon");
  GameRow(box, -290, 3, "more.next", "more.soon");
  AddButton(other, "btnCloseOtherGame", {360, 480}, {100, 100}, "icon/close", kRed,
            Call(panel, &GameInitPanel::OnBtnCloseOtherGame));
  other->SetActive(false);
  panel->uOtherGame = other;
}

void Title(Node* view) { Pin(art::GameTitle(view, {0, kTitleY}), UiAnchor::Edge::Top); }

/// How far toward the top (positive) or bottom (negative) edge a point of the strip moves on a
/// taller screen, at `k` stops from its foot (fractions lie between two stops).
float StripShare(float k) { return -kFootShare + (kFootShare + kHeadShare) * k / GameInitPanel::kStripAhead; }

void PinToStrip(Node* node, float k) {
  const float up = StripShare(k);
  Pin(node, up < 0 ? UiAnchor::Edge::Bottom : UiAnchor::Edge::Top, std::fabs(up));
}

/// A dotted road between the stops, drawn under them, so the strip reads as a way up.
void StripRoad(Node* strip) {
  constexpr int kDots = 3;
  for (int k = 0; k < GameInitPanel::kStripAhead; ++k) {
    const Vec2 from{kStripX[static_cast<std::size_t>(k)], kStripBottom + kStripStep * static_cast<float>(k)};
    const Vec2 to{kStripX[static_cast<std::size_t>(k + 1)], from.y + kStripStep};
    // Spread over the gap between the two stops' rims (the first stop is the larger current one),
    // as many as the gap holds.
    const Vec2 way = to - from;
    const float length = std::hypot(way.x, way.y);
    const float rimFrom = (k == 0 ? kCurrentStop.x : kStop.x) * 0.5f;
    const float gap = length - rimFrom - kStop.x * 0.5f;
    const int dots = std::clamp(static_cast<int>(gap / kRoadSpacing), 0, kDots);
    for (int d = 1; d <= dots; ++d) {
      const float t = (rimFrom + gap * static_cast<float>(d) / static_cast<float>(dots + 1)) / length;
      Image* dot = AddImage(strip, "Road" + std::to_string(k) + "-" + std::to_string(d), from + (to - from) * t, kRoadDot,
                            "circle", kRoad);
      PinToStrip(dot->GetNode(), static_cast<float>(k) + t);
    }
  }
}

// From a stop's rim to the middle of the tip beside it: half the tip's width and a little room.
constexpr float kStopTipGap = 275;

void LevelStrip(Node* view, GameInitPanel* panel) {
  Node* strip = Group(view, "LevelStrip");
  StripRoad(strip);
  for (int k = 0; k <= GameInitPanel::kStripAhead; ++k) {
    const bool current = k == 0;
    const float x = kStripX[static_cast<std::size_t>(k)];
    const Vec2 size = current ? kCurrentStop : kStop;
    const std::string name = "Level" + std::to_string(k + 2);
    const Vec2 at{x, kStripBottom + kStripStep * static_cast<float>(k)};
    // The current stop starts its level, as the start control does: players tap the level
    // they are on.
    Button* button = AddButton(strip, name, at, size, "circle", current ? kStripCurrent : kStripStop,
                               current ? Call(panel, &GameInitPanel::OnBtnCurrentStop) : std::function<void()>{});
    Node* node = button->GetNode();
    // A stop ahead is not open yet: a press shakes it and says why, beside it towards the middle,
    // clear of the stops above and below.
    const float side = x > 0 ? -1.f : 1.f;
    if (!current) art::NudgeWhenIdle(button, [] { return true; }, "tip.stopahead", {side * (size.x * 0.5f + kStopTipGap), 0});
    PinToStrip(node, static_cast<float>(k));
    panel->uiLevel[k + 1] = AddText(node, "uiLevel" + std::to_string(k + 2), {}, size, current ? 56 : 44, kInk);
    Image* mark = AddImage(node, "uKun" + std::to_string(k + 2), {size.x * 0.4f, size.y * 0.4f}, kHardMark, "icon/star", kRed);
    panel->uKun[k + 1] = mark->GetNode();
  }
}

void StartControl(Node* view, GameInitPanel* panel) {
  Button* start = AddButton(view, "btnStartLevel", {0, kStartY}, kStart, "box", kGreen,
                            Call(panel, &GameInitPanel::OnBtnStartLevel));
  Node* node = start->GetNode();
  Pin(node, UiAnchor::Edge::Bottom, kFootShare);
  panel->uiLevel[0] = AddText(node, "uiLevel1", {}, kStart, 64, kWhite);
  panel->uKun[0] = AddImage(node, "uKun1", {kStart.x * 0.45f, kStart.y * 0.4f}, kHardMark, "icon/star", kRed)->GetNode();
  node->AddComponent<ScaleAnim>()->scaleUp = {1.08f, 1.08f, 1};
  panel->TweenAnim = node;
}

}  // namespace

std::unique_ptr<Node> BuildHomeView() {
  auto view = View("GameInitPanel", art::layer::kHome);
  auto* panel = view->AddComponent<GameInitPanel>();
  AddImage(view.get(), "Background", {}, kCanvasSize, "rect", kBackground, true);
  Title(view.get());
  LevelStrip(view.get(), panel);
  StartControl(view.get(), panel);
  SideControls(view.get(), panel);
  TopBar(view.get(), panel);
  // Last, so its dim lies over everything, the top bar included.
  OtherGames(view.get(), panel);
  return view;
}

}  // namespace sg
