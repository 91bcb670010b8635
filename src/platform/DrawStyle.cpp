/*
 * Works out where a node is drawn by adding the shifts of enabled styles, from the node up to the
 * root, to its world position. The two Ease methods set the node's own shift so that the drawn
 * place does not change at first, then let a tween on the scene shrink that shift to zero.
 */
#include "platform/DrawStyle.h"

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {

DrawStyle& DrawStyle::Of(Node& node) {
  if (DrawStyle* style = node.GetComponent<DrawStyle>()) return *style;
  return *node.AddComponent<DrawStyle>();
}

Vec2 DrawStyle::ShiftOf(const Node& node) {
  Vec2 shift{};
  for (const Node* n = &node; n; n = n->Parent())
    if (const DrawStyle* style = n->GetComponent<DrawStyle>(); style && style->Enabled())
      shift = shift + style->jumpShift + style->holdBack;
  return shift;
}

const DrawStyle* DrawStyle::ClipOf(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (const DrawStyle* style = n->GetComponent<DrawStyle>();
        style && style->Enabled() && style->clipSide != ClipSide::None)
      return style;
  return nullptr;
}

Vec2 DrawStyle::DrawnAt(const Node& node) { return node.Position().xy() + ShiftOf(node); }

float DrawStyle::DrawnDepth(const Node& node) {
  float z = node.Position().z;
  for (const Node* n = &node; n; n = n->Parent())
    if (const DrawStyle* style = n->GetComponent<DrawStyle>(); style && style->Enabled()) z += style->depthShift;
  return z;
}

void DrawStyle::EaseDepth(Node& node, float drawnFrom) {
  const float now = DrawnDepth(node);
  if (now == drawnFrom) return;
  DrawStyle& style = Of(node);
  // The old tween must go first, or two would write depthShift in the same frames.
  style.depth_.Kill();
  const float start = drawnFrom - now + style.depthShift;
  style.depthShift = start;
  Scene* scene = node.GetScene();
  if (!scene || start == 0) return;
  DrawStyle* self = &style;
  style.depth_ = scene->Tweens().Float(self, 1.f, 0.f, kJumpSeconds, [self, start](float left) { self->depthShift = start * left; });
}

void DrawStyle::EaseJump(Node& node, Vec2 drawnFrom) {
  const Vec2 now = DrawnAt(node);
  if (now.x == drawnFrom.x && now.y == drawnFrom.y) return;  // no jump; one under way goes on
  DrawStyle& style = Of(node);
  style.jump_.Kill();
  // The ancestors' shifts are drawn either way; only this node's own jump is eased here.
  const Vec2 start = drawnFrom - now + style.jumpShift;
  style.jumpShift = start;
  Scene* scene = node.GetScene();
  if (!scene || (start.x == 0 && start.y == 0)) return;
  DrawStyle* self = &style;
  style.jump_ = scene->Tweens().Float(self, 1.f, 0.f, kJumpSeconds, [self, start](float left) {
    self->jumpShift = start * left;
  });
}

}  // namespace sg
