/*
 * Obtains solutions either by running a solver as a child process or from recorded files holding
 * one JSON record per line. Both sources pass through the same conversion from answer to moves, so
 * they accept the same form. A solver that cannot run or an answer that cannot be read yields an
 * unsolved Solution with a reason, while recorded lines that do not parse or hold no solved answer
 * are skipped.
 */
#include "SolverRun.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <exception>
#include <fstream>

namespace sg::replay {
namespace {

struct ChildOutput {
  int status = -1;  // exit status, -1 when the child did not exit normally
  std::string out;
  std::string failure;  // set when the child could not be started
};

/// Runs `argv` with standard output captured; standard error passes through.
ChildOutput Run(const std::vector<std::string>& args) {
  ChildOutput result;
  int fds[2];
  if (pipe(fds) != 0) {
    result.failure = "cannot make a pipe";
    return result;
  }
  std::vector<char*> argv;
  // The pointers borrow the strings in args, which outlive the call to execv. Building the array
  // before the fork leaves the child nothing to allocate.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    result.failure = "cannot start the solver";
    return result;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit avoids flushing the parent's copied stdio buffers a
    // second time.
    _exit(127);
  }
  // While the parent held this write end open, read would never report the end of the output.
  // Reading comes before waitpid because a child blocked on a full pipe could not exit.
  close(fds[1]);
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t n = read(fds[0], buffer.data(), buffer.size());
    if (n > 0) result.out.append(buffer.data(), static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  // A solver that itself exits with 127 is reported the same way as one that could not be
  // executed.
  if (result.status == 127) result.failure = "cannot run the solver " + args.front();
  return result;
}

Vec2i Cell(const nlohmann::json& pair) { return {pair.at(0).get<int>(), pair.at(1).get<int>()}; }

Solution ReadAnswer(const nlohmann::json& answer) {
  Solution solution;
  try {
    const std::string status = answer.at("status").get<std::string>();
    if (status != "solved") {
      solution.why = "the solver says " + status;
      return solution;
    }
    for (const nlohmann::json& m : answer.at("moves")) {
      SolvedMove move;
      // A glued member or a freed child is no record of its own on the board: the piece standing
      // on the path's first cell is the one to drag.
      move.move.piece = m.contains("child") ? -1 : m.at("piece").get<int>();
      for (const nlohmann::json& c : m.at("path")) move.move.path.push_back(Cell(c));
      move.leaves = m.at("leaves").get<bool>();
      if (move.move.path.empty()) throw std::runtime_error("a move with an empty path");
      solution.moves.push_back(std::move(move));
    }
    // Set only after the last move converts; an exception on the way clears the moves, so no
    // partial solution gets out.
    solution.solved = true;
  } catch (const std::exception& e) {
    solution.moves.clear();
    solution.why = std::string("unreadable solver answer: ") + e.what();
  }
  return solution;
}

}  // namespace

Solution ParseSolution(const std::string& text) {
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded()) return {false, {}, "unreadable solver answer: not JSON"};
  return ReadAnswer(answer);
}

std::map<std::string, Solution> ReadRecordedSolutions(const std::vector<std::filesystem::path>& files) {
  std::map<std::string, Solution> out;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_discarded() || !record.contains("hash") || !record.contains("solution")) continue;
      Solution s = ReadAnswer(record["solution"]);
      // emplace keeps the first entry for a hash, so earlier files and lines win over later
      // duplicates.
      if (s.solved) out.emplace(record["hash"].get<std::string>(), std::move(s));
    }
  }
  return out;
}

Solution SolveLevel(const std::filesystem::path& solver, const std::filesystem::path& level) {
  const ChildOutput child = Run({solver.string(), "--json", "--moves-only", level.string()});
  if (!child.failure.empty()) return {false, {}, child.failure};
  // A nonzero status alone is no failure: if anything was printed, the answer's own status
  // decides.
  if (child.status != 0 && child.out.empty())
    return {false, {}, "the solver ended with status " + std::to_string(child.status)};
  return ParseSolution(child.out);
}

}  // namespace sg::replay
