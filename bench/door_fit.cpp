// The door-fit test alone, on 9 x 12 boards with 30 shapes: a held piece of the largest level
// that fits no door (every door tried), and a piece that fits its door with the whole way out
// swept against every other shape (its commitment is undone between runs).

#include <benchmark/benchmark.h>

#include "support/LargeLevel.h"

#include <fstream>
#include <sstream>
#include <string>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace {

using sg::play::LevelJson;
using sg::play::Playthrough;

void BM_DoorFitHeldPieceLargestLevel(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(sg::bench::LargeLevelText(), {.level = 300});
  sg::ShapeEntity* held = nullptr;
  for (int i = 0; i < static_cast<int>(play.PieceCount()) && !held; ++i) {
    sg::ShapeEntity* piece = play.Piece(i);
    if (!piece) continue;
    play.Press(Playthrough::PositionOf(*piece));
    if (play.Board()->uiTouchShape.get() == piece && !piece->bOverTouch) held = piece;
    else play.Release();
  }
  if (!held) {
    state.SkipWithError("no piece of the large level can be held");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(held->ChackAgreeDoor());
  if (held->exitShape != sg::ExitShapeDirection::None) state.SkipWithError("the held piece fitted a door");
}
BENCHMARK(BM_DoorFitHeldPieceLargestLevel);

/// 9 x 12 with a 2-cell top door over columns 3 and 4, a 2 x 2 piece of its colour under it and
/// 29 single pieces of other colours filling rows 0 to 3 and part of row 4.
std::string FittingLevel() {
  LevelJson level(9, 12);
  level.Door(LevelJson::Up, {{3, 11}, {4, 11}}, 1).Piece(2, 1, {3, 10});
  for (int i = 0; i < 29; ++i) level.Piece(1, 2 + i % 9, {i % 9, i / 9});
  return level.Text();
}

void BM_DoorFitFittingPieceFullSweep(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(FittingLevel(), {.level = 300});
  sg::ShapeEntity* piece = play.Piece(0);
  if (!piece || play.PieceCount() != 30) {
    state.SkipWithError("the level did not build");
    return;
  }
  for (auto _ : state) {
    piece->exitShape = sg::ExitShapeDirection::None;
    piece->uDoor = nullptr;
    benchmark::DoNotOptimize(piece->ChackAgreeDoor());
  }
  if (piece->exitShape != sg::ExitShapeDirection::UpExit) state.SkipWithError("the piece does not fit its door");
}
BENCHMARK(BM_DoorFitFittingPieceFullSweep);

}  // namespace

BENCHMARK_MAIN();
