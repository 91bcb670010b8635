/*
 * Tests the random generator, the pause notifications, the log buffer and the default services.
 * The log is shared by the whole process, so its test first empties it, and it turns the echo back
 * on at the end.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Services.h"

namespace sg {
namespace {

// The range is wide enough that two different sequences of 50 values are very unlikely to be equal
// by chance.
std::vector<int> Draw(Random& random, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Range(0, 1000000));
  return values;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  const auto first = Draw(a, 50);
  EXPECT_EQ(first, Draw(b, 50));
  EXPECT_NE(first, Draw(c, 50));
  a.Seed(42);  // reseeding starts the sequence over
  EXPECT_EQ(Draw(a, 50), first);
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random random(7);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // For ints the upper bound is left out, so Range(-3, 4) gives the seven values -3 to 3. With
    // 2000 draws, missing either end by chance is practically impossible. For floats the check
    // below lets the upper bound itself occur.
    const int v = random.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    sawLow = sawLow || v == -3;
    sawHigh = sawHigh || v == 3;
    const float f = random.Range(0.25f, 0.5f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.5f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(random.Range(5, 5), 5);  // an empty range answers its lower end
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Application, ListenersHearEachChangeOnceAndMayRemoveListenersWhileTold) {
  Application app;
  std::vector<std::string> heard;
  // Declared ahead of its listener because the first listener captures it by reference and needs
  // the final id when it runs.
  int second = 0;
  // The lambda captures first inside its own initialiser, which works because it is read when a
  // notification arrives, after the id has been stored.
  const int first = app.AddPauseListener([&](bool paused) {
    heard.push_back(paused ? "a:bg" : "a:fg");
    app.RemovePauseListener(first);  // removes itself while running
    app.RemovePauseListener(second);  // and one not yet told
  });
  second = app.AddPauseListener([&](bool) { heard.push_back("b"); });
  app.AddPauseListener([&](bool paused) { heard.push_back(paused ? "c:bg" : "c:fg"); });

  // The first listener removes itself and the second, so the second is not told even of the change
  // in progress, while the third still is. The repeated true is dropped, and the later false
  // reaches just the third.
  app.NotifyPause(true);
  app.NotifyPause(true);  // no change, no news
  EXPECT_TRUE(app.IsPaused());
  app.NotifyPause(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:bg", "c:bg", "c:fg"}));
}

TEST(Log, KeepsLinesWithTheirLevelUntilTaken) {
  Log::SetEcho(false);
  // Drops lines left over from earlier tests, since the count of 3 below covers the whole buffer.
  Log::TakeLines();
  Log::Info("ordinary {}");  // braces are text, not a format
  Log::Error("错误");
  LogVibrator().Vibrate(30);
  ASSERT_EQ(Log::Lines().size(), 3u);
  const auto lines = Log::TakeLines();
  EXPECT_EQ(lines[0].level, LogLine::Level::Info);
  EXPECT_EQ(lines[0].text, "ordinary {}");
  EXPECT_EQ(lines[1].level, LogLine::Level::Error);
  EXPECT_EQ(lines[1].text, "错误");
  EXPECT_EQ(lines[2].text, "vibrate 30 ms");
  EXPECT_TRUE(Log::Lines().empty());
  Log::SetEcho(true);
}

TEST(Services, StartWithAMemoryStoreTheSystemClockAndCanBeReplaced) {
  Services services;
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(&services.GetPrefs()), nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&services.GetClock()), nullptr);
  // The replacement shows in the date: 86400 seconds is the first second of the second day.
  services.SetClock(std::make_unique<ManualClock>(86400.0));
  EXPECT_EQ(services.GetClock().LocalDate(), "19700102");
}

}  // namespace
}  // namespace sg
