/*
 * Update starts a drag on a press that hits this node's collider and ends it on release; ResetHome
 * ends it from outside. Both endings stop the body and make it kinematic.
 */
#include "app/DemoDrag.h"

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

namespace sg {

void DemoDrag::Update(float) {
  Scene& scene = *GetScene();
  auto* body = GetNode()->GetComponent<Rigidbody2D>();
  if (!body) return;
  const Input& input = scene.Input();
  const Vec2 finger = scene.Camera().ScreenToWorld(input.PointerPixels()).xy();
  if (input.PressedThisFrame()) {
    const BoxCollider2D* hit = scene.Physics().OverlapPoint(finger);
    if (hit && hit->GetNode() == GetNode()) {
      dragging_ = true;
      // Body at (1, 1), pressed at (1.3, 0.8): grab_ is (-0.3, 0.2), and adding it to the finger
      // gives (1, 1) again.
      grab_ = body->Position() - finger;
      body->SetBodyType(BodyType::Dynamic);
    }
  }
  if (dragging_ && input.Held()) body->MovePosition(finger + grab_);
  if (dragging_ && !input.Held()) {
    dragging_ = false;
    body->SetVelocity({0, 0});
    body->SetBodyType(BodyType::Kinematic);
  }
}

void DemoDrag::ResetHome() {
  // Otherwise a pointer still held would pull the box away from home in the next Update.
  dragging_ = false;
  if (auto* body = GetNode()->GetComponent<Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetBodyType(BodyType::Kinematic);
  }
  GetNode()->SetPosition(home);
}

}  // namespace sg
