// A whole board build of the largest level (9 x 12, 30 shapes): templates, bodies, colliders and
// cover relations, in a fresh level object each time. Tearing the last one down is not timed.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "art/Art.h"
#include "board/LevelsEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace {

sg::LevelConfig LargeLevel() {
  std::ifstream in(std::string(SLIDEGATE_RESOURCES) + "/../tests/data/fixtures/level_large.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto cfg = sg::ParseLevelConfig(text.str(), error);
  if (!cfg) throw std::runtime_error("level_large.json: " + error);
  return *cfg;
}

void BM_InitLevelLargest(benchmark::State& state) {
  sg::Log::SetEcho(false);
  sg::HeadlessHost host;
  sg::Scene& scene = host.GetScene();
  sg::RegisterArt(scene.Resources());
  // As in the game: the level run and the player record are in the scene.
  scene.CreateNode("Main Camera");
  scene.CreateNode("GameConfig")->AddComponent<sg::GameConfig>();
  sg::Node* run = scene.CreateNode("MapMgr");
  run->AddComponent<sg::MapMgr>();
  host.Frame();
  sg::Log::TakeLines();
  const sg::LevelConfig level = LargeLevel();
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<sg::LevelConfig> copy = level;
    sg::Node* node = run->CreateChild("level300");
    run->GetComponent<sg::MapMgr>()->LevObj = node;
    state.ResumeTiming();
    node->AddComponent<sg::LevelsEntity>()->InitLevel(std::move(copy));
    state.PauseTiming();
    if (!sg::Log::Lines().empty()) state.SkipWithError("the level built with error lines");
    scene.Destroy(node);
    host.Frame();
    sg::Log::TakeLines();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitLevelLargest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
