// The hairdryer prop, the drag hint and the bomb's explosion.

#include <memory>

#include "art/Art.h"
#include "guides/LevelGuide.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "shapes/EffectBoom.h"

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

std::unique_ptr<Node> Explosion() {
  auto node = Node::Make("Boom");
  node->AddComponent<EffectBoom>();
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite = {"effect/burst", {2.6f, 2.6f}};
  r->sortingOrder = kPropOrder;
  return node;
}

}  // namespace

void RegisterGuideArt(Resources& resources) {
  resources.RegisterTemplate("guide/Hairdrye", Hairdryer);
  resources.RegisterTemplate("guide/Guide", DragHint);
  resources.RegisterTemplate("guide/Boom", Explosion);
}

}  // namespace sg
