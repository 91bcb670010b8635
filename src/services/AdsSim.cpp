#include "services/AdsSim.h"

#include <string>

#include "art/screens/UiKit.h"
#include "data/GameTexts.h"
#include "platform/Log.h"

namespace sg {

namespace {

using namespace art::ui;

constexpr Color kCardBack = Color::FromRgb8(16, 18, 26);
constexpr Color kStandIn = Color::FromRgb8(255, 210, 60);
constexpr Vec2 kWide{900, 110};

std::string Filled(std::string_view key, int value) {
  std::string text = GameTexts::Get(key);
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

void AdsSim::Awake() {
  auto card = View("AdsSimPanel", kCardLayer);
  Node* root = card.get();
  // Opaque and hit by every press: an advertisement covers the whole game.
  AddImage(root, "Back", {}, kCanvasSize, "rect", kCardBack, true);
  AddImage(root, "Band", {0, 700}, {1080, 260}, "rect", kStandIn);
  AddText(root, "Title", {0, 740}, kWide, 80, kInk, "sim.ad");
  AddText(root, "Note", {0, 640}, kWide, 40, kInk, "sim.adnote");
  kindText_ = AddText(root, "Kind", {0, 300}, kWide, 64, kWhite);
  picture_ = AddImage(root, "Picture", {0, 0}, {420, 420}, "box", kBlue);
  leftText_ = AddText(root, "Left", {0, -350}, kWide, 56, kWhite);
  AddButton(root, "btnClose", {430, 860}, {110, 110}, "icon/close", kWhite, Call(this, &AdsSim::OnBtnClose));
  root->SetActive(false);
  card_ = GetNode()->AddChild(std::move(card));
}

void AdsSim::InitSDK() { isInit = true; }

void AdsSim::ShowInterAds(Callback action) {
  succ_ = std::move(action);
  fai_ = nullptr;
  Show(Kind::Inter, kInterSeconds);
}

void AdsSim::ShowRewardAds(Callback succ, Callback fai) {
  // A request over one still on screen takes its place; the earlier caller hears nothing.
  succ_ = std::move(succ);
  fai_ = std::move(fai);
  Show(Kind::Reward, kRewardSeconds);
}

void AdsSim::Show(Kind kind, int seconds) {
  kind_ = kind;
  left_ = seconds;
  Node* card = card_.get();
  if (!card) {
    Finish(false);
    return;
  }
  card->SetAsLastSibling();
  card->SetActive(true);
  if (Text* text = kindText_.get()) text->text = GameTexts::Get(kind == Kind::Reward ? "sim.reward" : "sim.inter");
  ShowLeft();
  StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

void AdsSim::ShowLeft() {
  if (Text* text = leftText_.get()) {
    if (left_ > 0)
      text->text = Filled("sim.left", left_);
    else
      text->text = GameTexts::Get(kind_ == Kind::Reward ? "sim.rewarded" : "sim.watched");
  }
  // The stand-in's "film": the picture turns a quarter each second.
  if (Image* image = picture_.get()) {
    static constexpr Color kFrames[] = {kBlue, kGreen, kOrange, kRed};
    image->color = kFrames[static_cast<std::size_t>(left_) % 4];
  }
}

Routine AdsSim::CountDown() {
  while (left_ > 0) {
    co_await Seconds{1};
    --left_;
    ShowLeft();
  }
}

void AdsSim::OnBtnClose() {
  if (kind_ == Kind::None) return;
  Finish(kind_ == Kind::Reward && left_ <= 0);
}

bool AdsSim::End(Outcome outcome) {
  if (kind_ == Kind::None) return false;
  if (outcome == Outcome::Error) Log::Info("simulated advertisement failed to play");
  Finish(outcome == Outcome::Reward);
  return true;
}

void AdsSim::Finish(bool rewarded) {
  const Kind kind = kind_;
  kind_ = Kind::None;
  left_ = 0;
  StopRoutine(countdown_);
  if (Node* card = card_.get()) card->SetActive(false);
  // Taken out first: a callback may ask for the next advertisement.
  Callback succ = std::move(succ_);
  Callback fai = std::move(fai_);
  succ_ = nullptr;
  fai_ = nullptr;
  // An interstitial's callback runs however it ended.
  if (kind == Kind::Inter || rewarded) {
    if (succ) succ();
  } else if (fai) {
    fai();
  }
}

}  // namespace sg
