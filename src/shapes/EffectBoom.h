#pragma once
// EffectBoom: the explosion of a bomb that went off. It vibrates once (when the player allows
// it), shakes the board, and after 1.1 s runs its callback and removes itself.

#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace sg {

class EffectBoom final : public Component {
 public:
  /// Seconds from the blast to the callback.
  static constexpr float kBlastSeconds = 1.1f;

  /// Runs when the explosion is over; may be empty.
  std::function<void()> bBoom;

  /// Keeps `callback` and starts the explosion.
  void InitBoom(std::function<void()> callback);
  Routine PlayBoom();

 private:
  RoutineHandle playCoro_;
};

}  // namespace sg
