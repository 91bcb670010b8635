#include "services/ShareCard.h"

#include "platform/Log.h"
#include "ui/UiKit.h"

namespace sg {

namespace {
using namespace ui;
constexpr Color kStandIn = Color::FromRgb8(255, 210, 60);
constexpr Color kMessage = Color::FromRgb8(232, 240, 250);
}  // namespace

void ShareCard::Build(Node& parent) {
  auto view = View("ShareCard", kLayer);
  Node* box = Dialog(view.get(), {820, 720});
  // A rounded band inside the card (a square one stuck out of the card's rounded corners), short
  // of the close control, which sits on the card beside it rather than over the band's end.
  AddImage(box, "Band", {-52, 268}, {668, 150}, "box", kStandIn);
  AddText(box, "Title", {-52, 290}, {620, 80}, 52, kInk, "share.title");
  AddText(box, "Note", {-52, 232}, {620, 50}, 32, kInk, "share.note");
  Node* message = AddImage(box, "Message", {0, 40}, {700, 230}, "box", kMessage)->GetNode();
  Image* logo = AddImage(message, "Logo", {-250, 0}, {140, 140}, "shape/1/1", kWhite);
  logo->unit = 140;  // a piece as the board draws it
  logo->cells = {{0, 0}};
  AddText(message, "Text", {80, 0}, {480, 200}, 40, kInk, "share.text");
  AddCaptionButton(box, "btnShareSend", {0, -190}, {520, 120}, kGreen, "share.send", [this] {
    Log::Info("share: the invitation was sent");
    Hide();
  });
  AddButton(box, "btnClose", {340, 290}, {90, 90}, "icon/close", kRed, [this] { Hide(); });
  view->SetActive(false);
  root_ = parent.AddChild(std::move(view));
}

void ShareCard::Show() {
  if (Node* root = root_.get()) {
    root->SetAsLastSibling();
    root->SetActive(true);
  }
}

void ShareCard::Hide() {
  if (Node* root = root_.get()) root->SetActive(false);
}

bool ShareCard::Showing() const {
  const Node* root = root_.get();
  return root && root->ActiveSelf();
}

}  // namespace sg
