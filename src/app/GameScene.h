#pragma once
// The real game's scene: the boot (art, player record, screens, level run, error box) in the
// language asked for, and, at the first frame after the boot has run, the stored level opened.

#include <string>

namespace sg {

class Scene;

struct GameSceneOptions {
  std::string lang;  // "en", "zh" or "" (the boot's own choice)
  bool startLevel = true;
};

void BuildGameScene(Scene& scene, const GameSceneOptions& options);

}  // namespace sg
