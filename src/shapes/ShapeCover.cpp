// Hiding a shape that lies under a cover shape.

#include "platform/Node.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {
constexpr float kHiddenBodyZ = 0.1f;

void Hide(const Ref<Node>& n) {
  if (n) n->SetActive(false);
}
}  // namespace

void ShapeEntity::HideRestrict() {
  if (cTree) {
    if (cTree->Arrow != 0) Hide(uArrow);
    if (cTree->Freeze != 0) Hide(uFreeze);
    if (cTree->Starsign != 0) Hide(uStarsign);
    if (cTree->Key != 0) Hide(uKey);
    if (cTree->Lock != 0) Hide(uLockRoot);
    if (!cTree->eRope.empty()) Hide(uRopeRoot);
  }
  Hide(uScissors);
  StopRoutine(boomCoro);
  Hide(uBoom);
  if (spriteRenderer) {
    Node* body = spriteRenderer->GetNode();
    Vec3 p = body->Position();
    body->SetPosition({p.x, p.y, kHiddenBodyZ});
    body->SetActive(false);
  }
  if (bMainAdhesion == 1 && !bChildEmbedded.empty()) {
    Hide(uAdhesionRoot);
    for (const Ref<Node>& member : bChildEmbedded)
      if (member)
        if (auto* shape = member->GetComponent<ShapeEntity>()) shape->HideRestrict();
  } else if (bEmbedded == 1) {
    Hide(childroot);
  }
}

}  // namespace sg
