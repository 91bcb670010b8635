// Drawing frames with SDL's software renderer at 540 x 960, 1080 x 1920 and the taller 1080 x 2400.
// - The whole frame of the largest level (9 x 12, 30 pieces, every icon kind): the board, walls,
//   doors, pieces with their icons and counts, painted in full (a window's first frame, or one
//   after it was uncovered).
// - A frame of that level in the game (its HUD over it) while a piece is dragged, as the window
//   runs it: the update, the check that the picture changed, and the painting of what changed.
// - A frame of the home screen in which nothing but the PLAY button's pulse changes, likewise.
// Medians want --benchmark_repetitions=N on the command line.

#include <benchmark/benchmark.h>

#include "support/HeldPiece.h"
#include "support/LargeLevel.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/BootGame.h"
#include "art/Art.h"
#include "board/LevelsEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/SdlPainter.h"
#include "progress/GameConfig.h"
#include "screens/GameYinSiSystem.h"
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

/// SDL's software renderer on a surface that keeps the last frame, as the window's pixels do.
struct Window {
  std::unique_ptr<SDL_Surface, SurfaceFree> surface;
  std::unique_ptr<SDL_Renderer, RendererFree> renderer;
  std::unique_ptr<sg::SdlPainter> painter;
  double painted = 0, framePixels = 0;  // of the frames painted

  Window(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
        painter(renderer ? std::make_unique<sg::SdlPainter>(renderer.get()) : nullptr) {}
  bool Ready(benchmark::State& state) const {
    if (painter) return true;
    state.SkipWithError("no software renderer on a surface");
    return false;
  }
  /// Paints what changed since the last frame painted; answers whether anything was.
  bool Paint(const sg::Scene& scene) {
    double pixels = 0;
    for (const SDL_Rect& r : painter->DrawChanged(scene)) pixels += static_cast<double>(r.w) * r.h;
    SDL_RenderFlush(renderer.get());
    painted += pixels;
    framePixels += static_cast<double>(surface->w) * surface->h;
    return pixels > 0;
  }
  /// One frame as the window runs it; answers its seconds, or a negative number when it painted nothing.
  double Frame(sg::HeadlessHost& host) {
    const auto start = std::chrono::steady_clock::now();
    host.Frame();
    const bool painted = !painter->Unchanged(host.GetScene()) && Paint(host.GetScene());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return painted ? seconds : -1;
  }
  void Report(benchmark::State& state) const {
    state.counters["painted%"] = framePixels > 0 ? 100 * painted / framePixels : 0;
  }
};

constexpr int kEndlessClock = 1'000'000'000;

void BM_DrawFrameDragging(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  sg::Log::SetEcho(false);
  sg::play::Playthrough play(sg::bench::LargeLevelText(), {.level = 300, .screenWidth = w, .screenHeight = h});
  play.Map().GameRunTime = kEndlessClock;
  // The helper's fresh store has not agreed to the privacy terms, whose notice would lie over the level.
  sg::GameYinSiSystem::Instance().CloseView();
  Window window(w, h);
  if (!window.Ready(state)) return;
  sg::ShapeEntity* held = sg::bench::HoldSomePiece(play);
  if (!held) {
    state.SkipWithError("no piece of the large level can be held");
    return;
  }
  // The finger sweeps back and forth across the piece's cell, an eighth of a cell a frame (the
  // play-through helper's pace, 15 cells a second).
  const sg::Vec2 at = sg::play::Playthrough::PositionOf(*held);
  int frame = 0;
  auto next = [&] {
    play.Host().MoveWorld({at.x + ((frame++ % 2 == 0) ? 0.125f : -0.125f), at.y});
    return window.Frame(play.Host());
  };
  window.painter->Draw(play.GetScene());  // fonts opened, pictures painted, as after the first frames
  for (int i = 0; i < 10; ++i) next();
  window.painted = window.framePixels = 0;
  int idle = 0;
  for (auto _ : state) {
    double seconds = next();
    for (; seconds < 0 && idle < 1000; ++idle) seconds = next();
    state.SetIterationTime(std::max(seconds, 0.0));
    sg::Log::TakeLines();
  }
  if (play.Board()->uiTouchShape.get() != held) state.SkipWithError("the piece was dropped");
  window.Report(state);
}
BENCHMARK(BM_DrawFrameDragging)->Args({540, 960})->Args({1080, 1920})->Args({1080, 2400})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawFramePulseOnly(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  sg::Log::SetEcho(false);
  sg::HeadlessHost host({.screenWidth = w, .screenHeight = h});
  sg::Scene& scene = host.GetScene();
  scene.Resources().SetRoot(SLIDEGATE_RESOURCES);
  // A returning player on the home screen, past the privacy terms and every tutorial.
  sg::Prefs& store = scene.Services().GetPrefs();
  for (auto [key, value] : {std::pair{"tap_UserAgreeYingSi", 1}, {"tap_gamelevel", 27}, {"tap_guideID", 17}, {"tap_levelHP", 5}})
    store.SetInt(key, value);
  sg::BootGame(scene);
  host.Frame();
  Window window(w, h);
  if (!window.Ready(state)) return;
  window.painter->Draw(scene);
  for (int i = 0; i < 120; ++i) window.Frame(host);  // two whole cycles: every size of the pulse painted once
  window.painted = window.framePixels = 0;
  int idle = 0;
  for (auto _ : state) {
    double seconds = window.Frame(host);
    for (; seconds < 0; ++idle) seconds = window.Frame(host);
    state.SetIterationTime(seconds);
    sg::Log::TakeLines();
  }
  state.counters["frames skipped"] = benchmark::Counter(idle, benchmark::Counter::kAvgIterations);
  window.Report(state);
}
BENCHMARK(BM_DrawFramePulseOnly)->Args({540, 960})->Args({1080, 1920})->Args({1080, 2400})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
