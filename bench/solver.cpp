// The level solver on the hardest shipped level (the most states searched) and on a 9 x 12 board
// with 20 pieces that needs 7 repositioning drags: the goal-directed search against the search
// by depth alone, with the states stored and the bytes its tables took as counters; and a 9 x 12
// board with a bomb, a mechanical door, a travelling lock and a glued group, where every order of
// departures is a branch of its own.

#include <benchmark/benchmark.h>

#include <string>

#include "LevelFile.h"
#include "Solver.h"

namespace {

sg::levels::Puzzle Load(const std::string& path) {
  std::string error;
  auto puzzle = sg::levels::LoadPuzzle(path, error);
  if (!puzzle) throw std::runtime_error(path + ": " + error);
  return std::move(*puzzle);
}

const std::string kHardestShipped = std::string(SLIDEGATE_RESOURCES) + "/Config/level233.json";
const std::string kDeepBoard = std::string(SLIDEGATE_RESOURCES) + "/../bench/support/deep_9x12.json";
const std::string kDoorBoard = std::string(SLIDEGATE_RESOURCES) + "/../bench/support/doors_9x12.json";

void Run(benchmark::State& state, const std::string& path, bool bound, std::size_t maxStates) {
  const sg::levels::Puzzle puzzle = Load(path);
  sg::levels::SolveBudget budget;
  budget.maxStates = maxStates;
  budget.maxSeconds = 1e9;
  sg::levels::SolveOptions options;
  options.lowerBound = bound;
  sg::levels::SolveResult r;
  for (auto _ : state) {
    r = sg::levels::Solve(puzzle, budget, options);
    benchmark::DoNotOptimize(r.states);
  }
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["MB"] = static_cast<double>(r.bytes) / (1024.0 * 1024.0);
  state.counters["repositions"] = r.status == sg::levels::SolveStatus::Solved ? r.repositions : -1;
}

void BM_SolveHardestShipped_Bounded(benchmark::State& s) { Run(s, kHardestShipped, true, 30'000'000); }
void BM_SolveHardestShipped_ByDepth(benchmark::State& s) { Run(s, kHardestShipped, false, 30'000'000); }
void BM_SolveDeep9x12_Bounded(benchmark::State& s) { Run(s, kDeepBoard, true, 30'000'000); }
// By depth alone the deep board is not solved within 2 million states (repositions -1).
void BM_SolveDeep9x12_ByDepth2M(benchmark::State& s) { Run(s, kDeepBoard, false, 2'000'000); }

void BM_SolveDoorRules9x12(benchmark::State& s) { Run(s, kDoorBoard, true, 30'000'000); }

BENCHMARK(BM_SolveHardestShipped_Bounded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveHardestShipped_ByDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDeep9x12_Bounded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDeep9x12_ByDepth2M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveDoorRules9x12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
