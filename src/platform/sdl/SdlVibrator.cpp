/*
 * Opens a haptic device and plays rumbles on it. Create hands the open device to the vibrator,
 * whose destructor closes it; when no device will do, the caller gets a LogVibrator instead.
 */
#include "platform/sdl/SdlVibrator.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Log.h"

namespace sg {

std::unique_ptr<Vibrator> SdlVibrator::Create() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      if (!haptic) continue;
      if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
        Log::Info(fmt::format("vibration through haptic device {}", SDL_HapticName(i) ? SDL_HapticName(i) : "?"));
        return std::make_unique<SdlVibrator>(haptic);
      }
      // This device opened but cannot rumble, so it is closed before the next is tried.
      SDL_HapticClose(haptic);
    }
  }
  return std::make_unique<LogVibrator>();
}

SdlVibrator::~SdlVibrator() { SDL_HapticClose(haptic_); }

void SdlVibrator::Vibrate(int milliseconds, float strength) {
  if (milliseconds <= 0) return;
  SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.f, 1.f), static_cast<Uint32>(milliseconds));
}

}  // namespace sg
