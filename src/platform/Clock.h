#pragma once
// Wall clock: now in UTC seconds and the local date as "yyyyMMdd". The game never reads the
// system clock directly, so tests and the headless host can set time.

#include <cstdint>
#include <string>

namespace sg {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the Unix epoch, UTC.
  virtual std::int64_t NowUtc() const = 0;
  /// Fractional seconds since the epoch, for sub-second timing.
  virtual double NowUtcPrecise() const { return static_cast<double>(NowUtc()); }
  /// The local calendar date of now, "yyyyMMdd".
  virtual std::string LocalDate() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowUtc() const override;
  double NowUtcPrecise() const override;
  std::string LocalDate() const override;
};

/// A clock that moves only when told; its local date is computed for a fixed UTC offset.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double nowUtc = 0, int utcOffsetSeconds = 0) : now_(nowUtc), offset_(utcOffsetSeconds) {}
  std::int64_t NowUtc() const override;
  double NowUtcPrecise() const override { return now_; }
  std::string LocalDate() const override;
  void Set(double nowUtc) { now_ = nowUtc; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_;
  int offset_;
};

}  // namespace sg
