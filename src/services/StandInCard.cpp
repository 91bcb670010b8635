/*
 * Builds and drives a full-screen card that stands for an advertisement. Build makes the node tree
 * once, hidden, and keeps references to the root and to the parts that change; Show, ShowLeft and
 * Hide then work through those references and do nothing to a part that is gone. No time is
 * counted here: the caller passes the seconds left.
 */
#include "services/StandInCard.h"

#include "data/GameTexts.h"
#include "ui/UiKit.h"

namespace sg {

namespace {

using namespace ui;

constexpr Color kCardBack = Color::FromRgb8(16, 18, 26);
constexpr Color kStandIn = Color::FromRgb8(255, 210, 60);
constexpr Vec2 kWide{900, 110};

// Replaces the first "{0}" only, so "{0} s" with 3 gives "3 s"; a text without the mark comes back
// unchanged.
std::string Filled(std::string_view key, int value) {
  std::string text = GameTexts::Get(key);
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

void StandInCard::Build(Node& parent, std::string name, int layer, std::function<void()> onClose) {
  auto card = View(std::move(name), layer);
  // Taken before the card is moved into the parent at the end, since the steps in between still
  // need the node.
  Node* root = card.get();
  // Opaque and hit by every press: an advertisement covers the whole game.
  AddImage(root, "Back", {}, kCanvasSize, "rect", kCardBack, true);
  AddImage(root, "Band", {0, 700}, {1080, 260}, "rect", kStandIn);
  AddText(root, "Title", {0, 740}, kWide, 80, kInk, "sim.ad");
  AddText(root, "Note", {0, 640}, kWide, 40, kInk, "sim.adnote");
  kind_ = AddText(root, "Kind", {0, 300}, kWide, 64, kWhite);
  picture_ = AddImage(root, "Picture", {0, 0}, {420, 420}, "box", kBlue);
  left_ = AddText(root, "Left", {0, -350}, kWide, 56, kWhite);
  AddButton(root, "btnClose", {430, 860}, {110, 110}, "icon/close", kWhite, std::move(onClose));
  root->SetActive(false);
  root_ = parent.AddChild(std::move(card));
}

void StandInCard::Show(std::string_view kindKey) {
  if (Node* root = root_.get()) {
    root->SetAsLastSibling();
    root->SetActive(true);
  }
  if (Text* text = kind_.get()) text->text = GameTexts::Get(kindKey);
}

void StandInCard::Hide() {
  if (Node* root = root_.get()) root->SetActive(false);
}

void StandInCard::ShowLeft(int left, std::string_view doneKey) {
  if (Text* text = left_.get()) text->text = left > 0 ? Filled("sim.left", left) : GameTexts::Get(doneKey);
  // The stand-in's "film": the picture turns a quarter each second.
  if (Image* image = picture_.get()) {
    static constexpr Color kFrames[] = {kBlue, kGreen, kOrange, kRed};
    // A negative count is raised to 0 before the cast, which would otherwise make a huge unsigned
    // number. The remainder stays within the four colours: 5 gives index 1, kGreen, and 4 gives
    // index 0, kBlue.
    image->color = kFrames[static_cast<std::size_t>(left < 0 ? 0 : left) % 4];
  }
}

}  // namespace sg
