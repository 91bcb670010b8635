#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <ostream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace sg {
namespace {

struct DateCase {
  std::int64_t utc;
  int offsetSeconds;
  const char* date;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.utc << " s at offset " << c.offsetSeconds << " s"; }

std::string CaseName(const ::testing::TestParamInfo<DateCase>& info) {
  auto part = [](std::int64_t v) { return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v); };
  return "At" + part(info.param.utc) + "Offset" + part(info.param.offsetSeconds);
}

class ManualClockDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(ManualClockDate, IsTheLocalCalendarDayOfTheInstant) {
  const auto& c = GetParam();
  EXPECT_EQ(ManualClock(static_cast<double>(c.utc), c.offsetSeconds).LocalDate(), c.date);
}

INSTANTIATE_TEST_SUITE_P(
    KnownInstants, ManualClockDate,
    ::testing::Values(DateCase{0, 0, "19700101"},
                      DateCase{86399, 0, "19700101"},             // last second of the first day
                      DateCase{86400, 0, "19700102"},             // and the next day's first
                      DateCase{-1, 0, "19691231"},                // before the epoch
                      DateCase{0, -1, "19691231"},                // a negative offset crosses back
                      DateCase{951782400, 0, "20000229"},         // leap day of a century leap year
                      DateCase{1709208000, 0, "20240229"},
                      DateCase{1704067199, 0, "20231231"},        // year end in UTC ...
                      DateCase{1704067199, 1, "20240101"},        // ... is New Year one second east
                      DateCase{1700000000, 0, "20231114"},        // 22:13:20 UTC
                      DateCase{1700000000, 8 * 3600, "20231115"}, // 06:13:20 in UTC+8
                      DateCase{1700000000, -23 * 3600, "20231113"}),
    CaseName);

TEST(ManualClock, WholeSecondsFollowFrameStepsAndFloorBeforeTheEpoch) {
  ManualClock clock(1700000000.0);
  for (int frame = 0; frame < 60; ++frame) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.NowUtc(), 1700000001);  // sixty frames are a whole second despite rounding
  clock.Advance(0.5);
  EXPECT_EQ(clock.NowUtc(), 1700000001);
  clock.Set(-0.5);
  EXPECT_EQ(clock.NowUtc(), -1);
  EXPECT_EQ(clock.LocalDate(), "19691231");
}

// The system clock reads the process's time zone; with TZ fixed to UTC+8 it must agree with a
// manual clock at the same instant and offset.
TEST(SystemClock, LocalDateUsesTheProcessTimeZone) {
  const char* old = getenv("TZ");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("TZ", "CST-8", 1);
  tzset();
  const SystemClock system;
  const std::int64_t before = system.NowUtc();
  const std::string date = system.LocalDate();
  const std::int64_t after = system.NowUtc();
  const std::string dateBefore = ManualClock(static_cast<double>(before), 8 * 3600).LocalDate();
  const std::string dateAfter = ManualClock(static_cast<double>(after), 8 * 3600).LocalDate();
  if (saved) setenv("TZ", saved->c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_TRUE(date == dateBefore || date == dateAfter) << date << " " << dateBefore;
  EXPECT_EQ(date.size(), 8u);
}

}  // namespace
}  // namespace sg
