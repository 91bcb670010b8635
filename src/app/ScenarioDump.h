#pragma once
// The state of a running game as one JSON object: the level run, the camera, the board with its
// shapes, doors, obstacles and floor tiles, the HUD, the visible screens and what they show, the
// error box, every
// stored preference and the diagnostic lines written since the previous dump.

#include <string>
#include <string_view>

namespace sg {

class Scene;

class ScenarioDump final {
 public:
  /// One line of JSON (no newline). Takes the kept log lines.
  static std::string Make(std::string_view label, const Scene& scene);
};

}  // namespace sg
