#pragma once
// The one pointer (mouse or first finger), in screen pixels with y growing downwards, and the few
// keys a desktop tool listens to. The host writes them before each frame; the game reads them
// during the frame.

#include <optional>
#include <string_view>
#include <utility>

#include "platform/Math.h"

namespace sg {

enum class Key { Delete, Backspace, Escape, Z, Y, S };

/// A key press as scripts name it: "delete", "backspace", "escape", "z", "ctrl+z", ...
struct KeyPress {
  Key key;
  bool ctrl = false;

  static std::optional<KeyPress> Named(std::string_view name) {
    KeyPress p{Key::Delete};
    if (name.starts_with("ctrl+")) {
      p.ctrl = true;
      name.remove_prefix(5);
    }
    constexpr std::pair<std::string_view, Key> kNames[] = {{"delete", Key::Delete}, {"backspace", Key::Backspace}, {"escape", Key::Escape},
                                                           {"z", Key::Z},           {"y", Key::Y},                 {"s", Key::S}};
    for (const auto& [n, k] : kNames)
      if (name == n) {
        p.key = k;
        return p;
      }
    return std::nullopt;
  }
};

class Input {
 public:
  Vec2 PointerPixels() const { return pointer_; }
  bool Held() const { return held_; }
  bool PressedThisFrame() const { return pressed_; }
  bool ReleasedThisFrame() const { return released_; }
  /// Whether `key` went down this frame, with Ctrl held if `ctrl` (and without it if not).
  bool KeyPressedThisFrame(Key key, bool ctrl = false) const { return ((ctrl ? ctrlKeys_ : keys_) >> static_cast<int>(key)) & 1u; }
  bool BackPressedThisFrame() const { return back_; }

  /// Host side: the pointer's state for the coming frame. A change of `down` is an edge.
  void SetPointer(Vec2 pixels, bool down) {
    pointer_ = pixels;
    if (down && !held_) pressed_ = true;
    if (!down && held_) released_ = true;
    held_ = down;
  }
  /// Host side: a key went down.
  void PressKey(KeyPress press) { (press.ctrl ? ctrlKeys_ : keys_) |= 1u << static_cast<int>(press.key); }
  /// Called by the scene when a frame ends: edges last one frame.
  void EndFrame() {
    pressed_ = released_ = false;
    keys_ = ctrlKeys_ = 0;
    back_ = false;
  }
  /// Host side: the back key went down for the coming frame.
  void PressBack() { back_ = true; }

 private:
  Vec2 pointer_{};
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  unsigned keys_ = 0, ctrlKeys_ = 0;
  bool back_ = false;
};

}  // namespace sg
