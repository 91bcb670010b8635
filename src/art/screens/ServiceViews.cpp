// The login screen (the game's title in pieces and one login button) and the
// privacy terms (a short notice of our own with agree and disagree), both above every screen.

#include "art/screens/GameTitle.h"
#include "art/screens/ScreenArt.h"
#include "screens/GameLoginPanel.h"
#include "screens/GameYinSiPanel.h"
#include "ui/UiKit.h"

namespace sg {

namespace {
using namespace ui;
constexpr Color kLoginBack = Color::FromRgb8(34, 46, 78);
}  // namespace

std::unique_ptr<Node> BuildLoginView() {
  auto view = View("GameLoginPanel", art::layer::kSystem);
  auto* panel = view->AddComponent<GameLoginPanel>();
  AddImage(view.get(), "Back", {}, kCanvasSize, "rect", kLoginBack, true);
  // The title as home draws it; its words stay on the screen for a screen reader.
  Node* title = art::GameTitle(view.get(), {0, 420});
  AddText(title, "Name", {}, {1000, 200}, 40, kWhite, "login.title")->color.a = 0;
  AddText(view.get(), "Note", {0, 250}, {1000, 90}, 44, kWhite, "login.note");
  panel->uLogin = AddCaptionButton(view.get(), "btnLogin", {0, -420}, {620, 150}, kGreen, "login.button",
                                   Call(panel, &GameLoginPanel::OnBtnLogin), 60)
                      ->GetNode();
  return view;
}

std::unique_ptr<Node> BuildPrivacyView() {
  // Above the login screen, which stays open under it.
  auto view = View("GameYinSiPanel", art::layer::kSystem + 1);
  auto* panel = view->AddComponent<GameYinSiPanel>();
  // Wide enough to hide the login screen's title row beneath it, whose end pieces would
  // otherwise show as slivers either side of the card.
  Node* box = Dialog(view.get(), {1000, 1260});
  AddText(box, "Title", {0, 520}, {860, 110}, 68, kInk, "privacy.title");
  AddText(box, "Body", {0, 110}, {860, 640}, 38, kInk, "privacy.body");
  AddCaptionButton(box, "btnAgree", {0, -320}, {600, 140}, kGreen, "privacy.agree",
                   Call(panel, &GameYinSiPanel::OnBtnAgree), 56);
  AddCaptionButton(box, "btnNoAgree", {0, -490}, {600, 120}, kRed, "privacy.decline",
                   Call(panel, &GameYinSiPanel::OnBtnNoAgree), 48);
  return view;
}

}  // namespace sg
