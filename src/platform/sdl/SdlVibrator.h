#pragma once
// Vibration through SDL haptics: a rumble on the first haptic device that can rumble.

#include <memory>

#include <SDL.h>

#include "platform/Vibration.h"

namespace sg {

class SdlVibrator final : public Vibrator {
 public:
  /// A vibrator on the first device that rumbles, or a LogVibrator when there is none.
  static std::unique_ptr<Vibrator> Create();
  explicit SdlVibrator(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlVibrator() override;
  SdlVibrator(const SdlVibrator&) = delete;
  SdlVibrator& operator=(const SdlVibrator&) = delete;
  void Vibrate(int milliseconds, float strength = 1.f) override;

 private:
  SDL_Haptic* haptic_;
};

}  // namespace sg
