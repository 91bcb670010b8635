// levelsolve [--json [--moves-only]] [--jobs N] FILE...: solves level files; --json prints one
// object per file with the moves and the design guide's figures (first moves, tempting wrong
// move, grey key move, which mechanics matter); --moves-only leaves the figures out, which is
// faster. --jobs N solves N files at a time (the answers still come in file order), or, for one
// file, measures its figures on N threads. --pairs
// orders the search by the bound of every pair of pieces (SolveOptions::pairBound): far fewer
// states where coloured pieces stand in each other's way, and perhaps another minimal solution.
// levelsolve --record OUT [--jobs N] FILE...: measures every file as the checks of the shipped
// levels read it (LevelRecord: the solution, every figure, the check budgets) and writes one JSON
// line per level to OUT, in level order; the levels that took longest in the OUT of a previous
// run are started first.
// Exit status: 0 every file solved, 1 some level proven unsolvable, 2 some search ran out of
// budget (or found no win within a bomb's time that it could prove, its "bombs" limit, or found
// a win it could not prove the shortest, or, with --json, left a figure unmeasured), 3 some file is not a valid level (a one-line reason on
// stderr); with several files the highest status wins. --json names the limit a search reached
// and what it left unmeasured.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LevelFigures.h"
#include "LevelFile.h"
#include "LevelRecord.h"
#include "SolutionFormat.h"
#include "Solver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kInvalid = 3;
constexpr int kMostJobs = 64;

struct Options {
  bool json = false;
  bool movesOnly = false;
  bool pairs = false;
  int jobs = 1;
  std::string record;
  sg::levels::SolveBudget budget;
  std::vector<std::string> files;
};

void Usage() {
  std::cerr << "usage: levelsolve [--json [--moves-only]] [--pairs] [--jobs N] [--max-states N] [--max-seconds S] [--max-mb M] FILE...\n"
               "       levelsolve --record OUT [--jobs N] FILE...\n";
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--json") {
      o.json = true;
    } else if (a == "--moves-only") {
      o.movesOnly = true;
    } else if (a == "--pairs") {
      o.pairs = true;
    } else if (a == "--record" && i + 1 < argc) {
      o.record = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.jobs);
      if (ec != std::errc{} || end != v.data() + v.size() || o.jobs < 1 || o.jobs > kMostJobs) return false;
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
  // The record is measured with the checks' own budgets, so it takes none of these.
  return !o.files.empty() && (o.record.empty() || !o.json);
}

/// A win the search found but could not prove the shortest counts as a search cut short.
int ExitStatus(const sg::levels::SolveResult& r) {
  if (r.status == sg::levels::SolveStatus::Solved && !r.minimal) return static_cast<int>(sg::levels::SolveStatus::BudgetExhausted);
  return static_cast<int>(r.status);
}

struct Answer {
  int status = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

Answer SolveFile(const std::string& file, const Options& o) {
  Answer a;
  std::string error;
  const auto level = sg::levels::LoadLevelConfig(file, error);
  const auto puzzle = level ? sg::levels::Puzzle::FromLevel(*level, error) : std::nullopt;
  if (!puzzle) {
    a.err = file + ": " + error + "\n";
    a.status = kInvalid;
    return a;
  }
  const bool figures = o.json && !o.movesOnly;
  sg::levels::LevelFigures measured;
  if (figures) {
    // One file at a time: its figures take the threads.
    measured = sg::levels::MeasureLevel(*level, *puzzle, o.budget, true, o.files.size() == 1 ? o.jobs : 1, o.pairs);
    // A mechanic the figures' share of the budget left open is searched once more with all of it.
    sg::levels::MeasureUnmeasured(*level, *puzzle, measured, o.budget, o.pairs);
  }
  sg::levels::SolveOptions options;
  options.pairBound = o.pairs;
  const sg::levels::SolveResult result = figures ? measured.solution : sg::levels::Solve(*puzzle, o.budget, options);
  std::ostringstream out;
  if (o.json) {
    auto j = sg::levels::SolutionJson(*puzzle, result);
    if (figures && result.status == sg::levels::SolveStatus::Solved) j["figures"] = sg::levels::FiguresJson(measured);
    j["file"] = file;
    out << j.dump() << "\n";
  } else {
    out << file << ": " << sg::levels::StatusName(result.status) << " (" << result.states << " states";
    if (!result.limit.empty()) out << ", " << result.limit << " limit reached";
    if (result.status == sg::levels::SolveStatus::Solved) {
      out << ", " << result.moves.size() << " moves, " << result.repositions << " repositioning";
      if (!result.minimal) out << ", not proven the fewest: at least " << result.atLeast;
    }
    out << ")\n" << sg::levels::SolutionText(*puzzle, result);
  }
  a.out = out.str();
  a.status = ExitStatus(result);
  // A figure some search ran out of budget for leaves the answer short too.
  if (figures && result.status == sg::levels::SolveStatus::Solved && FiguresJson(measured).contains("limit"))
    a.status = std::max(a.status, static_cast<int>(sg::levels::SolveStatus::BudgetExhausted));
  return a;
}

/// Runs `work(i)` for every i of `order` on `jobs` threads.
template <class Work>
void RunAll(const std::vector<std::size_t>& order, int jobs, Work work) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < order.size();) work(order[k]);
  };
  std::vector<std::thread> threads;
  for (int t = 1; t < std::min<int>(jobs, static_cast<int>(order.size())); ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
}

std::vector<std::size_t> InOrder(std::size_t n) {
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  return order;
}

int SolveAll(const Options& o) {
  std::vector<Answer> answers(o.files.size());
  RunAll(InOrder(o.files.size()), o.jobs, [&](std::size_t i) { answers[i] = SolveFile(o.files[i], o); });
  int status = 0;
  for (const Answer& a : answers) {
    std::cout << a.out;
    std::cerr << a.err;
    status = std::max(status, a.status);
  }
  return status;
}

/// N of a file named "levelN.json", or nothing.
std::optional<int> LevelNumber(const std::string& file) {
  const std::string name = fs::path(file).filename().string();
  constexpr std::string_view kPrefix = "level", kSuffix = ".json";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  int n = 0;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc{} || end != last || n < 1) return std::nullopt;
  return n;
}

int Record(const Options& o) {
  const auto started = std::chrono::steady_clock::now();
  const std::map<int, sg::levels::LevelRecord> before = sg::levels::ReadRecords(o.record);
  const std::size_t n = o.files.size();
  std::vector<int> levels(n);
  std::vector<std::optional<std::string>> texts(n);
  for (std::size_t i = 0; i < n; ++i) {
    levels[i] = LevelNumber(o.files[i]).value_or(static_cast<int>(i) + 1);
    std::ifstream in(o.files[i], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in) texts[i] = text.str();
  }
  // The long work first, so that it does not end last: what took longest before, and a level
  // not measured before ahead of all.
  auto took = [&](std::size_t i) {
    const auto it = before.find(levels[i]);
    return it == before.end() ? 1e300 : it->second.seconds;
  };
  std::vector<std::size_t> order = InOrder(n);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return took(a) > took(b); });
  std::vector<sg::levels::LevelRecord> records(n);
  RunAll(order, o.jobs, [&](std::size_t i) {
    if (texts[i]) records[i] = sg::levels::MeasureRecord(levels[i], *texts[i]);
  });

  int status = 0;
  std::vector<std::size_t> byLevel = InOrder(n);
  std::sort(byLevel.begin(), byLevel.end(), [&](std::size_t a, std::size_t b) { return levels[a] < levels[b]; });
  const std::string partial = o.record + ".part";
  std::ofstream out(partial, std::ios::binary);
  std::size_t slowest = order.empty() ? 0 : order.front();
  for (std::size_t i : byLevel) {
    const sg::levels::LevelRecord& r = records[i];
    int s = 0;
    if (!texts[i]) {
      std::cerr << o.files[i] << ": cannot open file\n";
      s = kInvalid;
    } else if (!r.error.empty()) {
      std::cerr << o.files[i] << ": " << r.error << "\n";
      s = kInvalid;
    } else {
      s = ExitStatus(r.figures.solution);
      if (s != 0)
        std::cerr << o.files[i] << ": " << sg::levels::StatusName(r.figures.solution.status)
                  << (r.figures.solution.limit.empty() ? "" : ", " + r.figures.solution.limit + " limit reached") << "\n";
    }
    status = std::max(status, s);
    if (texts[i]) out << sg::levels::RecordJson(r).dump() << "\n";
    if (r.seconds > records[slowest].seconds) slowest = i;
  }
  out.close();
  std::error_code ec;
  fs::rename(partial, o.record, ec);
  if (!out || ec) {
    std::cerr << o.record << ": cannot write\n";
    return kInvalid;
  }
  const std::chrono::duration<double> total = std::chrono::steady_clock::now() - started;
  std::cout << n << " levels recorded in " << total.count() << " s";
  if (n > 0) std::cout << " (longest: " << o.files[slowest] << ", " << records[slowest].seconds << " s)";
  std::cout << "\n";
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    Usage();
    return kInvalid;
  }
  return options.record.empty() ? SolveAll(options) : Record(options);
}
