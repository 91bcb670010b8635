// Reading the largest level file (9 x 12 board, 30 shapes) from text into its record tree.
#include <benchmark/benchmark.h>

#include "support/LargeLevel.h"

#include <fstream>
#include <sstream>
#include <string>

#include "data/LevelConfigReader.h"

namespace {

void BM_ReadLargeLevel(benchmark::State& state) {
  const std::string text = sg::bench::LargeLevelText();
  std::string error;
  if (text.empty() || !sg::ParseLevelConfig(text, error)) {
    state.SkipWithError(("fixture does not load: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    auto level = sg::ParseLevelConfig(text, error);
    benchmark::DoNotOptimize(level);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargeLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
