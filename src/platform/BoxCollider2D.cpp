/*
 * Keeps a box's settings and passes changes on to the physics world while the collider is
 * registered there. A set physics_ marks that registration, which OnEnable asks for and OnDisable
 * or the destructor ends. Setters called outside it only store their value. ContainsPoint works
 * from the node's transform alone, so it needs no fixture.
 */
#include "platform/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace sg {

BoxCollider2D::BoxCollider2D() = default;

BoxCollider2D::~BoxCollider2D() {
  if (physics_) physics_->RemoveCollider(*this);
}

void BoxCollider2D::OnEnable() {
  // The physics_ check keeps a collider that is already registered from being added twice.
  if (Scene* scene = GetScene(); scene && !physics_) scene->Physics().AddCollider(*this);
}

void BoxCollider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  if (physics_) physics_->RebuildCollider(*this);
}

void BoxCollider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  if (physics_) physics_->RebuildCollider(*this);
}

void BoxCollider2D::SetTrigger(bool trigger) {
  trigger_ = trigger;
  // The sensor flag can change on a live fixture, so this needs no rebuild, unlike a change of
  // shape.
  if (fixture_) fixture_->SetSensor(trigger);
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius;
  if (physics_) physics_->RebuildCollider(*this);
}

void BoxCollider2D::SetCornerBevel(bool on) {
  bevel_ = on;
  if (physics_) physics_->RebuildCollider(*this);
}

void BoxCollider2D::SetQueryOnly(bool on) {
  if (on == queryOnly_) return;
  queryOnly_ = on;
  if (physics_) physics_->RebuildCollider(*this);
}

Rigidbody2D* BoxCollider2D::AttachedRigidbody() const {
  // A query-only collider keeps no link to its body, so that moves and re-parenting cost it nothing.
  if (queryOnly_) return physics_ ? Physics2D::FindOwner(*this) : nullptr;
  return owner_;
}

bool BoxCollider2D::ContainsPoint(Vec2 world) const {
  const Node* node = GetNode();
  if (!node) return false;
  const Vec3 center = node->TransformPoint({offset_.x, offset_.y, 0});
  const Vec3 scale = node->LossyScale();
  // The absolute value keeps the half sizes positive on a node mirrored by a negative scale.
  const float hx = std::abs(size_.x * scale.x) / 2, hy = std::abs(size_.y * scale.y) / 2;
  if (hx <= 0 || hy <= 0) return false;  // a box shrunk to nothing (say, mid-dissolve) holds no point
  Vec2 d = world - center.xy();
  if (const float degrees = node->Rotation(); degrees != 0) {
    // Turns the offset back by the node's angle to compare it along the box's own axes: at 90
    // degrees, (0, 1) becomes (1, 0).
    const float r = -degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
  }
  return std::abs(d.x) <= hx && std::abs(d.y) <= hy;
}

}  // namespace sg
