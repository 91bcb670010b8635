/*
 * Turns the node tree into flat lists to paint. Both walks start at the scene's root and go parent
 * before children, so tree order is the order of collection. Sprites are then sorted, while texts
 * stay as collected. PlaceSprite works out the position, size and flips of one sprite.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawStyle.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"

namespace sg {

namespace {
struct Entry {
  SpriteRenderer* renderer;
  float z;
  std::size_t treeIndex;
};

void Collect(const Node& node, std::vector<Entry>& out) {
  // ActiveSelf is enough here: the walk comes down from the root and never enters an inactive
  // node's subtree.
  if (!node.ActiveSelf()) return;
  for (auto& c : node.Components()) {
    auto* r = dynamic_cast<SpriteRenderer*>(c.get());
    if (r && r->Enabled() && !r->sprite.Empty()) out.push_back({r, DrawStyle::DrawnDepth(node), out.size()});
  }
  for (auto& child : node.Children()) Collect(*child, out);
}
}  // namespace

std::vector<SpriteRenderer*> SpriteDrawOrder(const Scene& scene) {
  std::vector<Entry> entries;
  Collect(*scene.Root(), entries);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    // std::sort does not keep equal elements in order, so the collection index settles ties and
    // the order stays the same from frame to frame.
    return a.treeIndex < b.treeIndex;
  });
  std::vector<SpriteRenderer*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.renderer);
  return out;
}

namespace {
void CollectTexts(const Node& node, std::vector<Text*>& out) {
  // A canvas ends the walk for its whole subtree, not only for its own node.
  if (!node.ActiveSelf() || node.GetComponent<Canvas>()) return;
  for (auto& c : node.Components())
    if (auto* t = dynamic_cast<Text*>(c.get()); t && t->Enabled()) out.push_back(t);
  for (auto& child : node.Children()) CollectTexts(*child, out);
}
}  // namespace

std::vector<Text*> WorldTextOrder(const Scene& scene) {
  std::vector<Text*> out;
  CollectTexts(*scene.Root(), out);
  return out;
}

SpritePlacement PlaceSprite(const SpriteRenderer& renderer) {
  const Node* node = renderer.GetNode();
  if (!node) return {{}, renderer.sprite.size, 0, renderer.flipX, false};
  const Vec3 scale = node->LossyScale();
  // Sizes stay positive and the sign goes into the flips. A renderer with flipX on a node with x
  // scale -1 is flipped twice, so flipX comes out false.
  return {DrawStyle::DrawnAt(*node),
          {renderer.sprite.size.x * std::fabs(scale.x), renderer.sprite.size.y * std::fabs(scale.y)},
          node->Rotation(), renderer.flipX != (scale.x < 0), scale.y < 0};
}

}  // namespace sg
