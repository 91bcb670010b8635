// The level solver against the speed figures it is held to, each with the states it stored, the
// megabytes its tables took and its answer (repositions, -1 for none) as counters:
// - Tunnel*: a 9 x 12 board, six one-cell blockers in a one-wide tunnel over the red piece, the
//   blockers' door under red and red's at the far corner of the room above (depth 6): coloured,
//   three grey and three coloured, grey; in the search's own order and, where the solver has it,
//   ordered by the pairs' bound (--pairs).
// - TwoTunnels: two such tunnels of five coloured blockers each (depth 10), to be proven minimal.
// - Level166Figures: the shipped level whose figures took longest, all of them (first moves and
//   every mechanic), on one thread and on six.
// - StatesPerSecond: a 9 x 12 board of 15 pieces searched by depth alone for two million states,
//   departures taken at once and (EveryOrder) every departure a choice; "states/s" is the rate.
// - the hardest shipped level, a 20-piece board that needs 7 drags, and a board of door rules.
// The same source builds against older solvers, for figures side by side from one session.

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "LevelFigures.h"
#include "LevelFile.h"
#include "Solver.h"

namespace {

using sg::levels::SolveOptions;

const std::string kSupport = std::string(SLIDEGATE_RESOURCES) + "/../bench/support/";
// A deep search among the shipped levels: the hand-made hard showcase, which stays as it is while
// the generated blocks around it are remade.
const std::string kHardestShipped = std::string(SLIDEGATE_RESOURCES) + "/Config/level273.json";

// Older solvers lack some options; what depends on them is a template, so that it builds.
template <class O>
constexpr bool kHas = requires(O o) { o.pairBound; };
constexpr bool kHasPairs = kHas<SolveOptions>;

template <class O>
void SetPairs(O& o, bool pairs) {
  if constexpr (kHas<O>) o.pairBound = pairs;
}

template <class Level, class Puzzle, class Budget>
sg::levels::LevelFigures Measure(const Level& level, const Puzzle& puzzle, const Budget& budget, int threads) {
  if constexpr (requires { sg::levels::MeasureLevel(level, puzzle, budget, true, threads); })
    return sg::levels::MeasureLevel(level, puzzle, budget, true, threads);
  else
    return sg::levels::MeasureLevel(level, puzzle, budget);
}

sg::levels::Puzzle Load(const std::string& path) {
  std::string error;
  auto puzzle = sg::levels::LoadPuzzle(path, error);
  if (!puzzle) throw std::runtime_error(path + ": " + error);
  return std::move(*puzzle);
}

SolveOptions Options(bool bound, bool pairs) {
  SolveOptions options;
  options.lowerBound = bound;
  SetPairs(options, pairs);
  return options;
}

void Count(benchmark::State& state, const sg::levels::SolveResult& r) {
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["MB"] = static_cast<double>(r.bytes) / (1024.0 * 1024.0);
  state.counters["repositions"] = r.status == sg::levels::SolveStatus::Solved ? r.repositions : -1;
}

void Run(benchmark::State& state, const std::string& path, const SolveOptions& options, std::size_t maxStates,
         std::size_t maxMegabytes = 1024) {
  const sg::levels::Puzzle puzzle = Load(path);
  sg::levels::SolveBudget budget;
  budget.maxStates = maxStates;
  budget.maxSeconds = 1e9;
  budget.maxBytes = maxMegabytes << 20;
  sg::levels::SolveResult r;
  for (auto _ : state) {
    r = sg::levels::Solve(puzzle, budget, options);
    benchmark::DoNotOptimize(r.states);
  }
  Count(state, r);
}

void RunPairs(benchmark::State& state, const std::string& path, std::size_t maxStates, std::size_t maxMegabytes = 1024) {
  if (!kHasPairs) {
    state.SkipWithError("this solver has no pairs' order");
    return;
  }
  Run(state, path, Options(true, true), maxStates, maxMegabytes);
}

// Default order and budget but no time limit: the old solver takes minutes on the coloured tunnel.
void BM_TunnelColoured(benchmark::State& s) { Run(s, kSupport + "solver_tunnel_coloured.json", Options(true, false), 30'000'000); }
void BM_TunnelHalfGrey(benchmark::State& s) { Run(s, kSupport + "solver_tunnel_half_grey.json", Options(true, false), 30'000'000); }
void BM_TunnelGrey(benchmark::State& s) { Run(s, kSupport + "solver_tunnel_grey.json", Options(true, false), 30'000'000); }
void BM_TunnelColouredPairs(benchmark::State& s) { RunPairs(s, kSupport + "solver_tunnel_coloured.json", 30'000'000); }
void BM_TunnelHalfGreyPairs(benchmark::State& s) { RunPairs(s, kSupport + "solver_tunnel_half_grey.json", 30'000'000); }
// Within 2 GB.
void BM_TwoTunnelsPairs(benchmark::State& s) { RunPairs(s, kSupport + "solver_two_tunnels.json", 60'000'000, 2048); }

void Figures(benchmark::State& state, int threads) {
  std::string error;
  const std::string path = kSupport + "solver_level166.json";
  const auto level = sg::levels::LoadLevelConfig(path, error);
  const auto puzzle = level ? sg::levels::Puzzle::FromLevel(*level, error) : std::nullopt;
  if (!puzzle) throw std::runtime_error(path + ": " + error);
  sg::levels::SolveBudget budget;
  budget.maxStates = 20'000'000;
  budget.maxSeconds = 1e9;
  budget.maxBytes = std::size_t{2} << 30;
  sg::levels::LevelFigures f;
  for (auto _ : state) {
    f = Measure(*level, *puzzle, budget, threads);
    benchmark::DoNotOptimize(f.solution.states);
  }
  Count(state, f.solution);
  state.counters["firstMoves"] = f.solution.first.firstMoves;
  state.counters["working"] = f.solution.first.working;
}
void BM_Level166Figures(benchmark::State& s) { Figures(s, 1); }
void BM_Level166Figures6Threads(benchmark::State& s) { Figures(s, 6); }

void StatesPerSecond(benchmark::State& state, bool everyOrder) {
  const sg::levels::Puzzle puzzle = Load(kSupport + "solver_15_pieces.json");
  sg::levels::SolveBudget budget;
  budget.maxStates = 2'000'000;
  budget.maxSeconds = 1e9;
  SolveOptions byDepth = Options(false, false);
  byDepth.greedyDepartures = !everyOrder;
  sg::levels::SolveResult r;
  std::size_t states = 0;
  for (auto _ : state) {
    r = sg::levels::Solve(puzzle, budget, byDepth);
    states += r.states;
  }
  Count(state, r);
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
// Departures taken at once (a settle after every drag), as the solver searches by default.
void BM_StatesPerSecond(benchmark::State& s) { StatesPerSecond(s, false); }
void BM_StatesPerSecondEveryOrder(benchmark::State& s) { StatesPerSecond(s, true); }

void BM_SolveHardestShipped(benchmark::State& s) { Run(s, kHardestShipped, Options(true, false), 30'000'000); }
void BM_SolveDeep9x12(benchmark::State& s) { Run(s, kSupport + "deep_9x12.json", Options(true, false), 30'000'000); }
void BM_SolveDoorRules9x12(benchmark::State& s) { Run(s, kSupport + "doors_9x12.json", Options(true, false), 30'000'000); }

BENCHMARK(BM_TunnelColoured)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TunnelHalfGrey)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TunnelGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelColouredPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelHalfGreyPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoTunnelsPairs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Level166Figures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Level166Figures6Threads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_StatesPerSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatesPerSecondEveryOrder)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveHardestShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDeep9x12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDoorRules9x12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
