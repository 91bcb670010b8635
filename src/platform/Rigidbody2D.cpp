/*
 * Keeps a body's settings on the component and forwards them to its Box2D body while there is one.
 * Enabling registers it with the scene's Physics2D; disabling or destroying it unregisters it. Out
 * of play, type, constraints and velocity are still stored, but a move request is dropped.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace sg {

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (Scene* scene = GetScene(); scene && !physics_) scene->Physics().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(type == BodyType::Static      ? b2_staticBody
                 : type == BodyType::Kinematic ? b2_kinematicBody
                                               : b2_dynamicBody);
  // The seam bevels of a dynamic body lie the other way round (see Physics2D).
  physics_->RebuildCollidersOf(*this);
}

Vec2 Rigidbody2D::Velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // An explicit velocity cancels a MovePosition that is still pending.
  movePending_ = false;
  if (freezeX_) velocity.x = 0;
  if (freezeY_) velocity.y = 0;
  velocity_ = velocity;
  if (body_ && type_ != BodyType::Static) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

Vec2 Rigidbody2D::Position() const {
  if (body_) {
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
  }
  // The node's position stands in while there is no Box2D body, and the origin when there is no
  // node either.
  return GetNode() ? GetNode()->Position().xy() : Vec2{};
}

void Rigidbody2D::MovePosition(Vec2 world) {
  if (!body_) return;  // out of play: nothing to move
  // Only records the target; a second call before it is used replaces the first.
  movePending_ = true;
  moveTarget_ = world;
}

void Rigidbody2D::SetConstraints(bool freezeX, bool freezeY, bool freezeRotation) {
  freezeX_ = freezeX;
  freezeY_ = freezeY;
  freezeRotation_ = freezeRotation;
  if (freezeX) velocity_.x = 0;
  if (freezeY) velocity_.y = 0;
  if (!body_) return;
  body_->SetFixedRotation(freezeRotation);
  // Starts from the body's live velocity so that motion on a free axis survives: freezing x at (3,
  // 4) leaves (0, 4).
  b2Vec2 v = body_->GetLinearVelocity();
  if (freezeX) v.x = 0;
  if (freezeY) v.y = 0;
  body_->SetLinearVelocity(v);
}

void Rigidbody2D::SetContinuous(bool on) {
  continuous_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace sg
