#pragma once
// The exit effect a door plays when a shape leaves through it: one part per door cell. Only the
// parts in front of the leaving shape are shown, and the effect removes itself after a delay
// that grows with the length of the shape along the exit.

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sg {

class Node;

class EffectDoorXiaochu final : public Component {
 public:
  std::vector<Ref<Node>> uEffect;
  float Lengh = 0;

  /// Shows exactly the parts whose position in `uEffect` is listed in `index`.
  void InitEffect(const std::vector<int>& index);
  /// Seconds the effect lives for a leaving shape of length `lengh`.
  static float LifeSeconds(float lengh);

  /// The removal is scheduled before the first update, so the length the door sets right after
  /// creating the effect is the one that counts.
  void Start() override;
};

}  // namespace sg
