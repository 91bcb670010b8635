// levelsolve [--json [--moves-only]] FILE...: solves level files; --json prints one object per
// file with the moves and the design guide's figures (first moves, tempting wrong move, grey key
// move, which mechanics matter); --moves-only leaves the figures out, which is faster. Exit status: 0 every file solved, 1 some level proven
// unsolvable, 2 some search ran out of budget (or found no win within a bomb's time that it could
// prove, its "bombs" limit), 3 some file is not a valid level (a one-line
// reason on stderr); with several files the highest status wins.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelFigures.h"
#include "LevelFile.h"
#include "SolutionFormat.h"
#include "Solver.h"

namespace {

constexpr int kInvalid = 3;

struct Options {
  bool json = false;
  bool movesOnly = false;
  sg::levels::SolveBudget budget;
  std::vector<std::string> files;
};

void Usage() {
  std::cerr << "usage: levelsolve [--json [--moves-only]] [--max-states N] [--max-seconds S] [--max-mb M] FILE...\n";
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--json") {
      o.json = true;
    } else if (a == "--moves-only") {
      o.movesOnly = true;
    } else if ((a == "--max-states" || a == "--max-seconds" || a == "--max-mb") && i + 1 < argc) {
      const std::string_view v = argv[++i];
      double value = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
      if (ec != std::errc{} || end != v.data() + v.size() || value <= 0) return false;
      if (a == "--max-states") o.budget.maxStates = static_cast<std::size_t>(value);
      else if (a == "--max-mb") o.budget.maxBytes = static_cast<std::size_t>(value * 1024 * 1024);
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
  const auto level = sg::levels::LoadLevelConfig(file, error);
  const auto puzzle = level ? sg::levels::Puzzle::FromLevel(*level, error) : std::nullopt;
  if (!puzzle) {
    std::cerr << file << ": " << error << "\n";
    return kInvalid;
  }
  const bool figures = o.json && !o.movesOnly;
  sg::levels::LevelFigures measured;
  if (figures) {
    measured = sg::levels::MeasureLevel(*level, *puzzle, o.budget);
    // A mechanic the figures' share of the budget left open is searched once more with all of it.
    for (sg::levels::MechanicFigure& m : measured.mechanics)
      if (m.without == "not measured") m = sg::levels::MeasureMechanic(*level, *puzzle, measured.solution, m.name, o.budget);
  }
  const sg::levels::SolveResult result = figures ? measured.solution : sg::levels::Solve(*puzzle, o.budget);
  if (o.json) {
    auto j = sg::levels::SolutionJson(*puzzle, result);
    if (figures && result.status == sg::levels::SolveStatus::Solved) j["figures"] = sg::levels::FiguresJson(measured);
    j["file"] = file;
    std::cout << j.dump() << "\n";
  } else {
    std::cout << file << ": " << sg::levels::StatusName(result.status) << " (" << result.states << " states";
    if (!result.limit.empty()) std::cout << ", " << result.limit << " limit reached";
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
