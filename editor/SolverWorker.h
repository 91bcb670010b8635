#pragma once
// The level solver run on a thread of its own, so the editor stays responsive: the editor hands
// it each new version of the level, it solves the newest one it has been given (older ones that
// were waiting are dropped) and leaves the verdict for the editor to pick up on its own thread.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Solver.h"
#include "data/LevelConfig.h"

namespace sg::editor {

struct Verdict {
  enum class Kind { Solved, Unsolvable, NotProven, Unreadable };
  int revision = 0;  // the version of the level it answers
  Kind kind = Kind::NotProven;
  std::vector<levels::SolutionMove> moves;
  std::size_t states = 0;
  std::string reason;  // Unreadable: why the solver cannot play the level

  /// One line for the editor: "solvable in 4 moves", "unsolvable", ... (or "4 步可解", ...).
  std::string Line(bool chinese = false) const;
};

class SolverWorker final {
 public:
  explicit SolverWorker(levels::SolveBudget budget);
  ~SolverWorker();
  SolverWorker(const SolverWorker&) = delete;
  SolverWorker& operator=(const SolverWorker&) = delete;

  void Submit(int revision, LevelConfig level);
  /// The newest verdict not picked up yet.
  std::optional<Verdict> Take();
  /// Whether a level is being solved or waits.
  bool Busy() const;
  /// Blocks until the newest submitted level has its verdict (scripted runs).
  void Wait();

  /// The verdict for one level, on the calling thread.
  static Verdict Solve(int revision, const LevelConfig& level, const levels::SolveBudget& budget);

 private:
  void Run();

  levels::SolveBudget budget_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::optional<std::pair<int, LevelConfig>> pending_;
  std::optional<Verdict> result_;
  bool working_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace sg::editor
