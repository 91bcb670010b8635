#pragma once
// The game's portrait frame inside a window of any shape: the window itself when its shape lies
// between 9:16 and 9:21 (the screens lay themselves out for any of those), else the nearest of
// the two, as large as fits and centred, with bars on the remaining sides.

#include <algorithm>

namespace sg {

struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

constexpr int kAspectW = 9;
constexpr int kAspectH = 16;      // the widest portrait frame
constexpr int kTallestAspectH = 21;  // the tallest

constexpr Viewport LetterboxViewport(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {0, 0, 0, 0};
  // Integer arithmetic so a 9:16 or 9:21 window gets exactly the whole window.
  int w = windowW, h = windowH;
  if (static_cast<long long>(windowH) * kAspectW < static_cast<long long>(windowW) * kAspectH) {
    w = std::max(1, windowH * kAspectW / kAspectH);  // wider than 9:16
  } else if (static_cast<long long>(windowH) * kAspectW > static_cast<long long>(windowW) * kTallestAspectH) {
    h = std::max(1, windowW * kTallestAspectH / kAspectW);  // taller than 9:21
  }
  return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

}  // namespace sg
