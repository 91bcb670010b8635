#pragma once
// The largest level the benchmarks measure (9 x 12, 30 shapes, every hazard): its text, its record,
// and a scene set up as the game's is around a board (art, main camera, player record, level run).

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "art/Art.h"
#include "data/LevelConfigReader.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace sg::bench {

inline std::string LargeLevelText() {
  std::ifstream in(std::string(SLIDEGATE_RESOURCES) + "/../tests/data/fixtures/level_large.json");
  if (!in) throw std::runtime_error("tests/data/fixtures/level_large.json is missing");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline LevelConfig LargeLevel() {
  std::string error;
  auto cfg = ParseLevelConfig(LargeLevelText(), error);
  if (!cfg) throw std::runtime_error("level_large.json: " + error);
  return *cfg;
}

/// Registers the art and adds what a board expects around it; answers the level run's node.
inline Node* PrepareBoardScene(Scene& scene) {
  RegisterArt(scene.Resources());
  scene.CreateNode("Main Camera");
  scene.CreateNode("GameConfig")->AddComponent<GameConfig>();
  Node* run = scene.CreateNode("MapMgr");
  run->AddComponent<MapMgr>();
  return run;
}

}  // namespace sg::bench
