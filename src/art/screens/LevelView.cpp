// The level screen: the top band (home, restart, level badge, pause, time, gold), the booster
// hint that replaces it while a booster is armed, and the booster bar under the board.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "art/screens/Nudge.h"
#include "art/screens/ScreenArt.h"
#include "art/screens/StoreCounter.h"
#include "board/LevelsEntity.h"
#include "data/PlayFlow.h"
#include "run/MapMgr.h"
#include "guides/LevelGuide.h"
#include "guides/ScaleAnim.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameLevelPanel.h"
#include "screens/HintButton.h"
#include "ui/UiKit.h"

namespace sg {
namespace {

using namespace ui;

constexpr Color kHardBadge = Color::FromRgb8(214, 62, 86);
constexpr Color kUnlockedSlot = Color::FromRgb8(255, 226, 150);
constexpr Color kLockedSlot = Color::FromRgb8(150, 150, 160);
constexpr Color kMask{0, 0, 0, 0.55f};
constexpr float kRound = 116;
constexpr Vec2 kBadge{320, 96};
constexpr Vec2 kSlot{200, 200};
constexpr float kSlotX[] = {-390, -130, 130, 390};
constexpr Color kHintSlot = Color::FromRgb8(190, 226, 255);
constexpr Vec2 kSlotIcon{120, 120};
constexpr Vec2 kSlotBadge{76, 76};
constexpr float kBarY = -800;

/// Says in words what the drag hint's hand shows, for as long as the hand sweeps: a first level
/// should tell a newcomer what the game is about.
class GoalCaption final : public Component {
 public:
  Ref<Node> caption;
  void Update(float) override {
    const LevelsEntity* board = PlayFlow::Current().Board();
    const bool hinting = board && board->uiHand && board->uiHand->ActiveInHierarchy() && !board->OverHand;
    if (Node* c = caption.get(); c && c->ActiveSelf() != hinting) c->SetActive(hinting);
  }
};

/// A "+20" that rises from the level time and fades whenever the time on the same board goes up
/// (a clock, a revive), so the player sees what the press gave. It reads the level run's seconds,
/// not the label, which the display refreshes only once a second.
class TimeGain final : public Component {
 public:
  static constexpr float kSeconds = 0.9f;
  static constexpr float kRise = 60;  // reference pixels
  Ref<Text> label;
  void Update(float dt) override {
    Text* gain = label.get();
    const MapMgr* map = MapMgr::Instance();
    if (!gain || !map) return;
    LevelsEntity* board = PlayFlow::Current().Board();
    const int seconds = map->GameRunTime;
    if (board != board_.get()) {  // a new level's full time is no gain (a gone board reads null)
      board_ = Ref<LevelsEntity>(board);
      last_ = seconds;
    } else if (seconds > last_ && last_ >= 0) {
      gain->text = "+" + std::to_string(seconds - last_);
      age_ = 0;
      gain->GetNode()->SetActive(true);
      last_ = seconds;
    } else {
      last_ = seconds;
    }
    if (age_ >= kSeconds) return;
    age_ = std::min(kSeconds, age_ + dt);
    const float t = age_ / kSeconds;
    const Vec3 at = gain->GetNode()->LocalPosition();
    gain->GetNode()->SetLocalPosition({at.x, home_ + kRise * t, at.z});
    gain->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    if (age_ >= kSeconds) gain->GetNode()->SetActive(false);
  }
  float home_ = 0;

 private:
  Ref<LevelsEntity> board_;
  int last_ = -1;
  float age_ = kSeconds;
};

void Goal(Node* view) {
  Node* goal = Pin(Group(view, "Goal"), UiAnchor::Edge::Top);
  Node* caption = AddImage(goal, "Caption", {0, 590}, {940, 150}, "box", kPanel)->GetNode();
  AddText(caption, "Text", {}, {880, 130}, 50, kWhite, "goal.drag");
  caption->SetActive(false);
  goal->AddComponent<GoalCaption>()->caption = caption;
}

Node* Badge(Node* parent, const char* name, Color color, Ref<Text>& number) {
  Node* badge = AddImage(parent, name, {0, 880}, kBadge, "box", color)->GetNode();
  AddText(badge, "Caption", {-60, 0}, {150, 80}, 40, kWhite, "levelname");
  number = AddText(badge, "Number", {80, 0}, {120, 80}, 52, kWhite);
  return badge;
}

void TopBand(Node* view, GameLevelPanel* panel) {
  Node* root = Pin(Group(view, "URootLv"), UiAnchor::Edge::Top);
  panel->URootLv = root;
  AddImage(root, "Back", {0, 830}, {1080, 260}, "rect", kPanel);
  AddIconButton(root, "btnexit", {-455, 880}, kRound, kBlue, "icon/home", "homeui", Call(panel, &GameLevelPanel::OnBtnBackMain));
  Button* restart = AddIconButton(root, "btnReplayGame", {-315, 880}, kRound, kOrange, "icon/retry", "chongwan",
                                  Call(panel, &GameLevelPanel::OnBtnReplayGame));
  // Below the band, clear of the time and gold row.
  art::NudgeWhenIdle(restart, [] { return !PlayFlow::Current().LevelInPlay(); }, "tip.firstmove", {250, -320});
  AddIconButton(root, "btnstop", {455, 880}, kRound, kBlue, "icon/pause", "zanting", Call(panel, &GameLevelPanel::OnBtnPause));
  panel->uiKunNan = Badge(root, "uiKunNan", kHardBadge, panel->uiKNLv);
  panel->uiPuTongNan = Badge(root, "uiPuTongNan", kBlue, panel->uiLv);
  AddImage(root, "TimeIcon", {-150, 770}, {64, 64}, "icon/clock", kWhite);
  panel->uiTime = AddText(root, "uiTime", {-30, 770}, {200, 70}, 48, kWhite);
  Text* gain = AddText(root, "TimeGain", {95, 770}, {130, 70}, 48, kGreen);
  gain->outlined = true;
  gain->GetNode()->SetActive(false);
  auto* gains = root->AddComponent<TimeGain>();
  gains->label = gain;
  gains->home_ = 770;
  AddImage(root, "GoldIcon", {190, 770}, {64, 64}, "icon/coin", kGold);
  panel->uiGold = AddText(root, "uiGold", {300, 770}, {160, 70}, 48, kWhite);
  panel->uiGold->GetNode()->AddComponent<art::StoreCounter>()->read = art::GoldFigure;
  Button* plus = AddCaptionButton(root, "btnbuygold", {420, 770}, {64, 64}, kGreen, {}, Call(panel, &GameLevelPanel::OnBtnBuyGold));
  plus->GetNode()->Find("Text")->GetComponent<Text>()->text = "+";
}

void BoosterHint(Node* view, GameLevelPanel* panel) {
  Node* hint = Pin(Group(view, "uItemRoot"), UiAnchor::Edge::Top);
  AddImage(hint, "Back", {0, 830}, {1080, 260}, "rect", kPanel);
  // The armed booster and what to do with it, since the band replaces the level's own.
  auto armed = [hint](const char* name, const char* icon, const char* key) {
    Node* item = AddImage(hint, name, {-360, 840}, {160, 160}, icon, kWhite)->GetNode();
    AddText(item, "Tip", {390, 0}, {580, 150}, 44, kWhite, key);
    return item;
  };
  panel->uItemHammer = armed("uItemHammer", "icon/hammer", "booster.hammer");
  panel->uItemHairdryer = armed("uItemHairdryer", "icon/hairdryer", "booster.hairdryer");
  AddButton(hint, "btnTipNoSure", {440, 840}, {110, 110}, "icon/close", kRed, Call(panel, &GameLevelPanel::OnBtnTipNoSure));
  hint->SetActive(false);
  panel->uItemRoot = hint;
}

/// A bright rim behind the slot of the armed booster, so the bar shows what the next tap uses.
class ArmedRims final : public Component {
 public:
  std::vector<std::pair<UseItemType, Ref<Node>>> rims;
  void Update(float) override {
    const UseItemType armed = PlayFlow::Current().ArmedBooster();
    for (auto& [item, rim] : rims)
      if (Node* r = rim.get(); r && r->ActiveSelf() != (armed == item)) r->SetActive(armed == item);
  }
};

void Slot(Node* bar, BoosterSlot& slot, const char* name, float x, const char* icon, std::function<void()> press,
          UseItemType item = UseItemType::None) {
  if (item != UseItemType::None) {
    Node* rim = AddImage(bar, std::string(name) + "Armed", {x, 0}, {kSlot.x + 28, kSlot.y + 28}, "box", kWhite)->GetNode();
    rim->SetActive(false);
    auto* rims = bar->GetComponent<ArmedRims>();
    if (!rims) rims = bar->AddComponent<ArmedRims>();
    rims->rims.emplace_back(item, rim);
  }
  Button* button = AddButton(bar, name, {x, 0}, kSlot, "box", kUnlockedSlot, std::move(press));
  Node* node = button->GetNode();
  slot.propertyBj = node->GetComponent<Image>();
  slot.Icon = AddImage(node, "Icon", {}, kSlotIcon, icon, kWhite)->GetNode();
  slot.Lock = AddImage(node, "Lock", {}, kSlotIcon, "icon/lock", kInk)->GetNode();
  const Vec2 corner{kSlot.x * 0.4f, kSlot.y * 0.4f};
  Node* count = AddImage(node, "NumRoot", corner, kSlotBadge, "circle", kRed)->GetNode();
  slot.propertyNumRoot = count;
  slot.Num = AddText(count, "Num", {}, kSlotBadge, 40, kWhite);
  Node* add = AddImage(node, "Add", corner, kSlotBadge, "circle", kGreen)->GetNode();
  AddText(add, "Text", {}, kSlotBadge, 48, kWhite, {}, "+");
  slot.propertyAdd = add;
  slot.Meng = AddImage(node, "Meng", {}, kSlot, "box", kMask)->GetNode();
  const Ref<Node> lock = slot.Lock;
  art::NudgeWhenIdle(button, [lock] { return lock && lock->ActiveInHierarchy(); }, "tip.locked", {-x * 0.3f, 170});
}

/// The hint: a bulb, its price in the corner (the ad mark, or a coin and the gold), and a
/// "thinking" mark while the search runs.
void HintSlot(Node* bar, float x) {
  Button* button = AddButton(bar, "btnHint", {x, 0}, kSlot, "box", kHintSlot, {});
  Node* node = button->GetNode();
  auto* hint = node->AddComponent<HintButton>();
  button->onClick = Call(hint, &HintButton::OnPress);
  AddImage(node, "Icon", {0, 6}, kSlotIcon, "icon/bulb", kWhite);
  AddText(node, "Text", {}, kSlot, 24, kWhite, "hint.name")->color.a = 0;  // spoken, not drawn
  const Vec2 corner{kSlot.x * 0.36f, kSlot.y * 0.38f};
  hint->adMark = AddImage(node, "AdMark", corner, {80, 80}, "icon/ad", kWhite)->GetNode();
  Node* gold = AddImage(node, "GoldPrice", {0, -kSlot.y * 0.42f}, {170, 56}, "box", kPanel)->GetNode();
  AddImage(gold, "Coin", {-50, 0}, {44, 44}, "icon/coin", kGold);
  AddText(gold, "Price", {22, 0}, {100, 50}, 36, kWhite, {}, std::to_string(HintButton::kGoldPrice));
  gold->SetActive(false);
  hint->goldPrice = gold;
  Node* thinking = AddImage(node, "Thinking", {}, kSlot, "box", kMask)->GetNode();
  AddText(thinking, "Dots", {}, kSlot, 72, kWhite, {}, "...");
  thinking->SetActive(false);
  hint->thinking = thinking;
}

void BoosterBar(Node* view, GameLevelPanel* panel) {
  Node* bar = Pin(Group(view, "BoosterBar", {0, kBarY}), UiAnchor::Edge::Bottom);
  AddImage(bar, "Back", {0, -10}, {1080, 300}, "rect", kPanel);  // down to the screen's bottom edge
  Slot(bar, panel->uOne, "btnHammer", kSlotX[0], "icon/hammer", Call(panel, &GameLevelPanel::OnBtnHammer), UseItemType::Hammer);
  Slot(bar, panel->uTwo, "btnHairdrye", kSlotX[1], "icon/hairdryer", Call(panel, &GameLevelPanel::OnBtnHairdryer),
       UseItemType::Hairdrye);
  Slot(bar, panel->uThree, "btnTime", kSlotX[2], "icon/clock", Call(panel, &GameLevelPanel::OnBtnAddClock));
  HintSlot(bar, kSlotX[3]);
  // The clock tutorial's hand, its fingertip on the clock.
  constexpr Vec2 kHand{200, 200};
  const Vec2 tip = LevelGuide::kFingertip;
  Node* hint = AddImage(bar, "uClockHint", {kSlotX[2] - tip.x * kHand.x, -tip.y * kHand.y}, kHand, "guide/hand", kWhite)->GetNode();
  hint->AddComponent<ScaleAnim>()->scaleUp = {1.1f, 1.1f, 1};
  hint->SetActive(false);
  panel->uClockHint = hint;
  // The clock adds nothing before the level's clock runs: a press then says so instead of
  // doing nothing (the padlock has its own tip).
  const Ref<Node> clockLock = panel->uThree.Lock;
  const Ref<Node> pointing(hint);
  art::NudgeWhenIdle(bar->Find("btnTime")->GetComponent<Button>(),
                     [clockLock, pointing] {
                       return !PlayFlow::Current().LevelInPlay() && !GameGuideSystem::IsShowing() &&
                              !(clockLock && clockLock->ActiveInHierarchy()) && !(pointing && pointing->ActiveSelf());
                     },
                     "tip.firstmove", {-kSlotX[2] * 0.3f, 170});
  // The two slot looks, kept out of sight and copied onto each slot's background.
  Node* looks = Group(bar, "SlotLooks");
  panel->uLockImg = AddImage(looks, "uLockImg", {}, kSlot, "box", kLockedSlot);
  panel->uULockImg = AddImage(looks, "uULockImg", {}, kSlot, "box", kUnlockedSlot);
  looks->SetActive(false);
}

}  // namespace

std::unique_ptr<Node> BuildLevelView() {
  auto view = View("GameLevelPanel", art::layer::kLevel);
  auto* panel = view->AddComponent<GameLevelPanel>();
  panel->uCanva = view.get();
  TopBand(view.get(), panel);
  Goal(view.get());
  BoosterHint(view.get(), panel);
  BoosterBar(view.get(), panel);
  return view;
}

}  // namespace sg
