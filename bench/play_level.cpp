// A whole headless play of a 10-piece level to the win, as the replay check plays it: boot,
// level build, and every drag through the pointer with real Box2D until the level is won.
// Processor time is the figure that counts.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace {

using sg::play::LevelJson;
using sg::play::Move;
using sg::play::Playthrough;

constexpr int kColumns = 5;
constexpr int kRows = 5;

/// Two pieces per column, each column with a top door of its colour: the upper piece leaves
/// first, then the lower one follows it up the column.
std::string TenPieceLevel() {
  LevelJson level(kColumns, kRows);
  for (int x = 0; x < kColumns; ++x) {
    level.Door(LevelJson::Up, {{x, kRows - 1}}, x + 1).Piece(1, x + 1, {x, 2});
    level.Piece(1, x + 1, {x, 0});
  }
  return level.Text();
}

std::vector<Move> Solution() {
  std::vector<Move> moves;
  for (int x = 0; x < kColumns; ++x) {
    moves.push_back({2 * x, {{x, 2}, {x, 3}, {x, 4}}});
    moves.push_back({2 * x + 1, {{x, 0}, {x, 1}, {x, 2}, {x, 3}, {x, 4}}});
  }
  return moves;
}

void BM_PlayTenPieceLevelToTheWin(benchmark::State& state) {
  sg::Log::SetEcho(false);
  const std::string level = TenPieceLevel();
  const std::vector<Move> moves = Solution();
  for (auto _ : state) {
    Playthrough play(level, {.level = 2});
    for (const Move& m : moves)
      if (!play.Play(m).LeftBoard()) {
        state.SkipWithError("a piece did not leave");
        return;
      }
    if (!play.Won()) {
      state.SkipWithError("the level was not won");
      return;
    }
    sg::Log::TakeLines();
  }
}
BENCHMARK(BM_PlayTenPieceLevelToTheWin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
