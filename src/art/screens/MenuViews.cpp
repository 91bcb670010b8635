// The pause and settings window, the shop, the booster offer and the rank page.

#include <array>
#include <string>
#include <string_view>

#include "art/screens/Nudge.h"
#include "art/screens/ScreenArt.h"
#include "art/screens/StoreCounter.h"
#include "screens/GameBuyPanel.h"
#include "screens/GamePausePanel.h"
#include "screens/GameRankVornPanel.h"
#include "screens/GameUseItemPanel.h"
#include "ui/UiKit.h"

namespace sg {
namespace {

using namespace ui;

// Size shared by the full-width action buttons of the pause, shop, offer and rank screens. The
// vertical spacing in each of them is worked out around its height of 130, so a taller button
// needs those positions moved too.
constexpr Vec2 kWide{520, 130};
constexpr Vec2 kCloseSize{100, 100};
constexpr Vec2 kIcon{70, 70};
constexpr Vec2 kPlus{70, 70};
constexpr Vec2 kOfferIcon{200, 200};
constexpr int kTitleFont = 72;
constexpr int kCaptionFont = 48;
constexpr Color kSwitchOff = Color::FromRgb8(180, 176, 168);
constexpr Color kPageBack = Color::FromRgb8(38, 58, 104);
constexpr Color kBarBack = Color::FromRgb8(20, 28, 48);
constexpr Color kPurple = Color::FromRgb8(150, 90, 210);

// The same cross serves several windows, so the caller chooses both the place and the handler. In
// the pause window it is bound to the continue handler, which makes closing and resuming one
// action.
Button* Close(Node* box, Vec2 at, std::function<void()> onClick) {
  return AddButton(box, "btnClose", at, kCloseSize, "icon/close", kRed, std::move(onClick));
}

/// The gold and lives bar across the top of the screen, with its two "+" controls.
void TopBar(Node* view, GoldLivesPanel* panel, std::function<void()> addGold) {
  // The bar spans y 810 to 950 (centre 880, height 140). The hidden LevelCover below it spans 700
  // to 820, so it overlaps the bar by 10 and takes in the level's row at 770, whose 70-high labels
  // reach from 735 to 805.
  Node* bar = Pin(Group(view, "TopBar", {0, 880}), UiAnchor::Edge::Top);
  // Opaque: it covers the bar of the screen beneath.
  AddImage(bar, "Back", {}, {1080, 140}, "rect", kBarBack);
  // Over a level the bar reaches down over the level's clock and gold row as well, so the
  // screen shows one gold figure, not a second one dimmed beneath (the shop shows it then).
  AddImage(bar, "LevelCover", {0, -120}, {1080, 120}, "rect", kBarBack)->GetNode()->SetActive(false);
  AddImage(bar, "GoldIcon", {-440, 0}, kIcon, "icon/coin", kGold);
  panel->uiGold = AddText(bar, "uiGold", {-310, 0}, {180, 70}, 48, kWhite);
  panel->uiGold->GetNode()->AddComponent<art::StoreCounter>()->read = art::GoldFigure;
  // An empty function means the screen has no way to add gold, as on the rank page, and the
  // control is left out. The test has to come before the move, which gives the function away.
  if (addGold) {
    Button* plus = AddCaptionButton(bar, "btnAddGameGold", {-180, 0}, kPlus, kGreen, {}, std::move(addGold));
    // The sign is written straight into the label. The lookup depends on the button's label child
    // being named "Text".
    plus->GetNode()->Find("Text")->GetComponent<Text>()->text = "+";
  }
  AddImage(bar, "HpIcon", {60, 0}, kIcon, "icon/heart", kRed);
  panel->uiHp = AddText(bar, "uiHp", {140, 0}, {90, 70}, 48, kWhite);
  panel->uiHp->GetNode()->AddComponent<art::StoreCounter>()->read = art::LivesFigure;
  Node* time = Group(bar, "uiHPTime", {300, 0});
  AddText(time, "Text", {}, {220, 70}, 44, kWhite);
  // The panel gets the group, not the label inside it, so hiding this node hides the countdown as
  // a whole, and changing its words means going down to the "Text" child.
  panel->uiHPTime = time;
  Button* plus = AddCaptionButton(bar, "btnAddGameHP", {450, 0}, kPlus, kGreen, {}, Call(panel, &GoldLivesPanel::AddGameHP));
  plus->GetNode()->Find("Text")->GetComponent<Text>()->text = "+";
  // The button stands at x 450, close to the right edge at 540, so the tip is shifted left and
  // down to keep it on the screen.
  art::NudgeWhenIdle(plus, art::LivesFull, "tip.livesfull", {-220, -120});
}

// --- pause and settings ---

/// One switch of the settings list: its control, label and on-mark. A new switch is one more
/// row here and one handler on the panel.
struct SwitchRow {
  // These views point at string literals in the table below, so they stay valid for the whole run.
  // Text built at run time must not be stored here.
  std::string_view button;
  std::string_view labelKey;
  std::string_view markName;
  // Which field of the panel receives the on-mark. A pointer to member lets one loop fill a
  // different field for each row.
  Ref<Node> GamePausePanel::*mark;
  void (GamePausePanel::*press)();
};

// The array's length is deduced from its rows, and the rows appear on screen from top to bottom in
// this order. The buttons under the list are placed from that length as well.
constexpr std::array kSwitches{
    SwitchRow{"btnAudio", "yinxiao", "uiAudioOn", &GamePausePanel::uiAudioOn, &GamePausePanel::OnBtnAudio},
    SwitchRow{"btnMusic", "yinyue", "uiMusicOn", &GamePausePanel::uiMusicOn, &GamePausePanel::OnBtnMusic},
    SwitchRow{"btnZhenDong", "zhendong", "uiZhenDOn", &GamePausePanel::uiZhenDOn, &GamePausePanel::OnBtnZhenDong},
    SwitchRow{"btnColorBlind", "set.colorblind", "uiColorBlindOn", &GamePausePanel::uiColorBlindOn,
              &GamePausePanel::OnBtnColorBlind},
};
constexpr float kFirstSwitchY = 340;
constexpr float kSwitchStep = 120;
constexpr Vec2 kSwitchSize{200, 90};

// Each toggle is a grey button with its knob on the left, and a green mark of the same size with
// its knob on the right lies on top. Showing or hiding that one mark flips the whole look. Nothing
// here reads the saved settings: the marks are left as built, and the panel has to set them.
void Switches(Node* setting, GamePausePanel* panel) {
  float y = kFirstSwitchY;
  for (const SwitchRow& row : kSwitches) {
    AddText(setting, std::string(row.labelKey), {-170, y}, {360, 90}, kCaptionFont, kInk, row.labelKey);
    Button* toggle = AddButton(setting, std::string(row.button), {210, y}, kSwitchSize, "box", kSwitchOff,
                               Call(panel, row.press));
    Node* node = toggle->GetNode();
    AddImage(node, "Knob", {-55, 0}, {76, 76}, "circle", kWhite);
    Image* on = AddImage(node, std::string(row.markName), {}, kSwitchSize, "box", kGreen);
    AddImage(on->GetNode(), "Knob", {55, 0}, {76, 76}, "circle", kWhite);
    // Member access binds tighter than the pointer-to-member operator, so this reads as the
    // panel's field selected by row.mark.
    panel->*row.mark = on->GetNode();
    y -= kSwitchStep;
  }
}

}  // namespace

// Builds two pages in one box: the settings list and the warning that leaving costs a life. They
// occupy the same area, so the panel must show one at a time; the warning starts hidden.
std::unique_ptr<Node> BuildPauseView() {
  auto view = View("GamePausePanel", art::layer::kDialog);
  auto* panel = view->AddComponent<GamePausePanel>();
  // Tall enough that the skip control's "watch an ad" line stays inside the box.
  Node* box = Dialog(view.get(), {860, 1300});
  panel->uTitle = AddText(box, "Title", {0, 520}, {760, 110}, kTitleFont, kInk);

  Node* setting = Group(box, "uSetting");
  panel->uSetting = setting;
  Switches(setting, panel);
  // Where a further switch would go: 340 - 120 * 4 = -140, which puts the three buttons at -180,
  // -330 and -480. The line under the last one ends at -600, inside the box's lower edge at -650.
  // A fifth switch moves all of this down by 120 and past that edge, so the box would have to
  // grow.
  const float below = kFirstSwitchY - kSwitchStep * static_cast<float>(kSwitches.size());
  panel->uContinue = AddCaptionButton(setting, "btnContinue", {0, below - 40}, kWide, kGreen, "jixuyouxi",
                                      Call(panel, &GamePausePanel::OnBtnContinue))->GetNode();
  panel->btnHome = AddCaptionButton(setting, "btnBackMain", {0, below - 190}, kWide, kBlue, "homeui",
                                    Call(panel, &GamePausePanel::OnBtnBackMain))->GetNode();
  Button* next = AddCaptionButton(setting, "btnNextLevel", {0, below - 340}, kWide, kPurple, "xiayiguan",
                                  Call(panel, &GamePausePanel::OnBtnNextLevel));
  MarkAsAdvertisement(next);
  AddText(next->GetNode(), "Ad", {0, -95}, {520, 50}, 32, kInk, "set.skipad");
  panel->uNext = next->GetNode();
  // The cross belongs to the settings page, so it disappears with it; the warning page is left
  // through its own two buttons.
  panel->uClose = Close(setting, {350, 570}, Call(panel, &GamePausePanel::OnBtnContinue))->GetNode();

  Node* cost = Group(box, "uCost");
  panel->uCost = cost;
  panel->uLevel = AddText(cost, "uLevel", {0, 300}, {760, 90}, kCaptionFont + 8, kInk);
  AddText(cost, "Tip", {0, 150}, {760, 140}, 40, kInk, "tuichutishi");
  AddImage(cost, "Heart", {-40, 0}, {100, 100}, "icon/heart", kRed);
  AddText(cost, "Cost", {60, 0}, {120, 100}, 56, kRed, {}, "-1");
  AddCaptionButton(cost, "btnBackMain2", {0, -220}, kWide, kOrange, "likai", Call(panel, &GamePausePanel::OnBtnBackMain2));
  // This shares its name with the settings page's button, so a search by name should start from
  // the page, not from the box. Both call the same handler.
  AddCaptionButton(cost, "btnContinue", {0, -370}, kWide, kGreen, "jixuyouxi", Call(panel, &GamePausePanel::OnBtnContinue));
  cost->SetActive(false);
  return view;
}

// --- shop ---

namespace {

/// A price control: coin, price and the "Buy" word.
Button* GoldButton(Node* group, GameBuyPanel* panel, Vec2 at, Ref<Text>& price) {
  // The name and handler are the same in each offer, and the handler takes no argument, so the
  // panel must know from its own state what is being bought. The price label is handed back
  // through the reference with no text yet.
  Button* button = AddButton(group, "btnGoldBuy", at, kWide, "box", kOrange, Call(panel, &GameBuyPanel::OnBtnGoldBuy));
  Node* node = button->GetNode();
  AddImage(node, "GoldIcon", {-180, 0}, {80, 80}, "icon/coin", kGold);
  price = AddText(node, "Price", {-50, 0}, {170, 80}, kCaptionFont, kWhite);
  AddText(node, "Text", {130, 0}, {200, 80}, kCaptionFont, kWhite, "gouamidaoju");
  return button;
}

Button* AdsButton(Node* group, GameBuyPanel* panel, Vec2 at, std::string_view captionKey) {
  Button* button = AddCaptionButton(group, "btnAdsBuy", at, kWide, kGreen, captionKey, Call(panel, &GameBuyPanel::OnBtnAdsBuy), 44);
  MarkAsAdvertisement(button);
  return button;
}

// Carries the nodes from the builder to the panel's fields. It owns nothing: the nodes belong to
// the view's tree.
struct BoosterOffer {
  Node* group;
  Node* gold;
  Node* ads;
};

// The gold and advertisement buttons sit on the same spot, so the panel must show one and hide the
// other. Each caption is a child of its button, 190 above it, and therefore switches along with
// it.
BoosterOffer Booster(Node* box, GameBuyPanel* panel, const char* name, const char* icon, std::string_view caption,
                     std::string_view adsCaption, Ref<Text>& price) {
  Node* group = Group(box, name);
  AddImage(group, "Icon", {0, 200}, kOfferIcon, icon, kInk);
  // Each control names what it gives above it (three for gold, one for an advertisement), so the
  // offer never reads "x3" over a button that gives one.
  BoosterOffer offer{group, GoldButton(group, panel, {0, -160}, price)->GetNode(),
                     AdsButton(group, panel, {0, -160}, "shop.watch")->GetNode()};
  AddText(offer.gold, "Caption", {0, 190}, {760, 90}, 56, kInk, caption);
  AddText(offer.ads, "Caption", {0, 190}, {760, 90}, 56, kInk, adsCaption);
  group->SetActive(false);
  return offer;
}

}  // namespace

// Five offers share the box: three boosters, gold and lives. All are built hidden, so the window
// shows its title and cross but no offer until the panel activates a group.
std::unique_ptr<Node> BuildShopView() {
  auto view = View("GameBuyPanel", art::layer::kOverlay);
  auto* panel = view->AddComponent<GameBuyPanel>();
  Node* box = Dialog(view.get(), {900, 1100});
  AddText(box, "Title", {0, 450}, {760, 110}, kTitleFont, kInk, "shop.title");
  Close(box, {360, 460}, Call(panel, &GameBuyPanel::OnBtnClose));  // clear of the rounded corner

  const BoosterOffer time = Booster(box, panel, "uTime", "icon/clock", "shop.clock", "shop.clockone", panel->mGoldTxt);
  panel->uTime = time.group;
  panel->goldTimeBtn = time.gold;
  panel->adsTimeBtn = time.ads;
  const BoosterOffer hammer = Booster(box, panel, "uHammer", "icon/hammer", "shop.hammer", "shop.hammerone", panel->mHammerGold);
  panel->uHammer = hammer.group;
  panel->goldHammerBtn = hammer.gold;
  panel->adsHammerBtn = hammer.ads;
  const BoosterOffer hair =
      Booster(box, panel, "uHairdryer", "icon/hairdryer", "shop.hairdryer", "shop.hairdryerone", panel->mHairdryerGold);
  panel->uHairdryer = hair.group;
  panel->goldHairBtn = hair.gold;
  panel->adsHairBtn = hair.ads;

  // Gold can't be bought with gold, so both controls here are advertisements. The upper one uses
  // the handler shared with the other offers; the lower one has its own handler and a line beneath
  // it for the panel to fill.
  Node* gold = Group(box, "uGold");
  panel->uGold = gold;
  AddImage(gold, "Icon", {-70, 220}, {180, 180}, "icon/coin", kGold);
  panel->TXTgold = AddText(gold, "TXTgold", {110, 220}, {220, 110}, 72, kInk);
  AdsButton(gold, panel, {0, 40}, "shop.watch");
  AddText(gold, "AdGoldCaption", {0, -120}, {760, 70}, 40, kInk, "shop.gold");
  Button* adsGold = AddCaptionButton(gold, "btnAdsGold", {0, -220}, kWide, kPurple, "shop.adgold",
                                     Call(panel, &GameBuyPanel::OnBtnAdsGold), 44);
  MarkAsAdvertisement(adsGold);
  panel->btnAdsGold = adsGold;
  panel->uAdsGoldLeft = AddText(gold, "uAdsGoldLeft", {0, -330}, {760, 70}, 40, kInk);
  gold->SetActive(false);

  Node* hp = Group(box, "uHP");
  panel->uHP = hp;
  AddImage(hp, "Icon", {0, 230}, kOfferIcon, "icon/heart", kRed);
  // Placed at the heart's own centre and added after it, so the figure is drawn on top of the
  // icon.
  panel->uiCount = AddText(hp, "uiCount", {0, 230}, {160, 110}, 72, kWhite);
  AddText(hp, "NextLife", {-90, 60}, {420, 80}, 40, kInk, "shop.nextlife");
  panel->uTihp = AddText(hp, "uTihp", {190, 60}, {220, 80}, 48, kInk);
  // The button builder fills a text reference, so a local one carries the label over to the
  // panel's field. The copy has to follow the call, since the reference is empty before it.
  Ref<Text> lifePrice;
  GoldButton(hp, panel, {0, -110}, lifePrice);
  panel->buyhpgold = lifePrice;
  // Unlike in the booster offers, both ways to pay have their own place: centres at -110 and -270
  // with a height of 130 leave a gap of 30, so they can be shown together.
  AdsButton(hp, panel, {0, -270}, "shop.watch");
  hp->SetActive(false);

  // Added last so that the bar is drawn over the dialog.
  TopBar(view.get(), panel, Call(panel, &GameBuyPanel::AddGameGold));
  return view;
}

// --- booster offer ---

namespace {

struct OfferGroup {
  Node* group;
  Node* ads;
  Node* use;
};

// Using the booster and watching for it are two buttons on one spot with separate handlers, so the
// panel must show just one of them. The second takes the first one's name with "Ads" appended,
// which keeps lookups by name distinct.
OfferGroup Offer(Node* box, GameUseItemPanel* panel, const char* name, const char* icon, std::string_view text,
                 std::string_view useName, void (GameUseItemPanel::*use)(), void (GameUseItemPanel::*ads)()) {
  Node* group = Group(box, name);
  AddImage(group, "Icon", {0, 150}, kOfferIcon, icon, kInk);
  AddText(group, "Text", {0, -30}, {780, 130}, 42, kInk, text);
  OfferGroup out{group, nullptr, nullptr};
  out.use = AddCaptionButton(group, std::string(useName), {0, -220}, kWide, kGreen, "offer.use", Call(panel, use))->GetNode();
  Button* watch = AddCaptionButton(group, std::string(useName) + "Ads", {0, -220}, kWide, kPurple, "shop.watch", Call(panel, ads), 44);
  MarkAsAdvertisement(watch);
  out.ads = watch->GetNode();
  group->SetActive(false);
  return out;
}

}  // namespace

// Both booster groups start hidden and overlap in the box; the panel activates the one being
// offered.
std::unique_ptr<Node> BuildUseItemView() {
  auto view = View("GameUseItemPanel", art::layer::kDialog);
  auto* panel = view->AddComponent<GameUseItemPanel>();
  Node* box = Dialog(view.get(), {860, 900});
  AddText(box, "Title", {0, 340}, {760, 110}, kTitleFont, kInk, "offer.title");
  Close(box, {360, 380}, Call(panel, &GameUseItemPanel::OnBtnClose));
  const OfferGroup hammer = Offer(box, panel, "uChuizi", "icon/hammer", "offer.hammer", "btnUseChuiZi",
                                  &GameUseItemPanel::OnBtnUseChuiZi, &GameUseItemPanel::OnBtnUseChuiZiAds);
  panel->uChuizi = hammer.group;
  panel->uChuiAds = hammer.ads;
  panel->uChuiUse = hammer.use;
  const OfferGroup hair = Offer(box, panel, "uXiChengQi", "icon/hairdryer", "offer.hairdryer", "btnUseChuiFengJi",
                                &GameUseItemPanel::OnBtnUseChuiFengJi, &GameUseItemPanel::OnBtnUseChuiFengJiAds);
  panel->uXiChengQi = hair.group;
  panel->uXiAds = hair.ads;
  panel->uXiUse = hair.use;
  return view;
}

// --- rank ---

std::unique_ptr<Node> BuildRankView() {
  auto view = View("GameRankVornPanel", art::layer::kOverlay);
  auto* panel = view->AddComponent<GameRankVornPanel>();
  AddImage(view.get(), "Background", {}, kCanvasSize, "rect", kPageBack, true);
  Node* box = AddImage(view.get(), "Box", {0, 40}, {860, 1000}, "box", kDialog, true)->GetNode();
  AddImage(box, "Star", {0, 380}, {150, 150}, "icon/star", kGold);
  AddText(box, "Title", {0, 240}, {760, 110}, kTitleFont, kInk, "rank.title");
  // Ties a statistic's caption key to the panel field that will hold its value label, so a new
  // line needs one more row below and one more field on the panel.
  struct Row {
    const char* name;
    std::string_view key;
    Ref<Text> GameRankVornPanel::*value;
  };
  // Rows fall at 80, -60 and -200 within a box that reaches down to -500, which leaves room for
  // two more at this step.
  float y = 80;
  for (const Row& row : {Row{"uRankLevel", "rank.level", &GameRankVornPanel::uRankLevel},
                         Row{"uRankWon", "rank.won", &GameRankVornPanel::uRankWon},
                         Row{"uRankHard", "rank.hard", &GameRankVornPanel::uRankHard}}) {
    AddText(box, std::string(row.name) + "Caption", {-120, y}, {520, 90}, kCaptionFont, kInk, row.key);
    // The value label is created without text, and the panel writes the number through the field
    // set here.
    panel->*row.value = AddText(box, row.name, {280, y}, {200, 90}, 60, kOrange);
    y -= 140;
  }
  // Attached to the view, not the box: the box ends at 40 - 500 = -460 and the button's top is at
  // -575, so it stands clear below.
  AddCaptionButton(view.get(), "btnHome", {0, -640}, kWide, kBlue, "homeui", Call(panel, &GameRankVornPanel::OnBtnHome));
  // The empty function leaves out the gold "+"; the lives "+" is still built.
  TopBar(view.get(), panel, {});
  return view;
}

}  // namespace sg
