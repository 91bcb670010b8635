/*
 * Installs default services, so the getters have an object to return before any setter runs.
 */
#include "platform/Services.h"

namespace sg {

Services::Services()
    : prefs_(std::make_unique<MemoryPrefs>()),
      clock_(std::make_unique<SystemClock>()),
      vibrator_(std::make_unique<LogVibrator>()),
      audio_(std::make_unique<SilentAudio>()) {}

Services::~Services() = default;

}  // namespace sg
