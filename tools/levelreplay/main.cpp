// levelreplay [--solver PATH] [--resources DIR] [--jobs N] [--solutions RECORDS]... [FILE...]: gets
// each level's solution from the level solver and plays it through the real game, headless (real
// pointer, real Box2D, real door rules); every level must end in the win. Without FILE it replays
// every shipped level, DIR/Config/levelN.json. --jobs N shares the levels out between N
// processes. --solutions takes the solutions of a file of level records (`levelsolve --record`)
// for the levels whose text it holds, so that only the others are solved. Exit status: 0 every
// level won, 1 some level not won (one line each says why), 2 bad arguments or no level to replay.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "LevelReplay.h"
#include "SolverRun.h"
#include "TextHash.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAllWon = 0;
constexpr int kNotWon = 1;
constexpr int kUsage = 2;

struct Options {
  fs::path solver = SLIDEGATE_LEVELSOLVE;
  fs::path resources = SLIDEGATE_RESOURCES;
  std::vector<fs::path> files;
  std::vector<fs::path> solutions;
  int jobs = 1;
};

using Known = std::map<std::string, sg::replay::Solution>;

constexpr int kMostJobs = 64;

void Usage() {
  std::cerr << "usage: levelreplay [--solver PATH] [--resources DIR] [--jobs N] [--solutions RECORDS]... [FILE...]\n";
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if ((a == "--solver" || a == "--resources") && i + 1 < argc) {
      (a == "--solver" ? o.solver : o.resources) = argv[++i];
    } else if (a == "--solutions" && i + 1 < argc) {
      o.solutions.emplace_back(argv[++i]);
    } else if (a == "--jobs" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.jobs);
      if (ec != std::errc{} || end != v.data() + v.size() || o.jobs < 1 || o.jobs > kMostJobs) return false;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      o.files.emplace_back(a);
    }
  }
  return true;
}

/// N of a file named "levelN.json", or nothing.
std::optional<int> LevelNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  constexpr std::string_view kPrefix = "level", kSuffix = ".json";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix) || name.size() <= kPrefix.size() + kSuffix.size())
    return std::nullopt;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  int n = 0;
  const auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc{} || end != last || n < 1) return std::nullopt;
  return n;
}

/// The shipped levels, in level order.
std::vector<fs::path> ShippedLevels(const fs::path& resources) {
  std::vector<std::pair<int, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(resources / "Config", ec))
    if (const auto n = LevelNumber(entry.path())) found.emplace_back(*n, entry.path());
  std::sort(found.begin(), found.end());
  std::vector<fs::path> files;
  for (auto& [n, path] : found) files.push_back(std::move(path));
  return files;
}

std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Replays one level; prints its line and answers whether it was won.
bool ReplayFile(const fs::path& file, const fs::path& solver, const Known& known) {
  const std::optional<int> number = LevelNumber(file);
  const std::optional<std::string> text = ReadText(file);
  if (!text) {
    std::cout << file.string() << ": NOT WON: cannot read the file\n";
    return false;
  }
  const auto recorded = known.find(sg::levels::TextHash(*text));
  const sg::replay::Solution solution =
      recorded != known.end() ? recorded->second : sg::replay::SolveLevel(solver, file);
  if (!solution.solved) {
    std::cout << file.string() << ": NOT WON: no solution to play: " << solution.why << "\n";
    return false;
  }
  const sg::replay::ReplayResult r = sg::replay::ReplayLevel(*text, number.value_or(1), solution);
  std::cout << file.string() << ": " << (r.won ? "won" : "NOT WON") << " after " << r.movesPlayed << " of "
            << solution.moves.size() << " moves, " << r.frames << " frames (" << r.frames / 60.0 << " s of play)";
  if (!r.won) std::cout << ": " << r.why;
  std::cout << "\n";
  return r.won;
}

/// Replays every `jobs`-th file from `first` on; answers how many were won.
int ReplayShare(const std::vector<fs::path>& files, const fs::path& solver, const Known& known, std::size_t first,
                std::size_t jobs) {
  int won = 0;
  for (std::size_t i = first; i < files.size(); i += jobs) won += ReplayFile(files[i], solver, known) ? 1 : 0;
  return won;
}

/// Shares the files out between `jobs` child processes (each replays every `jobs`-th level, the
/// game being one per process) and prints their lines, one child after the other. A level counts
/// as won only by its "won" line, so a child that dies loses every level it had not reported.
int ReplayInChildren(const std::vector<fs::path>& files, const fs::path& solver, const Known& known, int jobs) {
  std::vector<std::pair<pid_t, int>> children;  // pid, read end of its output
  std::cout.flush();
  for (int k = 0; k < jobs; ++k) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      for (const auto& c : children) close(c.second);
      close(fds[0]);
      dup2(fds[1], STDOUT_FILENO);
      close(fds[1]);
      ReplayShare(files, solver, known, static_cast<std::size_t>(k), static_cast<std::size_t>(jobs));
      std::cout.flush();
      _exit(0);
    }
    close(fds[1]);
    children.emplace_back(pid, fds[0]);
  }
  if (children.size() != static_cast<std::size_t>(jobs)) std::cerr << "levelreplay: could not start " << jobs << " processes\n";
  int won = 0;
  for (const auto& [pid, fd] : children) {
    std::string out;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) break;
    }
    close(fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) won += line.find(": won after ") != std::string::npos ? 1 : 0;
    std::cout << out;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::cout << "levelreplay: a replay process ended abnormally\n";
  }
  return won;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    Usage();
    return kUsage;
  }
  if (options.files.empty()) options.files = ShippedLevels(options.resources);
  if (options.files.empty()) {
    std::cerr << "levelreplay: no level files under " << (options.resources / "Config").string() << "\n";
    return kUsage;
  }
  sg::Log::SetEcho(false);
  const auto start = std::chrono::steady_clock::now();
  const Known known = sg::replay::ReadRecordedSolutions(options.solutions);
  const int won = options.jobs > 1 ? ReplayInChildren(options.files, options.solver, known, options.jobs)
                                   : ReplayShare(options.files, options.solver, known, 0, 1);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << won << " of " << options.files.size() << " levels won in " << took.count() << " s\n";
  return won == static_cast<int>(options.files.size()) ? kAllWon : kNotWon;
}
