#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace sg {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Civil date of a count of local seconds since the epoch (proleptic Gregorian), so no time zone
// database is read and instants before 1970 work too.
std::string DateOf(std::int64_t localSeconds) {
  const std::int64_t days =
      (localSeconds >= 0 ? localSeconds : localSeconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
  const std::int64_t z = days + 719468;  // days from 0000-03-01, so leap days fall at a year's end
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return fmt::format("{:04}{:02}{:02}", y, m, d);
}
}  // namespace

std::int64_t SystemClock::NowUtc() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double SystemClock::NowUtcPrecise() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string SystemClock::LocalDate() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return DateOf(static_cast<std::int64_t>(t));
  return fmt::format("{:04}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The small allowance absorbs the rounding of many fractional Advance steps (1/60 s frames), so
// a clock advanced by exactly one second in frames reads the next whole second.
std::int64_t ManualClock::NowUtc() const { return static_cast<std::int64_t>(std::floor(now_ + 1e-6)); }

std::string ManualClock::LocalDate() const { return DateOf(NowUtc() + offset_); }

}  // namespace sg
