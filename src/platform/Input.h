#pragma once
// The one pointer (mouse or first finger), in screen pixels with y growing downwards. The host
// writes it before each frame; the game reads it during the frame.

#include "platform/Math.h"

namespace sg {

class Input {
 public:
  Vec2 PointerPixels() const { return pointer_; }
  bool Held() const { return held_; }
  bool PressedThisFrame() const { return pressed_; }
  bool ReleasedThisFrame() const { return released_; }

  /// Host side: the pointer's state for the coming frame. A change of `down` is an edge.
  void SetPointer(Vec2 pixels, bool down) {
    pointer_ = pixels;
    if (down && !held_) pressed_ = true;
    if (!down && held_) released_ = true;
    held_ = down;
  }
  /// Called by the scene when a frame ends: edges last one frame.
  void EndFrame() { pressed_ = released_ = false; }

 private:
  Vec2 pointer_{};
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
};

}  // namespace sg
