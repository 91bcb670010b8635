// levelgen --from N --to M --seed S --out DIR: writes levelN.json .. levelM.json into DIR, each
// one solved from its written text before it is written.

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "Curriculum.h"
#include "LevelFile.h"
#include "LevelGenerator.h"

namespace {

struct Options {
  int from = 0;
  int to = 0;
  std::uint64_t seed = 1;
  std::string out;
};

template <class T>
bool Number(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseArgs(int argc, char** argv, Options& o) {
  bool seed = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i], v = argv[i + 1];
    if (a == "--from" && Number(v, o.from)) continue;
    if (a == "--to" && Number(v, o.to)) continue;
    if (a == "--seed" && Number(v, o.seed)) {
      seed = true;
      continue;
    }
    if (a == "--out") {
      o.out = v;
      continue;
    }
    return false;
  }
  return argc % 2 == 1 && seed && !o.out.empty() && o.from >= 1 && o.to >= o.from;
}

bool WriteLevel(const Options& o, int level, const std::vector<int>& hard) {
  const sg::levels::LevelPlan plan = sg::levels::PlanFor(level, hard);
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  const auto generated = sg::levels::GenerateLevel(plan, o.seed, error);
  if (!generated) {
    std::cerr << "level " << level << ": " << error << "\n";
    return false;
  }
  // The file is solved once more exactly as it will be written.
  const auto puzzle = sg::levels::PuzzleFromText(generated->text, error);
  if (!puzzle || sg::levels::Solve(*puzzle).status != sg::levels::SolveStatus::Solved) {
    std::cerr << "level " << level << ": written text does not solve: " << error << "\n";
    return false;
  }
  const auto path = std::filesystem::path(o.out) / ("level" + std::to_string(level) + ".json");
  std::ofstream file(path, std::ios::binary);
  file << generated->text;
  if (!file.flush()) {
    std::cerr << path.string() << ": cannot write\n";
    return false;
  }
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - started;
  const auto& s = generated->sketch;
  std::cout << path.filename().string() << ": " << s.width << "x" << s.height << ", " << s.pieces.size()
            << " pieces, " << generated->solution.moves.size() << " moves (" << generated->solution.repositions
            << " repositioning), RunTime " << s.runTime << ", attempt " << generated->attempts
            << (generated->withinPlan ? "" : ", outside the plan's range") << ", " << static_cast<int>(ms.count())
            << " ms" << std::endl;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::cerr << "usage: levelgen --from N --to M --seed S --out DIR\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  const std::vector<int> hard = sg::levels::GameHardLevels();
  bool ok = true;
  for (int level = options.from; level <= options.to; ++level) ok = WriteLevel(options, level, hard) && ok;
  return ok ? 0 : 1;
}
