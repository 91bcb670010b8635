/*
 * Passes boards to a solver and answers back through two single slots, pending_ and result_,
 * guarded with the flags by one mutex. Submit fills pending_, SearchHere empties it, solves with
 * the lock released and fills result_, and Take empties that. With a thread of its own, Run calls
 * SearchHere whenever a board waits; without one, Take and Wait call it themselves.
 */
#include "guides/HintSearch.h"

#include <chrono>
#include <utility>

#include "Puzzle.h"

namespace sg {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser page without threads searches on the game's thread: the page stops for the search's
// time (under two seconds on the shipped boards) instead of having no hint at all.
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif

}  // namespace

levels::SolveBudget HintSearch::Budget() {
  levels::SolveBudget budget;
  budget.maxSeconds = kMaxSeconds;
  // 256 shifted left by 20 is 268,435,456 bytes, or 256 MiB.
  budget.maxBytes = std::size_t{256} << 20;
  return budget;
}

HintAnswer HintSearch::Solve(const LevelConfig& level, const levels::SolveBudget& budget) {
  const auto start = std::chrono::steady_clock::now();
  HintAnswer answer;
  std::string error;
  const std::optional<levels::Puzzle> puzzle = levels::Puzzle::FromLevel(level, error);
  // A level that cannot be made into a puzzle keeps the default NoAnswer, as does a search that
  // ends neither solved nor unsolvable, or a solution with no moves.
  if (puzzle) {
    const levels::SolveResult r = levels::Solve(*puzzle, budget);
    answer.moves = static_cast<int>(r.moves.size());
    if (r.status == levels::SolveStatus::Unsolvable) {
      answer.kind = HintAnswer::Kind::Lost;
    } else if (r.status == levels::SolveStatus::Solved && !r.moves.empty()) {
      const levels::SolutionMove& first = r.moves.front();
      const levels::PuzzlePiece& piece = puzzle->Pieces()[static_cast<std::size_t>(first.piece)];
      answer.kind = HintAnswer::Kind::Move;
      answer.record = piece.record;
      answer.child = piece.child;
      answer.path = first.path;
      if (first.door >= 0) answer.doorSide = puzzle->Doors()[static_cast<std::size_t>(first.door)].side;
    }
  }
  answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return answer;
}

HintSearch::HintSearch() {
  if constexpr (kOwnThread) thread_ = std::thread([this] { Run(); });
}

HintSearch::~HintSearch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    pending_.reset();
  }
  wake_.notify_all();
  // stop_ is read only between searches, so this waits for a running search to finish.
  if (thread_.joinable()) thread_.join();
}

void HintSearch::Submit(LevelConfig level, std::string fingerprint) {
  {
    std::lock_guard lock(mutex_);
    // Overwrites a board still waiting. An earlier answer may remain in result_, which is why each
    // answer carries its fingerprint.
    pending_.emplace(std::move(level), std::move(fingerprint));
    asked_ = false;
  }
  wake_.notify_all();
}

std::optional<HintAnswer> HintSearch::Take() {
  std::unique_lock lock(mutex_);
  // The first call for a waiting board only sets asked_ and finds it false; the second finds it
  // true and searches.
  if (!kOwnThread && pending_ && std::exchange(asked_, true)) SearchHere(lock);
  std::optional<HintAnswer> out = std::move(result_);
  result_.reset();
  return out;
}

bool HintSearch::Busy() const {
  std::lock_guard lock(mutex_);
  return working_ || pending_;
}

void HintSearch::Wait() {
  std::unique_lock lock(mutex_);
  if (!kOwnThread && pending_) SearchHere(lock);
  done_.wait(lock, [this] { return stop_ || (!working_ && !pending_); });
}

void HintSearch::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // The condition is tested before sleeping, so a board submitted during a search is picked up
    // without a new wake-up.
    wake_.wait(lock, [this] { return stop_ || pending_; });
    if (stop_) return;
    SearchHere(lock);
  }
}

void HintSearch::SearchHere(std::unique_lock<std::mutex>& lock) {
  auto [level, fingerprint] = std::move(*pending_);
  pending_.reset();
  // Set before the lock is released, so Busy and Wait see no idle gap between the emptied slot and
  // the search.
  working_ = true;
  lock.unlock();
  HintAnswer answer = Solve(level, Budget());
  answer.fingerprint = std::move(fingerprint);
  lock.lock();
  working_ = false;
  // An older board's answer is of no use once a newer one waits.
  if (!pending_) result_ = std::move(answer);
  done_.notify_all();
}

}  // namespace sg
