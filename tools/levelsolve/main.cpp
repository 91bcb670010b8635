// levelsolve FILE...: solves level files. Exit status: 0 every file solved, 1 some level proven
// unsolvable, 2 some search ran out of budget, 3 some file is not a valid level (a one-line
// reason on stderr); with several files the highest status wins.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelFile.h"
#include "SolutionFormat.h"
#include "Solver.h"

namespace {

constexpr int kInvalid = 3;

struct Options {
  bool json = false;
  sg::levels::SolveBudget budget;
  std::vector<std::string> files;
};

void Usage() {
  std::cerr << "usage: levelsolve [--json] [--max-states N] [--max-seconds S] FILE...\n";
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--json") {
      o.json = true;
    } else if ((a == "--max-states" || a == "--max-seconds") && i + 1 < argc) {
      const std::string_view v = argv[++i];
      double value = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
      if (ec != std::errc{} || end != v.data() + v.size() || value <= 0) return false;
      if (a == "--max-states") o.budget.maxStates = static_cast<std::size_t>(value);
      else o.budget.maxSeconds = value;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      o.files.emplace_back(a);
    }
  }
  return !o.files.empty();
}

int SolveFile(const std::string& file, const Options& o) {
  std::string error;
  const auto puzzle = sg::levels::LoadPuzzle(file, error);
  if (!puzzle) {
    std::cerr << file << ": " << error << "\n";
    return kInvalid;
  }
  const sg::levels::SolveResult result = sg::levels::Solve(*puzzle, o.budget);
  if (o.json) {
    auto j = sg::levels::SolutionJson(*puzzle, result);
    j["file"] = file;
    std::cout << j.dump() << "\n";
  } else {
    std::cout << file << ": " << sg::levels::StatusName(result.status) << " (" << result.states << " states";
    if (result.status == sg::levels::SolveStatus::Solved) {
      std::cout << ", " << result.moves.size() << " moves, " << result.repositions << " repositioning";
    }
    std::cout << ")\n" << sg::levels::SolutionText(*puzzle, result);
  }
  return static_cast<int>(result.status);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    Usage();
    return kInvalid;
  }
  int status = 0;
  for (const std::string& file : options.files) status = std::max(status, SolveFile(file, options));
  return status;
}
