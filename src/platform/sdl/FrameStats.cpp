/*
 * Condenses frame times collected in seconds, and counts of painted pixels, into a summary in
 * milliseconds and a line of text. Summarize sorts a copy, so the collected times keep their order
 * and more frames can be added afterwards.
 */
#include "platform/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace sg {

namespace {
constexpr double kMsPerSecond = 1000.0;
constexpr double kPercentile = 0.95;
}  // namespace

void FrameStats::Drawn(double pixels, double framePixels) {
  ++drawn_;
  painted_ += pixels;
  framePixels_ += framePixels;
}

FrameStats::Summary FrameStats::Summarize(double wallSeconds) const {
  Summary s;
  s.frames = Frames();
  s.drawnFrames = drawn_;
  s.paintedShare = framePixels_ > 0 ? painted_ / framePixels_ : 0;
  s.firstFrameMs = firstFrameSeconds_ * kMsPerSecond;
  // Without frames the time figures stay 0; the code below needs at least one element.
  if (frames_.empty()) return s;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  // For 30 frames, 0.95 * 30 = 28.5 rounds up to rank 29, which is index 28 of the sorted times.
  const auto rank = static_cast<std::size_t>(std::ceil(kPercentile * static_cast<double>(n)));
  s.medianMs = median * kMsPerSecond;
  s.p95Ms = sorted[std::clamp<std::size_t>(rank, 1, n) - 1] * kMsPerSecond;
  s.worstMs = sorted.back() * kMsPerSecond;
  if (wallSeconds > 0) s.averageFps = static_cast<double>(n) / wallSeconds;
  return s;
}

std::string FrameStats::Format(const Summary& s, const std::string& renderer, const std::string& why) {
  return fmt::format(
      "stats: {} frames, {:.1f} fps average, frame time median {:.2f} ms, 95th percentile {:.2f} ms, worst {:.2f} ms, "
      "{} frames drawn ({:.1f} % of their pixels), first frame {:.0f} ms after start (renderer {}: {})",
      s.frames, s.averageFps, s.medianMs, s.p95Ms, s.worstMs, s.drawnFrames, s.paintedShare * 100, s.firstFrameMs,
      renderer, why);
}

}  // namespace sg
