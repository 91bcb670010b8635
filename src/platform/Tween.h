#pragma once
// Tweens: move, local move, scale, float (material parameter) and colour; sequences; loops;
// completion callbacks; kill by target or by tag. Default ease out-quad. A tween dies with its
// target.

namespace sg {

class TweenManager {
 public:
  void Tick(float dt);
  void KillAll();
};

}  // namespace sg
