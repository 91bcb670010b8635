#pragma once
// ScaleAnim: the endless pulse of a call-to-action object: up to scaleUp in 0.4 s, hold 0.1 s,
// down to scaleDown in 0.4 s, hold 0.1 s, again.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace sg {

class ScaleAnim final : public Component {
 public:
  static constexpr float kScaleSeconds = 0.4f;
  static constexpr float kHoldSeconds = 0.1f;

  Vec3 scaleUp{1.2f, 1.2f, 1.2f};
  Vec3 scaleDown{1, 1, 1};
  /// The running pulse, or an inactive handle.
  Sequence mySequence;

  /// Restarts the pulse from the current scale.
  void StartAnim();
  /// Stops the pulse where it is and puts the object back at scale 1.
  void StopAnim();
};

}  // namespace sg
