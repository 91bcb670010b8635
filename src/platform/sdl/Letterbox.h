#pragma once
// The game's portrait frame inside a window of any shape: the largest 9:16 rectangle, centred,
// with bars on the remaining sides.

#include <algorithm>

namespace sg {

struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

constexpr int kAspectW = 9;
constexpr int kAspectH = 16;

constexpr Viewport LetterboxViewport(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {0, 0, 0, 0};
  // Integer arithmetic so a 9:16 window gets exactly the whole window.
  int w = windowW, h = windowW * kAspectH / kAspectW;
  if (h > windowH) {
    h = windowH;
    w = std::max(1, windowH * kAspectW / kAspectH);
  }
  h = std::max(1, h);
  return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

}  // namespace sg
