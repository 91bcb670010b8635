#include "screens/BackKey.h"

#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "run/GameMgr.h"

namespace sg {

namespace {
// The controls that back stands for in a dialog, most specific first: close, continue the game
// (or a tutorial card), cancel the armed booster, leave for home.
constexpr std::string_view kCancelControls[] = {"btnClose", "btnNo", "btnStoreCancel", "btnContinue", "btnHideClose",
                                                "btnCloseOtherGame", "btnTipNoSure", "btnBackMain", "btnHome"};

// A view counts when something of it is on screen (the error box's canvas stays on, empty).
bool Showing(const Node& view) {
  for (const UiElement* e : view.GetComponentsInChildren<UiElement>())
    if (e->color.a > 0) return true;
  return false;
}

bool Press(Node* root, std::string_view name) {
  Node* node = root ? root->FindDeep(name) : nullptr;
  // A view may hold several of one name (a close control per group): the one shown counts.
  if (node && !node->ActiveInHierarchy()) {
    node = nullptr;
    for (Button* b : root->GetComponentsInChildren<Button>())
      if (b->GetNode()->name == name && b->GetNode()->ActiveInHierarchy()) {
        node = b->GetNode();
        break;
      }
  }
  Button* button = node ? node->GetComponent<Button>() : nullptr;
  if (!button || !node->ActiveInHierarchy() || !button->interactable) return false;
  button->Click();
  return true;
}
}  // namespace

void BackKey::Update(float /*dt*/) {
  if (GetScene()->Input().BackPressedThisFrame()) Back();
}

Node* BackKey::TopView() const {
  // The screens' views sit under the root; the services' cards (an advertisement, the store's
  // login, the share sheet) under their own objects.
  Node* top = nullptr;
  int topOrder = 0;
  std::vector<Node*> todo{GetScene()->Root()};
  while (!todo.empty()) {
    Node* node = todo.back();
    todo.pop_back();
    for (const auto& child : node->Children()) {
      if (!child->ActiveSelf()) continue;
      const Canvas* canvas = child->GetComponent<Canvas>();
      if (!canvas) {
        todo.push_back(child.get());
        continue;
      }
      if (!Showing(*child)) continue;
      if (!top || canvas->sortingOrder >= topOrder) top = child.get(), topOrder = canvas->sortingOrder;
    }
  }
  return top;
}

void BackKey::Back() {
  Node* top = TopView();
  if (!top) return;
  const GameMgr* mgr = GameMgr::Instance();
  if (mgr && top == mgr->uiLevelPanel.get()) {
    // An armed booster is put away first, as its own cancel control does.
    if (!Press(top, "btnTipNoSure")) Press(top, "btnstop");
    return;
  }
  if (mgr && top == mgr->uiInitPanel.get()) {
    // A card over the home screen closes first; only the home screen itself asks to quit.
    if (Press(top, "btnCloseOtherGame")) return;
    if (Node* quit = GetScene()->Root()->Find(kQuitView)) quit->SetActive(true);
    return;
  }
  // The first-start screens (terms, login) have no cancel: back leaves them be.
  if (mgr && (top == mgr->uiYingSi.get() || top == mgr->uiLogin.get())) return;
  for (std::string_view name : kCancelControls)
    if (Press(top, name)) return;
}

}  // namespace sg
