// Cost of one durable preferences write and of one read, on a store file in a temp folder, and
// of the first start's ten defaults written one by one (the baseline) or in one transaction.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

// Each benchmark function builds one of these, so it starts on a store in a folder of its own and
// leaves nothing for the next.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "slidegate-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the six X in place, so pattern names the real folder
    // only after the call succeeds.
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    sg::Log::SetEcho(false);
    prefs = sg::OpenSqlitePrefs((dir_ / "prefs.db").string());
  }
  ~TempStore() {
    // The store is let go before its folder is deleted, so no file in it is still open by then.
    prefs.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  std::unique_ptr<sg::Prefs> prefs;

 private:
  std::filesystem::path dir_;
};

void BM_PrefsSetIntDurable(benchmark::State& state) {
  TempStore store;
  int gold = 0;
  // The value goes up each round, so every write stores something new.
  for (auto _ : state) store.prefs->SetInt("tap_levelGold", gold++);
}
BENCHMARK(BM_PrefsSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  TempStore store;
  store.prefs->SetInt("tap_levelGold", 40);
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs->GetInt("tap_levelGold"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

// Both first-start benchmarks write these same pairs. Each value must be an int, as std::get<int>
// throws on another type.
const sg::Prefs::Values kFirstStart = {
    {"tap_gamelevel", 1}, {"tap_levelGold", 0}, {"tap_guideID", 0},      {"tap_levelHP", 5},      {"tap_ItemDOne", 0},
    {"tap_ItemDTwo", 0},  {"tap_ItemDThree", 0}, {"tap_ItemDOneLock", 0}, {"tap_ItemDTwoLock", 0}, {"tap_ItemDThreeLock", 0}};

void BM_FirstStartTenWrites(benchmark::State& state) {
  TempStore store;
  for (auto _ : state)
    for (const auto& [key, value] : kFirstStart) store.prefs->SetInt(key, std::get<int>(value));
}
BENCHMARK(BM_FirstStartTenWrites)->Unit(benchmark::kMicrosecond);

void BM_FirstStartOneTransaction(benchmark::State& state) {
  TempStore store;
  for (auto _ : state) store.prefs->SetAll(kFirstStart);
}
BENCHMARK(BM_FirstStartOneTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
