// One frame of the game while a piece is held on the largest board (9 x 12, 30 shapes): the
// board's input tick with the drag and the door-fit test, routines, tweens and the physics step.
// The finger moves every frame (at several speeds, still included), so the held body moves and
// meets its neighbours every frame. And one frame of a board at rest, nothing held, on that board
// and on a made 25 x 30 board of 200 pieces: what a frame costs when nothing moves.

#include <benchmark/benchmark.h>

#include "support/HeldPiece.h"
#include "support/LargeLevel.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "playthrough/Playthrough.h"

namespace {

using sg::play::Playthrough;

constexpr int kEndlessClock = 1'000'000'000;

void BM_BoardTickDraggingOnLargestBoard(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(sg::bench::LargeLevelText(), {.level = 300});
  // The level clock must not run out during a long run: a board whose time is up ticks idle.
  play.Map().GameRunTime = kEndlessClock;
  sg::ShapeEntity* held = sg::bench::HoldSomePiece(play);
  if (!held) {
    state.SkipWithError("no piece of the large level can be held");
    return;
  }
  const sg::Vec2 at = Playthrough::PositionOf(*held);
  // The argument is the finger's travel per frame in hundredths of a cell, back and forth
  // across the piece's cell: 25 is the play-through helper's pace (15 cells a second).
  const float swing = static_cast<float>(state.range(0)) / 200;
  int frame = 0;
  for (auto _ : state) {
    const float dx = (frame++ % 2 == 0) ? swing : -swing;
    play.Host().MoveWorld({at.x + dx, at.y});
    play.Host().Frame();
    sg::Log::TakeLines();
  }
  if (held->bOverTouch) state.SkipWithError("the held piece fitted a door");
  if (play.Board()->uiTouchShape.get() != held) state.SkipWithError("the piece was dropped");
}
BENCHMARK(BM_BoardTickDraggingOnLargestBoard)->Arg(0)->Arg(10)->Arg(25)->Arg(60)->Unit(benchmark::kMicrosecond);

/// A board of `width` x `height` cells with `pieces` one-cell pieces in a spread pattern, walled by
/// the large level's corner pieces moved to its corners.
std::string WideLevel(int width, int height, int pieces) {
  nlohmann::json level = nlohmann::json::parse(sg::bench::LargeLevelText());
  level["Width"] = width;
  level["Height"] = height;
  level["MapData"] = std::string(static_cast<std::size_t>(width * height), '1');
  level["CreameraPoint"] = {{"x", std::to_string((width - 1) / 2.0)}, {"y", std::to_string((height - 1) / 2.0)}, {"z", "-10"}};
  level["CreameraSize"] = std::to_string(height);
  level["walkDatas"] = nlohmann::json::array();
  level["obstacles"] = nlohmann::json::array();
  level["wallDatas"] = nlohmann::json::array();
  nlohmann::json shapes = nlohmann::json::array();
  for (int i = 0, cell = 0; i < pieces; ++i, cell += 3) {
    const int x = cell % width, y = cell / width;
    shapes.push_back({{"point", {{"x", std::to_string(x)}, {"y", std::to_string(y)}, {"z", "0"}}},
                      {"ColorID", 1 + i % 10},
                      {"ShapeID", 1},
                      {"ShapeScale", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}});
  }
  level["shapeDatas"] = shapes;
  return level.dump();
}

void IdleFrames(benchmark::State& state, const std::string& levelText) {
  sg::Log::SetEcho(false);
  Playthrough play(levelText, {.level = 300});
  play.Map().GameRunTime = kEndlessClock;
  if (play.PieceCount() == 0) {
    state.SkipWithError("the level has no pieces");
    return;
  }
  play.Host().RunSeconds(2);  // every piece settled, the drag hint's first sweep done
  for (auto _ : state) {
    play.Host().Frame();
    sg::Log::TakeLines();
  }
  state.counters["pieces"] = static_cast<double>(play.PieceCount());
}

void BM_IdleFrameOnLargestBoard(benchmark::State& state) { IdleFrames(state, sg::bench::LargeLevelText()); }
BENCHMARK(BM_IdleFrameOnLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOn25x30With200Pieces(benchmark::State& state) { IdleFrames(state, WideLevel(25, 30, 200)); }
BENCHMARK(BM_IdleFrameOn25x30With200Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
