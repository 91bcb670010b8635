/*
 * Turns elapsed seconds into a cycle number and a position in that cycle, and renders the stretch
 * since the last position. Advance adds up time, Seek takes off the delay, and GoTo walks the
 * cycles and answers true at the end. Finish then marks completion and runs the callback.
 */
#include "platform/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sg {

namespace {
// A tiny cycle under a huge dt would otherwise spin; beyond this many cycles in one step the
// ones in between are skipped (nothing on screen could show them).
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

std::shared_ptr<TweenCore> TweenCore::Root() {
  std::shared_ptr<TweenCore> at = shared_from_this();
  while (auto up = at->parent.lock()) at = up;
  return at;
}

// A kill marks one object, so an item learns that its sequence was killed by walking up.
bool TweenCore::Stopped() const {
  if (killed) return true;
  for (auto up = parent.lock(); up; up = up->parent.lock())
    if (up->killed) return true;
  return false;
}

double TweenCore::TimelineDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return CycleDuration() * std::max(loops, 1);
}

bool TweenCore::Advance(double dt) {
  elapsed_ += std::max(0.0, dt);
  return Seek(elapsed_);
}

bool TweenCore::Seek(double t) {
  if (atEnd_) return true;
  if (t + kTimeEpsilon < delay) return false;
  return GoTo(std::max(0.0, t - delay));
}

void TweenCore::Rewind() {
  elapsed_ = 0;
  atEnd_ = false;
  cycle_ = 0;
  // Below any real position, so GoTo also renders position 0.
  cyclePos_ = -1;
  BeginCycle();
}

bool TweenCore::GoTo(double pos) {
  if (!started_) {
    started_ = true;
    Startup();
  }
  const double cycle = CycleDuration();
  if (cycle <= kTimeEpsilon) return GoToZeroLength();
  const bool endless = loops < 0;
  const int count = std::max(loops, 1);
  int target;
  double local;
  // With 2 s cycles and loops 3, pos 5 gives cycle 2 at 1 s, while pos 6 stays in cycle 2 at its
  // full 2 s.
  if (!endless && pos + kTimeEpsilon >= cycle * count) {
    atEnd_ = true;
    target = count - 1;
    local = cycle;
  } else {
    target = static_cast<int>(std::min(std::floor(pos / cycle), 1e9));
    local = pos - target * cycle;
  }
  // From cycle 0 to 100, cycle_ jumps to 99 and the loop runs once.
  if (target - cycle_ > kMaxCyclesPerStep) cycle_ = target - 1;
  while (cycle_ < target) {
    RenderCycle(cyclePos_, cycle);
    if (Stopped()) return false;
    ++cycle_;
    cyclePos_ = -1;
    BeginCycle();
  }
  if (local > cyclePos_) {
    RenderCycle(cyclePos_, local);
    cyclePos_ = local;
  }
  return atEnd_;
}

bool TweenCore::GoToZeroLength() {
  // Every cycle passes at once; an endless one counts as a single cycle.
  const int count = loops < 0 ? 1 : std::max(loops, 1);
  for (; cycle_ < count; ++cycle_) {
    if (cyclePos_ >= 0) {
      BeginCycle();
      cyclePos_ = -1;
    }
    RenderCycle(cyclePos_, CycleDuration());
    cyclePos_ = CycleDuration();
    if (Stopped()) return false;
  }
  cycle_ = count - 1;
  atEnd_ = true;
  return true;
}

void TweenCore::CompleteNow() {
  if (!Alive()) return;
  if (updating) {
    completeAsked = true;
    return;
  }
  auto keep = shared_from_this();
  // An endless tween ends with its current cycle: in cycle 4, loops becomes 5.
  if (loops < 0) loops = cycle_ + 1;
  updating = true;
  Seek(TotalDuration());
  updating = false;
  if (!killed) Finish();
}

void TweenCore::Finish() {
  if (!Alive()) return;
  if (!TargetsAlive()) {
    killed = true;
    return;
  }
  completed = true;
  // Moved out first, so the callback can replace onComplete without destroying the function that
  // is running.
  auto fn = std::move(onComplete);
  onComplete = nullptr;
  if (fn) fn();
}

}  // namespace sg
