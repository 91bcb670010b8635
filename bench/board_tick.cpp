// One frame of the game while a piece is held on the largest board (9 x 12, 30 shapes): the
// board's input tick with the drag and the door-fit test, routines, tweens and the physics step.
// The finger moves every frame (at several speeds, still included), so the held body moves and
// meets its neighbours every frame.

#include <benchmark/benchmark.h>

#include "support/LargeLevel.h"

#include <fstream>
#include <sstream>
#include <string>

#include "../tests/play/support/Playthrough.h"

namespace {

using sg::play::Playthrough;

constexpr int kEndlessClock = 1'000'000'000;

/// Picks up the first piece that the finger can hold without it fitting a door; null if none.
sg::ShapeEntity* HoldSomePiece(Playthrough& play) {
  for (int i = 0; i < static_cast<int>(play.PieceCount()); ++i) {
    sg::ShapeEntity* piece = play.Piece(i);
    if (!piece) continue;
    play.Press(Playthrough::PositionOf(*piece));
    if (play.Board()->uiTouchShape.get() == piece) {
      play.Frames(3);
      if (!piece->bOverTouch) return piece;
    }
    play.Release();
  }
  return nullptr;
}

void BM_BoardTickDraggingOnLargestBoard(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(sg::bench::LargeLevelText(), {.level = 300});
  // The level clock must not run out during a long run: a board whose time is up ticks idle.
  play.Map().GameRunTime = kEndlessClock;
  sg::ShapeEntity* held = HoldSomePiece(play);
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

}  // namespace

BENCHMARK_MAIN();
