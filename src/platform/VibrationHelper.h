#pragma once
// VibrationHelper: the phone's short vibration. The component in the scene asks for the vibrate
// permission when it first runs; the vibration itself is static. It never reads the player's
// vibration switch: every caller checks that first.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sg {

class VibrationHelper final : public Component {
 public:
  static constexpr int kShortMilliseconds = 40;
  static constexpr const char* kPermission = "android.permission.VIBRATE";

  /// The component placed in the scene, set when it is created.
  static inline Ref<VibrationHelper> instance;

  /// One vibration of 40 ms through the current scene's vibrator; nothing without a scene.
  static void VibrateShort();
  void vibrateLongOption() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace sg
