#pragma once
// Phone vibration. The SDL host uses haptics when a device has them; otherwise a log line.

#include <memory>

namespace sg {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// Vibrates for `milliseconds` at `strength` 0..1.
  virtual void Vibrate(int milliseconds, float strength = 1.f) = 0;
};

/// Writes "vibrate N ms" as an ordinary log line; for hosts with no haptic device.
class LogVibrator final : public Vibrator {
 public:
  void Vibrate(int milliseconds, float strength = 1.f) override;
};

}  // namespace sg
