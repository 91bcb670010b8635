#pragma once
// The real game's scene: the boot (art, player record, screens, level run, error box) in the
// language asked for, and, at the first frame after the boot has run, the stored level opened.

#include <optional>
#include <string>

namespace sg {

class Scene;

struct GameSceneOptions {
  std::string lang;  // "en", "zh" or "" (the boot's own choice)
  bool startLevel = true;
  /// Stored as the current level once the player record has started up (so a fresh store still
  /// gets its first-start lives and boosters) and before the game's boot reads it.
  std::optional<int> level;
};

void BuildGameScene(Scene& scene, const GameSceneOptions& options);

}  // namespace sg
