/*
 * Checks how stored wall-clock times become lives and a countdown: one life per 1800 s, up to
 * five. Stored values are seeded first and the GameConfig component is created after them, because
 * it reads them and credits the time away as it starts. From there RunSeconds lets the countdown
 * tick, while advancing the wall clock between two NotifyPause calls stands for time in the
 * background. The same counter, huifuHpTime, shows either the seconds to the next life or the
 * seconds of unlimited lives left, so the tests also check which of the two is running.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordFixture.h"

namespace sg::testing {
namespace {

using Lives = RecordTest;

TEST_F(Lives, FullLivesCountNothingAndLosingOneStartsA30MinuteCountdown) {
  GameConfig& c = StartRecord();
  EXPECT_TRUE(c.GamestoredTimeKey().empty());
  EXPECT_FALSE(LifeCountdownRuns(c));

  // The first charge takes the lives from five to four and stamps the start of the countdown; 3 s
  // later the counter reads 1800 - 3 = 1797.
  c.ChargeLife();
  EXPECT_EQ(c.GamelevelHP(), 4);
  EXPECT_EQ(c.GamestoredTimeKey(), std::to_string(Now()));
  EXPECT_TRUE(LifeCountdownRuns(c));
  EXPECT_EQ(GameConfig::GetSecondsToTimeFormat(c.huifuHpTime), "30:00");

  host_.RunSeconds(3);
  EXPECT_EQ(c.huifuHpTime, 1797);
  EXPECT_EQ(c.GamelevelHPTime(), 1797);

  // A second charge leaves the running countdown alone.
  c.ChargeLife();
  EXPECT_EQ(c.GamelevelHP(), 3);
  EXPECT_EQ(c.huifuHpTime, 1797);
}

TEST_F(Lives, TimeAwayIsCreditedFromTheStoredStart) {
  struct Case {
    int lives;
    std::int64_t away;
    int livesAfter;
    int remaining;  // 0: no countdown
  };
  // Lives gained are the whole 1800 s intervals in the time away, and the remainder comes off the
  // next countdown: 4000 s gives 2 lives with 400 s over, leaving 1400. At five lives the
  // remainder is dropped and the countdown stays off, so 4 lives plus 3 intervals end at 5 with 0
  // remaining.
  const Case cases[] = {
      {2, 4000, 4, 1400},       // two whole intervals, 200 s into the third
      {2, 100, 2, 1700},        // part of one interval
      {0, 1800 * 5 + 1, 5, 0},  // enough for all of them
      {4, 1800 * 3, 5, 0},      // capped at five
      {-2, 1801, 1, 1799},      // negative lives count from zero
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.away);
    // Each case has its own host, so no stored value or running countdown carries over from the
    // one before.
    HeadlessHost host(Options());
    Prefs& store = host.GetScene().Services().GetPrefs();
    store.SetInt("tap_gamelevel", 7);
    store.SetInt("tap_levelHP", k.lives);
    const std::string start = std::to_string(static_cast<std::int64_t>(kNow) - k.away);
    store.SetString("tap_storedTimeKey", start);
    GameConfig& c = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
    EXPECT_EQ(c.GamelevelHP(), k.livesAfter);
    EXPECT_EQ(c.GamelevelHPTime(), k.remaining);
    EXPECT_EQ(host.GetScene().IsRoutineRunning(c.huifuCoro), k.remaining > 0);
    if (k.remaining > 0) {
      EXPECT_EQ(c.huifuHpTime, k.remaining);
      // Whole intervals credited move the start past them; the countdown runs from there.
      const std::int64_t credited = k.away > 1800 ? k.away / 1800 * 1800 : 0;
      // For 4000 s away the start moves from kNow - 4000 to kNow - 400; for 100 s nothing is
      // credited and the start stays as stored.
      EXPECT_EQ(c.GamestoredTimeKey(), std::to_string(static_cast<std::int64_t>(kNow) - k.away + credited));
    } else {
      EXPECT_TRUE(c.GamestoredTimeKey().empty());
    }
  }
}

// The boundary case: 1800 s is one whole interval with nothing over, so the next countdown has its
// full length and its start is now.
TEST_F(Lives, ExactlyOneIntervalAwayGivesALifeAtOnceAndStartsTheNext) {
  SeedPlayer(2);
  Store().SetString("tap_storedTimeKey", std::to_string(static_cast<std::int64_t>(kNow) - 1800));
  GameConfig& c = StartRecord();
  EXPECT_EQ(c.GamelevelHP(), 3);
  EXPECT_EQ(c.huifuHpTime, 1800);
  EXPECT_EQ(c.GamestoredTimeKey(), std::to_string(Now()));
  EXPECT_TRUE(LifeCountdownRuns(c));
  host_.RunSeconds(2);
  EXPECT_EQ(c.huifuHpTime, 1798);  // one countdown, not two sharing the counter
}

TEST_F(Lives, CountdownEndAddsALifeAndRestartsOrGoesIdle) {
  SeedPlayer(3);
  // 1797 s already gone leaves 3 s, so the end of the countdown comes within a short run.
  Store().SetString("tap_storedTimeKey", std::to_string(static_cast<std::int64_t>(kNow) - 1797));
  GameConfig& c = StartRecord();
  ASSERT_EQ(c.huifuHpTime, 3);

  host_.RunSeconds(3.1);
  EXPECT_EQ(c.GamelevelHP(), 4);
  EXPECT_EQ(c.huifuHpTime, 1800);
  EXPECT_NEAR(std::stoll(c.GamestoredTimeKey()), Now(), 1);  // a new start, stamped as the life came
  EXPECT_TRUE(LifeCountdownRuns(c));

  // The second countdown brings the fifth life, so no third one starts and the stored start is
  // cleared.
  host_.RunSeconds(1800.1);
  EXPECT_EQ(c.GamelevelHP(), 5);
  EXPECT_TRUE(c.GamestoredTimeKey().empty());
  EXPECT_EQ(c.GamelevelHPTime(), 0);
  EXPECT_FALSE(LifeCountdownRuns(c));
}

TEST_F(Lives, ClockSetBackwardsCountsDownTheLongerTimeInFull) {
  SeedPlayer(3);
  // A start 100 s in the future makes the time away -100 s, so the countdown is 1800 + 100 = 1900
  // and the lives stay as they were.
  Store().SetString("tap_storedTimeKey", std::to_string(static_cast<std::int64_t>(kNow) + 100));
  GameConfig& c = StartRecord();
  EXPECT_EQ(c.GamelevelHP(), 3);
  EXPECT_EQ(c.huifuHpTime, 1900);
  EXPECT_TRUE(LifeCountdownRuns(c));
}

TEST_F(Lives, ReturningFromTheBackgroundCreditsTheTimeAway) {
  SeedPlayer(2);
  GameConfig& c = StartRecord();  // no stored start: a new countdown stamps now
  ASSERT_EQ(c.huifuHpTime, 1800);
  Application& app = GetScene().Services().App();

  app.NotifyPause(true);
  EXPECT_TRUE(app.audioPaused);
  // The wall clock moves without any frames running, so the lives can come only from comparing the
  // stored start with the clock on return.
  host_.WallClock().Advance(4000);
  app.NotifyPause(false);
  EXPECT_FALSE(app.audioPaused);
  EXPECT_EQ(c.GamelevelHP(), 4);
  EXPECT_EQ(c.huifuHpTime, 1400);
  EXPECT_TRUE(LifeCountdownRuns(c));
}

TEST_F(Lives, TimeAwayIsCreditedOnceHoweverOftenTheGameComesBack) {
  SeedPlayer(1);
  GetScene().Services().GetPrefs().SetString("tap_storedTimeKey", std::to_string(static_cast<std::int64_t>(kNow) - 4000));
  GameConfig& c = StartRecord();
  ASSERT_EQ(c.GamelevelHP(), 3);
  ASSERT_EQ(c.huifuHpTime, 1400);

  // Back from the background a minute later: one minute more, no lives paid twice.
  Application& app = GetScene().Services().App();
  // Start-up credited two lives and moved the start to kNow - 400, so a minute later 460 s have
  // passed and 1800 - 460 = 1340 remain. With the old start, 4060 s would pay two lives again.
  app.NotifyPause(true);
  host_.WallClock().Advance(60);
  app.NotifyPause(false);
  EXPECT_EQ(c.GamelevelHP(), 3);
  EXPECT_EQ(c.huifuHpTime, 1340);
  EXPECT_EQ(c.GamelevelHPTime(), 1340);
}

TEST_F(Lives, UnlimitedLivesSkipChargesUntilTheirEnd) {
  SeedPlayer(3);
  GameConfig& c = StartRecord();
  // The grant takes an absolute end time, not a length; the counter then shows the 5 s left until
  // it.
  c.GrantUnlimitedLives(Now() + 5);
  EXPECT_TRUE(c.bWuxianHP);
  EXPECT_EQ(c.huifuHpTime, 5);
  EXPECT_FALSE(LifeCountdownRuns(c));

  c.ChargeLife();
  EXPECT_EQ(c.GamelevelHP(), 3);

  host_.RunSeconds(5.1);
  EXPECT_FALSE(c.bWuxianHP);
  EXPECT_TRUE(c.GameWuXianHP().empty());
  EXPECT_TRUE(LifeCountdownRuns(c));  // the life countdown resumes below five lives
  c.ChargeLife();
  EXPECT_EQ(c.GamelevelHP(), 2);
}

TEST_F(Lives, StoredUnlimitedEndDecidesAtStartUp) {
  SeedPlayer(3);
  Store().SetString("tap_WuXianHP", std::to_string(static_cast<std::int64_t>(kNow) + 600));
  GameConfig& running = StartRecord();
  EXPECT_TRUE(running.bWuxianHP);
  EXPECT_EQ(running.huifuHpTime, 600);
  EXPECT_FALSE(LifeCountdownRuns(running));

  // A second host starts with an end one second in the past: the stored end is cleared and, with
  // three lives, the ordinary countdown starts.
  HeadlessHost host(Options());
  Prefs& store = host.GetScene().Services().GetPrefs();
  store.SetInt("tap_gamelevel", 7);
  store.SetInt("tap_levelHP", 3);
  store.SetString("tap_WuXianHP", std::to_string(static_cast<std::int64_t>(kNow) - 1));
  GameConfig& over = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
  EXPECT_FALSE(over.bWuxianHP);
  EXPECT_TRUE(over.GameWuXianHP().empty());
  EXPECT_TRUE(host.GetScene().IsRoutineRunning(over.huifuCoro));
}

TEST_F(Lives, BadStoredTimeTextReadsAsEmptyWithOneErrorLine) {
  // Letters, trailing text, a fraction, a leading space and a number too large for 64 bits: the
  // whole text must be a plain integer that fits.
  for (const char* bad : {"abc", "12x", "1.5", " 42", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    for (const char* key : {"tap_storedTimeKey", "tap_WuXianHP"}) {
      HeadlessHost host(Options());
      Prefs& store = host.GetScene().Services().GetPrefs();
      store.SetInt("tap_gamelevel", 7);
      store.SetInt("tap_levelHP", 3);
      store.SetString(key, bad);
      // Empties the log so that the lines counted below come from this start-up alone.
      Log::TakeLines();
      GameConfig& c = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
      const auto errors = ErrorLines();
      ASSERT_EQ(errors.size(), 1u) << key;
      EXPECT_NE(errors[0].find(key), std::string::npos);
      EXPECT_FALSE(c.bWuxianHP);
      EXPECT_TRUE(c.GameWuXianHP().empty());
      // A fresh countdown from now, as if nothing had been stored.
      EXPECT_EQ(c.GamestoredTimeKey(), std::to_string(static_cast<std::int64_t>(kNow)));
      EXPECT_EQ(c.huifuHpTime, 1800);
    }
  }
}

TEST_F(Lives, DailyAdvertisementCounterClearsOnANewLocalDayAtStartUp) {
  const std::string today = host_.WallClock().LocalDate();
  for (const std::string& day : {today, std::string("20231113")}) {
    HeadlessHost host(Options());
    Prefs& store = host.GetScene().Services().GetPrefs();
    store.SetString("tap_ADGoldDay", day);
    store.SetInt("tap_ADGoldNum", 3);
    GameConfig& c = *host.GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>();
    const bool sameDay = day == today;
    EXPECT_EQ(c.GameADGoldDay(), sameDay ? day : "");
    EXPECT_EQ(c.GameADGoldNum(), sameDay ? 3 : 0);
    // Crossing midnight later, or coming back from the background, clears nothing.
    if (sameDay) {
      // 86400 s is one full day, so the local date has changed, yet the count stays at 3 because
      // the day is compared at start-up and not on return.
      host.WallClock().Advance(86400);
      host.GetScene().Services().App().NotifyPause(true);
      host.GetScene().Services().App().NotifyPause(false);
      EXPECT_EQ(c.GameADGoldNum(), 3);
    }
  }
}

}  // namespace
}  // namespace sg::testing
