#pragma once
// Drags its node's body with the pointer: a press on one of its colliders makes the body dynamic
// and moves it toward the finger every frame (so walls stop it); the release stops it and makes
// it kinematic again.

#include "platform/Component.h"
#include "platform/Math.h"

namespace sg {

class DemoDrag final : public Component {
 public:
  Vec3 home{};
  void Update(float dt) override;
  void ResetHome();

 private:
  bool dragging_ = false;
  Vec2 grab_{};  // pointer to body centre at the press, so the box does not jump
};

}  // namespace sg
