#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/sdl/FrameStats.h"

namespace {

using sg::FrameStats;

FrameStats Of(std::initializer_list<double> seconds) {
  FrameStats stats;
  for (double s : seconds) stats.Add(s);
  return stats;
}

// The figures come from the sorted frame times, whatever order the frames ran in.
TEST(FrameStats, MedianPercentileAndWorstOfTheFrameTimes) {
  struct Case {
    const char* name;
    FrameStats stats;
    double medianMs, p95Ms, worstMs;
  };
  FrameStats twenty;  // 1..20 ms: the 95th percentile is the 19th, not the worst
  for (int i = 20; i >= 1; --i) twenty.Add(i / 1000.0);
  FrameStats hundredAndOne;  // 101 frames: nearest rank 96
  for (int i = 1; i <= 101; ++i) hundredAndOne.Add(i / 1000.0);
  const Case cases[] = {
      {"one frame", Of({0.004}), 4, 4, 4},
      {"odd count, unsorted", Of({0.009, 0.001, 0.005}), 5, 9, 9},
      {"even count takes the middle two", Of({0.004, 0.001, 0.002, 0.010}), 3, 10, 10},
      {"twenty frames", twenty, 10.5, 19, 20},
      {"a hundred and one", hundredAndOne, 51, 96, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameStats::Summary s = c.stats.Summarize(1.0);
    EXPECT_EQ(s.frames, c.stats.Frames());
    EXPECT_NEAR(s.medianMs, c.medianMs, 1e-9);
    EXPECT_NEAR(s.p95Ms, c.p95Ms, 1e-9);
    EXPECT_NEAR(s.worstMs, c.worstMs, 1e-9);
  }
}

// The average rate is frames over the run's wall time (waits included), not over the work time.
TEST(FrameStats, AverageFpsIsOverTheWallTimeAndNeverDividesByZero) {
  const FrameStats stats = Of({0.002, 0.002, 0.002, 0.002, 0.002, 0.002});
  EXPECT_DOUBLE_EQ(stats.Summarize(0.1).averageFps, 60.0);
  EXPECT_DOUBLE_EQ(stats.Summarize(0.0).averageFps, 0.0);
  const FrameStats::Summary none = FrameStats{}.Summarize(2.0);
  EXPECT_EQ(none.frames, 0);
  EXPECT_EQ(none.averageFps, 0.0);
  EXPECT_EQ(none.worstMs, 0.0);
}

// The share painted is of the drawn frames' pixels, over all of them, not an average of shares.
TEST(FrameStats, PaintedShareIsOverTheDrawnFramesAndTheFirstFrameIsKept) {
  FrameStats stats = Of({0.001, 0.001, 0.001});
  stats.Drawn(100, 100);  // a whole frame
  stats.Drawn(10, 300);   // a small change on a larger one
  stats.FirstFrame(0.1825);
  const FrameStats::Summary s = stats.Summarize(1.0);
  EXPECT_EQ(s.drawnFrames, 2);
  EXPECT_DOUBLE_EQ(s.paintedShare, 110.0 / 400.0);
  EXPECT_DOUBLE_EQ(s.firstFrameMs, 182.5);
  EXPECT_EQ(FrameStats{}.Summarize(1.0).paintedShare, 0.0);
}

TEST(FrameStats, FormatsOneLine) {
  const FrameStats::Summary s{.frames = 600, .averageFps = 59.94, .medianMs = 3.456, .p95Ms = 5.0, .worstMs = 120.25,
                              .drawnFrames = 31, .paintedShare = 0.0425, .firstFrameMs = 182.4};
  EXPECT_EQ(FrameStats::Format(s, "software", "no GPU: no render node in /dev/dri"),
            "stats: 600 frames, 59.9 fps average, frame time median 3.46 ms, 95th percentile 5.00 ms, worst 120.25 ms, "
            "31 frames drawn (4.2 % of their pixels), first frame 182 ms after start "
            "(renderer software: no GPU: no render node in /dev/dri)");
}

}  // namespace
