// The hairdryer prop and the drag hint.

#include <memory>

#include "art/Art.h"
#include "guides/LevelGuide.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace sg {
namespace {

constexpr int kPropOrder = 30;

std::unique_ptr<Node> Hairdryer() {
  auto node = Node::Make("Hairdrye");
  Node* dryer = node->CreateChild("Haird");
  auto* r = dryer->AddComponent<SpriteRenderer>();
  r->sprite = {"guide/hairdryer", {2, 2}};
  r->sortingOrder = kPropOrder;
  return node;
}

std::unique_ptr<Node> DragHint() {
  auto node = Node::Make("Guide");
  auto* guide = node->AddComponent<LevelGuide>();
  Node* hand = node->CreateChild("hand");
  auto* r = hand->AddComponent<SpriteRenderer>();
  r->sprite = {"guide/hand", {1.2f, 1.2f}};
  r->sortingOrder = kPropOrder;
  guide->uiHand = hand;
  return node;
}

}  // namespace

void RegisterGuideArt(Resources& resources) {
  resources.RegisterTemplate("guide/Hairdrye", Hairdryer);
  resources.RegisterTemplate("guide/Guide", DragHint);
}

}  // namespace sg
