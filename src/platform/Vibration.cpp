/*
 * Turns a vibration request into an info log line, ignoring its strength.
 */
#include "platform/Vibration.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace sg {

void LogVibrator::Vibrate(int milliseconds, float) { Log::Info(fmt::format("vibrate {} ms", milliseconds)); }

}  // namespace sg
