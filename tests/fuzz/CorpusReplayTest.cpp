// Every input kept in fuzz/corpus and fuzz/crashes goes through its fuzzer's input
// handler in the ordinary build, so a fault a fuzzer once found stays found without clang's
// fuzzer. A handler aborts on a broken promise, which fails the test program.
#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"

extern "C" int LevelMapperFuzzInput(const std::uint8_t* data, std::size_t size);
extern "C" int BoardBuildFuzzInput(const std::uint8_t* data, std::size_t size);
extern "C" int ScenarioFileFuzzInput(const std::uint8_t* data, std::size_t size);
extern "C" int PrefsValuesFuzzInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Fuzzer {
  const char* name;
  const char* corpus;  // the board builder reads level texts, as the level mapper does
  int (*input)(const std::uint8_t*, std::size_t);
};
void PrintTo(const Fuzzer& c, std::ostream* out) { *out << c.name; }

std::vector<fs::path> Inputs(const Fuzzer& fuzzer) {
  const fs::path root = fs::path(SLIDEGATE_TEST_DATA).parent_path().parent_path() / "fuzz";
  std::vector<fs::path> files;
  for (const auto& dir : {root / "corpus" / fuzzer.corpus, root / "crashes" / fuzzer.corpus, root / "crashes" / fuzzer.name}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

class CorpusReplay : public ::testing::TestWithParam<Fuzzer> {};

TEST_P(CorpusReplay, EveryKeptInputRunsClean) {
  sg::Log::SetEcho(false);
  const std::vector<fs::path> files = Inputs(GetParam());
  ASSERT_FALSE(files.empty()) << "no inputs kept for " << GetParam().name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(GetParam().input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    sg::Log::TakeLines();
  }
  sg::Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, CorpusReplay,
                         ::testing::Values(Fuzzer{"level_mapper", "level_mapper", LevelMapperFuzzInput},
                                           Fuzzer{"board_build", "level_mapper", BoardBuildFuzzInput},
                                           Fuzzer{"scenario_file", "scenario_file", ScenarioFileFuzzInput},
                                           Fuzzer{"prefs_values", "prefs_values", PrefsValuesFuzzInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
