#pragma once
// The hint's search: a minimal solution from the board as it stands, looked for on a thread of
// its own so the game keeps its frame rate. The level screen hands it a snapshot of the board;
// it answers with the first drag of a minimal solution, or that the board can no longer be won,
// or that it found no answer within its budget. A newer snapshot replaces one still waiting.
// A browser page built without threads searches on the game's thread instead, at the second ask
// for the answer (the frame after the press asks once), so the mark that it thinks is drawn first.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Solver.h"
#include "data/LevelConfig.h"
#include "platform/Math.h"

namespace sg {

struct HintAnswer {
  enum class Kind { Move, Lost, NoAnswer };
  Kind kind = Kind::NoAnswer;
  /// The drag: the piece of record `record` (its glued member `child`, or -1 for the record's
  /// own piece) along `path` (its anchor cells), leaving by a door on side `doorSide` (1 up, 2
  /// down, 3 left, 4 right) or staying when 0.
  int record = -1;
  int child = -1;
  std::vector<Vec2i> path;
  int doorSide = 0;
  /// Drags the whole minimal solution takes from here.
  int moves = 0;
  /// The snapshot it answers (BoardSnapshot::fingerprint).
  std::string fingerprint;
  double seconds = 0;
};

class HintSearch final {
 public:
  /// A board it cannot answer within this gets none (the player is told so, and pays nothing).
  static constexpr double kMaxSeconds = 8.0;

  HintSearch();
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  void Submit(LevelConfig level, std::string fingerprint);
  /// The newest answer not picked up yet (without threads, the search for a waiting snapshot
  /// runs here, from the second call on).
  std::optional<HintAnswer> Take();
  bool Busy() const;
  /// Blocks until the newest snapshot has its answer (tests and scripted runs).
  void Wait();

  /// The answer for one board, on the calling thread.
  static HintAnswer Solve(const LevelConfig& level, const levels::SolveBudget& budget);
  static levels::SolveBudget Budget();

 private:
  void Run();
  /// Answers the waiting snapshot on the calling thread; called with the lock held.
  void SearchHere(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::optional<std::pair<LevelConfig, std::string>> pending_;
  std::optional<HintAnswer> result_;
  bool working_ = false;
  bool asked_ = false;  // without threads: the waiting snapshot's answer was asked for once
  bool stop_ = false;
  std::thread thread_;  // none without threads
};

}  // namespace sg
