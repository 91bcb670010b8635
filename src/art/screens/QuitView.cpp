// The question the back key asks on the home screen: quit the game, or stay.

#include "art/screens/ScreenArt.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "screens/BackKey.h"
#include "ui/UiKit.h"

namespace sg {
namespace {

using namespace ui;

constexpr Vec2 kBox{820, 560};
constexpr Vec2 kChoice{340, 130};

}  // namespace

// Builds the dialog under the name BackKey defines, so both sides share one constant.
std::unique_ptr<Node> BuildQuitView() {
  auto view = View(BackKey::kQuitView, art::layer::kDialog);
  Node* root = view.get();
  Node* box = Dialog(root, kBox);
  AddText(box, "Question", {0, 110}, {760, 140}, 60, kInk, "quit.ask");
  // The click handlers outlive this function, so they hold a Ref and check it before use instead
  // of keeping a bare pointer.
  Ref<Node> self(root);
  Button* yes = AddButton(box, "btnYes", {-190, -130}, kChoice, "box", kRed, [self] {
    if (Node* n = self.get())
      if (Scene* scene = n->GetScene()) scene->Services().App().Quit();
  });
  AddText(yes->GetNode(), "Text", {}, kChoice, 48, kWhite, "quit.yes");
  Button* no = AddButton(box, "btnNo", {190, -130}, kChoice, "box", kGreen, [self] {
    // Staying only hides the view; it remains in the tree and can be shown again.
    if (Node* n = self.get()) n->SetActive(false);
  });
  AddText(no->GetNode(), "Text", {}, kChoice, 48, kWhite, "quit.no");
  // Starts hidden, since the question is asked only on demand.
  view->SetActive(false);
  return view;
}

}  // namespace sg
