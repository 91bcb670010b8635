#pragma once
// Orthographic main camera. `size` is half the visible height in board units; the screen is
// `screenWidth` x `screenHeight` pixels with y growing downwards.

#include "platform/Math.h"

namespace sg {

class Camera {
 public:
  float size = 5;
  Vec3 position{0, 0, -10};
  int screenWidth = 1080;
  int screenHeight = 1920;

  /// World units per pixel.
  float UnitsPerPixel() const { return 2 * size / static_cast<float>(screenHeight); }
  Vec3 ScreenToWorld(Vec2 px) const {
    const float u = UnitsPerPixel();
    return {position.x + (px.x - screenWidth * 0.5f) * u, position.y + (screenHeight * 0.5f - px.y) * u, 0};
  }
  Vec2 WorldToScreen(Vec3 w) const {
    const float u = UnitsPerPixel();
    return {(w.x - position.x) / u + screenWidth * 0.5f, screenHeight * 0.5f - (w.y - position.y) / u};
  }
};

}  // namespace sg
