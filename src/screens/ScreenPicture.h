#pragma once
// Puts the booted game on one named screen for a still picture: "home", "level" (the current
// level with its HUD), "result" (that level won, title grown, continue showing), or one of the
// dialogs over the level: "pause" (with its settings), "shop" (the hammer on offer) and "revive"
// (the clock ran out), and "guide", the current level's tutorial card. Run it after
// the boot's first frame; then run a few frames and draw.

#include <string>
#include <string_view>

namespace sg {

class ScreenPicture final {
 public:
  /// The names accepted, for help texts.
  static constexpr std::string_view kNames = "home|level|result|pause|shop|revive|guide|privacy|login";
  /// Whether `screen` is one of kNames.
  static bool Known(std::string_view screen);
  /// Long enough for the won title to finish growing.
  static constexpr double kSettleSeconds = 1.2;

  /// Shows the screen and lets `host` (the headless host, whatever runs frames) run until it has
  /// settled. False with a one-line reason when the name is unknown or the level could not be built.
  template <class Host>
  static bool Open(Host& host, std::string_view screen, std::string& error) {
    if (!Show(screen, error)) return false;
    host.RunSeconds(kSettleSeconds);
    return true;
  }
  /// Shows the screen at once; the same answers as Open.
  static bool Show(std::string_view screen, std::string& error);
};

}  // namespace sg
