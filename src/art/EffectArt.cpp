// Feedback effects: "effect/effect" (ice breaking, cover counting down) and the door exit effects
// "effect/" + direction + size + colour, one part per door cell in ascending order along the door.

#include <memory>
#include <string>

#include "art/Art.h"
#include "art/TimedRemoval.h"
#include "board/EffectDoorXiaochu.h"
#include "data/BoardMetrics.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace sg {
namespace {

constexpr float kBurstSeconds = 0.5f;
constexpr int kEffectOrder = 20;

std::unique_ptr<Node> Burst() {
  auto node = Node::Make("effect");
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite = {"effect/burst", {1, 1}};
  r->sortingOrder = kEffectOrder;
  node->AddComponent<TimedRemoval>(kBurstSeconds);
  return node;
}

// Builds a row of `cells` sprites centred on the node, running along x for doors facing up or down
// and along y for the others.
std::unique_ptr<Node> DoorExit(const std::string& direction, int cells, int colour) {
  auto node = Node::Make("exit");
  auto* effect = node->AddComponent<EffectDoorXiaochu>();
  const bool alongX = direction == "up" || direction == "down";
  for (int i = 0; i < cells; ++i) {
    Node* part = node->CreateChild("part" + std::to_string(i));
    // Offsets are symmetric about the middle: two cells give -0.5 and 0.5, three give -1, 0 and 1.
    const float along = static_cast<float>(i) - static_cast<float>(cells - 1) * 0.5f;
    part->SetLocalPosition(alongX ? Vec3{along, 0, 0} : Vec3{0, along, 0});
    auto* r = part->AddComponent<SpriteRenderer>();
    r->sprite = {"effect/exit-" + direction + "/" + std::to_string(colour), {1, 1}};
    r->sortingOrder = kEffectOrder;
    // Appended in the order the parts are made, so an index in uEffect is also the cell's place
    // along the door, counted from the low end.
    effect->uEffect.emplace_back(part);
  }
  return node;
}

}  // namespace

// Registers the burst and then one exit template per direction, width and colour.
void RegisterEffectArt(Resources& resources) {
  resources.RegisterTemplate("effect/effect", Burst);
  static constexpr const char* kDirections[] = {"up", "down", "left", "right"};
  static constexpr const char* kSizes[] = {"one", "two", "three"};
  for (const std::string direction : kDirections) {
    // kSizes is indexed by cells - 1, so kWidestDoor must not exceed its number of entries; a
    // wider door needs another size word here.
    for (int cells = 1; cells <= kWidestDoor; ++cells) {
      for (int colour = 1; colour <= kColourCount; ++colour) {
        // The path is joined without separators: up, two cells, colour 3 becomes "effect/uptwo3".
        // The lambda captures by value because it may run after these loop variables are gone.
        resources.RegisterTemplate("effect/" + direction + kSizes[cells - 1] + std::to_string(colour),
                                   [direction, cells, colour] { return DoorExit(direction, cells, colour); });
      }
    }
  }
}

}  // namespace sg
