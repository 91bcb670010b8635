#include "platform/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace sg {

namespace {
constexpr double kMsPerSecond = 1000.0;
constexpr double kPercentile = 0.95;
}  // namespace

FrameStats::Summary FrameStats::Summarize(double wallSeconds) const {
  Summary s;
  s.frames = Frames();
  if (frames_.empty()) return s;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  const auto rank = static_cast<std::size_t>(std::ceil(kPercentile * static_cast<double>(n)));
  s.medianMs = median * kMsPerSecond;
  s.p95Ms = sorted[std::clamp<std::size_t>(rank, 1, n) - 1] * kMsPerSecond;
  s.worstMs = sorted.back() * kMsPerSecond;
  if (wallSeconds > 0) s.averageFps = static_cast<double>(n) / wallSeconds;
  return s;
}

std::string FrameStats::Format(const Summary& s, const std::string& renderer) {
  return fmt::format(
      "stats: {} frames, {:.1f} fps average, frame time median {:.2f} ms, 95th percentile {:.2f} ms, worst {:.2f} ms "
      "(renderer {})",
      s.frames, s.averageFps, s.medianMs, s.p95Ms, s.worstMs, renderer);
}

}  // namespace sg
