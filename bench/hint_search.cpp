// The hint's search from the board as it stands, at the start of the shipped levels that take
// the solver longest (the hint's worst case: later boards have fewer pieces): the snapshot of
// the built board and the search for a minimal solution with the hint's own budget. The answer
// must come within a second.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "guides/BoardSnapshot.h"
#include "guides/HintSearch.h"
#include "platform/Log.h"
#include "playthrough/Playthrough.h"

namespace {

std::string LevelText(int level) {
  std::ifstream in(std::string(SLIDEGATE_RESOURCES) + "/Config/level" + std::to_string(level) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_HintAtTheStart(benchmark::State& state) {
  sg::Log::SetEcho(false);
  const int level = static_cast<int>(state.range(0));
  sg::play::Playthrough play(LevelText(level), {.level = level});
  if (!play.Board()) throw std::runtime_error("level " + std::to_string(level) + " did not build");
  sg::HintAnswer answer;
  for (auto _ : state) {
    std::string why;
    const std::optional<sg::BoardSnapshot> snap = sg::SnapshotBoard(*play.Board(), why);
    if (!snap) throw std::runtime_error(why);
    answer = sg::HintSearch::Solve(snap->level, sg::HintSearch::Budget());
    benchmark::DoNotOptimize(answer.moves);
  }
  state.counters["answered"] = answer.kind == sg::HintAnswer::Kind::Move ? 1 : 0;
  state.counters["moves"] = answer.moves;
}

// The slowest shipped levels for the solver, slowest first.
BENCHMARK(BM_HintAtTheStart)->Arg(233)->Arg(299)->Arg(160)->Arg(148)->Arg(265)->Arg(187)->Unit(benchmark::kMillisecond);
// Once over every shipped level (--benchmark_filter=EveryLevel), to find the slowest.
BENCHMARK(BM_HintAtTheStart)->Name("EveryLevel")->DenseRange(1, 300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
