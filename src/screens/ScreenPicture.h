#pragma once
// Puts the booted game on one named screen for a still picture: "home", "level" (the current
// level with its HUD) or "result" (that level won, title grown, continue showing). Run it after
// the boot's first frame; then run a few frames and draw.

#include <string>
#include <string_view>

namespace sg {

class HeadlessHost;

class ScreenPicture final {
 public:
  /// The names accepted, for help texts: "home|level|result|privacy|login".
  static constexpr std::string_view kNames = "home|level|result|privacy|login";
  /// False with a one-line reason when the name is unknown or the level could not be built.
  static bool Open(HeadlessHost& host, std::string_view screen, std::string& error);
};

}  // namespace sg
