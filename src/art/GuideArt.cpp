// The hairdryer prop, the drag hint, the bomb's explosion, and the hammer, its shards and the
// booster tutorials' pointing hand.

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
  // The hint moves the hand's node; its picture hangs off it so the fingertip is on the cell.
  Node* hand = node->CreateChild("hand");
  Node* picture = hand->CreateChild("picture");
  picture->SetLocalPosition(LevelGuide::PictureAt(LevelGuide::kHandOffset));
  auto* r = picture->AddComponent<SpriteRenderer>();
  r->sprite = {"guide/hand", {LevelGuide::kHandSide, LevelGuide::kHandSide}};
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

/// One sprite of `size` cells at `at`, drawn over the board.
std::unique_ptr<Node> Prop(const char* name, const char* sprite, Vec2 size, Vec3 at) {
  auto node = Node::Make(name);
  Node* picture = node->CreateChild("picture");
  picture->SetLocalPosition(at);
  auto* r = picture->AddComponent<SpriteRenderer>();
  r->sprite = {sprite, size};
  r->sortingOrder = kPropOrder;
  return node;
}

}  // namespace

void RegisterGuideArt(Resources& resources) {
  resources.RegisterTemplate("guide/Hairdrye", Hairdryer);
  resources.RegisterTemplate("guide/Guide", DragHint);
  resources.RegisterTemplate("guide/Boom", Explosion);
  // The hammer hangs over the upper right of the piece it strikes.
  resources.RegisterTemplate("guide/Hammer", [] { return Prop("Hammer", "icon/hammer", {1.4f, 1.4f}, {0.4f, 0.4f, 0}); });
  resources.RegisterTemplate("guide/suikuai2", [] { return Prop("suikuai2", "effect/burst", {1.6f, 1.6f}, {0, 0, 0}); });
  // The booster tutorials' hand is placed half a cell right of and below the piece's cell.
  resources.RegisterTemplate("guide/hand", [] {
    const float side = LevelGuide::kHandSide;
    return Prop("hand", "guide/hand", {side, side}, LevelGuide::PictureAt({0.5f, -0.5f}));
  });
}

}  // namespace sg
