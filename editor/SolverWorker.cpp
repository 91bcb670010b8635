/*
 * Passes levels from the caller to one solving thread and verdicts back, through two single-place
 * slots guarded by mutex_: pending_ and result_. Submit fills the first and wakes Run, which
 * empties it, solves with the mutex released and leaves the answer for Take. The slots are
 * overwritten, not queued, so Verdict::revision tells which level an answer is for.
 */
#include "editor/SolverWorker.h"

#include <fmt/format.h>

#include "Puzzle.h"
#include "editor/Phrase.h"

namespace sg::editor {

std::string Verdict::Line(bool chinese) const {
  switch (kind) {
    case Kind::Solved:
      return moves.size() == 1 ? Phrase("editor.solved1", {}, chinese) : Phrase("editor.solved", {std::to_string(moves.size())}, chinese);
    case Kind::Unsolvable: return Phrase("editor.unsolvable", {}, chinese);
    case Kind::NotProven: return Phrase("editor.notproven", {std::to_string(states)}, chinese);
    case Kind::Unreadable: return Phrase("editor.unplayable", {reason}, chinese);
  }
  return "";
}

Verdict SolverWorker::Solve(int revision, const LevelConfig& level, const levels::SolveBudget& budget) {
  Verdict v;
  v.revision = revision;
  std::string error;
  const std::optional<levels::Puzzle> puzzle = levels::Puzzle::FromLevel(level, error);
  if (!puzzle) {
    v.kind = Verdict::Kind::Unreadable;
    v.reason = error;
    return v;
  }
  levels::SolveResult r = levels::Solve(*puzzle, budget);
  v.states = r.states;
  v.kind = r.status == levels::SolveStatus::Solved       ? Verdict::Kind::Solved
           : r.status == levels::SolveStatus::Unsolvable ? Verdict::Kind::Unsolvable
                                                         : Verdict::Kind::NotProven;
  v.moves = std::move(r.moves);
  return v;
}

// thread_ is declared last in the class, so the mutex, the condition variables and the flags exist
// before Run starts using them.
SolverWorker::SolverWorker(levels::SolveBudget budget) : budget_(budget), thread_([this] { Run(); }) {}

SolverWorker::~SolverWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    pending_.reset();
  }
  wake_.notify_all();
  // A solve under way is not interrupted: Run sees stop_ only back at its wait, so this can last
  // until that solve ends.
  thread_.join();
}

void SolverWorker::Submit(int revision, LevelConfig level) {
  {
    std::lock_guard lock(mutex_);
    pending_.emplace(revision, std::move(level));
  }
  wake_.notify_all();
}

std::optional<Verdict> SolverWorker::Take() {
  std::lock_guard lock(mutex_);
  std::optional<Verdict> out = std::move(result_);
  // A moved-from optional still counts as holding a value; without the reset the next Take would
  // return an emptied verdict.
  result_.reset();
  return out;
}

bool SolverWorker::Busy() const {
  std::lock_guard lock(mutex_);
  return working_ || pending_;
}

void SolverWorker::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return stop_ || (!working_ && !pending_); });
}

void SolverWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || pending_; });
    if (stop_) return;
    auto [revision, level] = std::move(*pending_);
    pending_.reset();
    // Set under the same lock that empties pending_, so Busy and Wait never see a gap between the
    // two.
    working_ = true;
    lock.unlock();
    Verdict v = Solve(revision, level, budget_);
    lock.lock();
    working_ = false;
    // An older level's verdict is of no use once a newer one waits.
    if (!pending_) result_ = std::move(v);
    done_.notify_all();
  }
}

}  // namespace sg::editor
