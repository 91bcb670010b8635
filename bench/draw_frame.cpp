// Drawing one frame of the largest level (9 x 12, 30 pieces, every icon kind) with SDL's software
// renderer at 540 x 960, 1080 x 1920 and the taller 1080 x 2400: the board, walls, doors, pieces with their icons and counts. The scene
// does not change between frames, as in a frame where nothing moves. Medians want
// --benchmark_repetitions=N on the command line.

#include <benchmark/benchmark.h>

#include "support/LargeLevel.h"

#include <SDL.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "art/Art.h"
#include "board/LevelsEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/SdlPainter.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

void BM_DrawFrameLargest(benchmark::State& state) {
  const int kWidth = static_cast<int>(state.range(0)), kHeight = static_cast<int>(state.range(1));
  sg::Log::SetEcho(false);
  sg::HeadlessHost host({.screenWidth = kWidth, .screenHeight = kHeight});
  sg::Scene& scene = host.GetScene();
  // As in the game: the level run and the player record are in the scene.
  sg::Node* run = sg::bench::PrepareBoardScene(scene);
  host.Frame();
  sg::Node* level = run->CreateChild("level300");
  run->GetComponent<sg::MapMgr>()->LevObj = level;
  level->AddComponent<sg::LevelsEntity>()->InitLevel(sg::bench::LargeLevel());
  host.Frame();
  sg::Log::TakeLines();

  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    state.SkipWithError("no surface");
    return;
  }
  std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  sg::SdlPainter painter(renderer.get());
  painter.Draw(scene);  // fonts opened and labels cached, as after the first frame in the window
  for (auto _ : state) {
    painter.Draw(scene);
    SDL_RenderPresent(renderer.get());
    benchmark::DoNotOptimize(surface->pixels);
  }
}
BENCHMARK(BM_DrawFrameLargest)->Args({540, 960})->Args({1080, 1920})->Args({1080, 2400})->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
