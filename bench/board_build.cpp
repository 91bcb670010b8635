// A whole board build of the largest level (9 x 12, 30 shapes): templates, bodies, colliders and
// cover relations, in a fresh level object each time. Tearing the last one down is not timed.

#include <benchmark/benchmark.h>

#include "support/LargeLevel.h"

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

void BM_InitLevelLargest(benchmark::State& state) {
  sg::Log::SetEcho(false);
  sg::HeadlessHost host;
  sg::Scene& scene = host.GetScene();
  // As in the game: the level run and the player record are in the scene.
  sg::Node* run = sg::bench::PrepareBoardScene(scene);
  host.Frame();
  sg::Log::TakeLines();
  const sg::LevelConfig level = sg::bench::LargeLevel();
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
