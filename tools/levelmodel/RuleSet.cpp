/*
 * Picks the hazard rules a level needs and runs them as one. Adding a rule gives it the next free
 * block of counters in the board state and folds its properties into the set's. Queries then ask
 * the rules in turn, while a departure runs their hooks around the removal of the piece, in the
 * order they were added. The set must be complete before InitialState, which sizes the state by
 * the counters handed out so far.
 */
#include "RuleSet.h"

#include <algorithm>

#include "ArrowRule.h"
#include "DoorRule.h"
#include "CompositeRule.h"
#include "FloorTileRule.h"
#include "PieceHazardRule.h"
#include "StarDoorRule.h"

namespace sg::levels {

RuleSet RuleSet::For(const Puzzle& puzzle) {
  RuleSet set;
  const auto& pieces = puzzle.Pieces();
  if (std::any_of(pieces.begin(), pieces.end(), [](const PuzzlePiece& p) { return p.arrow != 0; }))
    set.Add(std::make_unique<ArrowRule>());
  if (std::any_of(pieces.begin(), pieces.end(), [](const PuzzlePiece& p) { return p.star; }))
    set.Add(std::make_unique<StarDoorRule>());
  if (puzzle.HasTiles()) set.Add(std::make_unique<FloorTileRule>());
  if (std::any_of(pieces.begin(), pieces.end(), [](const PuzzlePiece& p) {
        return p.freeze > 0 || p.lock > 0 || p.key || p.scissors > 0 || !p.ropes.empty();
      }))
    set.Add(std::make_unique<PieceHazardRule>(puzzle));
  if (DoorRule::Needed(puzzle)) set.Add(std::make_unique<DoorRule>(puzzle));
  // Last: a departure melts and unlocks before it counts the covers down, so a piece revealed
  // by it keeps its ice for this departure.
  if (puzzle.HasComposites()) {
    auto composites = std::make_unique<CompositeRule>(puzzle);
    // The plain pointer is taken before ownership moves into the list. The rule stays at its heap
    // address when the set itself is moved, so the pointer holds as long as the list owns the
    // rule.
    set.composites_ = composites.get();
    set.Add(std::move(composites));
  }
  return set;
}

void RuleSet::Add(std::unique_ptr<HazardRule> rule) {
  // The offset is set before the total grows: after a rule with 2 counters, the next one starts at
  // counter 2.
  rule->SetFirstCounter(counters_);
  counters_ += rule->CounterCount();
  monotone_ = monotone_ && rule->Monotone();
  rules_.push_back(std::move(rule));
}

// True for a set without rules, whereas Distinguishes and Lost are then false.
bool RuleSet::DoorsStayPut() const {
  return std::all_of(rules_.begin(), rules_.end(), [](const auto& r) { return r->DoorsStayPut(); });
}

bool RuleSet::Distinguishes(const Puzzle& puzzle, int piece) const {
  return std::any_of(rules_.begin(), rules_.end(), [&](const auto& r) { return r->Distinguishes(puzzle, piece); });
}

bool RuleSet::Lost(const Puzzle& puzzle, const BoardState& state) const {
  return std::any_of(rules_.begin(), rules_.end(), [&](const auto& r) { return r->Lost(puzzle, state); });
}

void RuleSet::Leave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
  // Two full passes: each rule sees the piece still on the board before any rule sees it gone.
  for (const auto& rule : rules_) rule->BeforeLeave(puzzle, state, piece, door);
  state.Remove(piece);
  for (const auto& rule : rules_) rule->AfterLeave(puzzle, state, piece, door);
}

BoardState RuleSet::InitialState(const Puzzle& puzzle) const {
  const int n = static_cast<int>(puzzle.Pieces().size());
  BoardState state(n, counters_);
  for (int i = 0; i < n; ++i) state.Place(i, puzzle.Pieces()[i].start);
  // Runs after the placements, so the rules receive a state with the pieces already on their start
  // cells.
  for (const auto& rule : rules_) rule->InitCounters(puzzle, state);
  return state;
}

}  // namespace sg::levels
