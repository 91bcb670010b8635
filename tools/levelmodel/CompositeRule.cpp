/*
 * Keeps glue, carriers and covers in the state's counters and piece cells. The constructor only
 * hands out slot numbers, which are relative to first_, so SetFirstCounter has to run before
 * anything reads or writes a counter. InitCounters then writes the opening values, CanPick reads
 * them, and BeforeLeave and AfterLeave update them around each departure.
 */
#include "CompositeRule.h"

#include <algorithm>

namespace sg::levels {
namespace {

// Counters are signed bytes. A cover with more layers than this stays for good, since the count of
// departures stops at 127 or lower.
constexpr int kMostCounted = 127;

}  // namespace

CompositeRule::CompositeRule(const Puzzle& puzzle) {
  const auto& pieces = puzzle.Pieces();
  leaderSlot_.assign(pieces.size(), -1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].glue >= 0) leaderSlot_[i] = counters_++;
    if (pieces[i].coverCount > 0) {
      covers_.push_back(static_cast<int>(i));
      mostLayers_ = std::max(mostLayers_, std::min(pieces[i].coverCount, kMostCounted));
    }
  }
  if (!covers_.empty()) departures_ = counters_++;
}

void CompositeRule::InitCounters(const Puzzle& puzzle, BoardState& state) const {
  const auto& pieces = puzzle.Pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].carrier >= 0) state.Remove(static_cast<int>(i));
    if (leaderSlot_[i] >= 0) SetLeader(state, static_cast<int>(i), pieces[i].glue);
  }
  if (departures_ >= 0) state.SetCounter(first_ + departures_, 0);
}

bool CompositeRule::CanPick(const Puzzle& puzzle, const BoardState& state, int piece) const {
  if (puzzle.IsCover(piece) || puzzle.Covered(state, piece)) return false;
  // A press on a glued member picks up its main: the group is dragged by the main alone.
  return leaderSlot_[piece] < 0 || Leader(state, piece) == piece;
}

void CompositeRule::BeforeLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
  (void)door;
  // The child takes over the carrier's cell, so this has to read At(piece) before the piece is
  // removed.
  if (const int child = puzzle.Pieces()[piece].embedded; child >= 0) state.Place(child, state.At(piece));
  // A piece gone is its own main, so that equal boards have equal states.
  if (leaderSlot_[piece] >= 0) SetLeader(state, piece, piece);
}

void CompositeRule::AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
  (void)piece, (void)door;
  if (departures_ < 0) return;
  // Stops at the largest cover so that later departures no longer make equal boards differ. With
  // covers of 2 and 5 the count runs 1, 2, 3, 4, 5, 5: the first cover goes at 2, the second at 5.
  const int done = std::min<int>(state.Counter(first_ + departures_) + 1, mostLayers_);
  state.SetCounter(first_ + departures_, static_cast<std::int8_t>(done));
  for (int c : covers_)
    if (state.Present(c) && puzzle.Pieces()[c].coverCount <= done) state.Remove(c);
}

bool CompositeRule::Distinguishes(const Puzzle& puzzle, int piece) const {
  const PuzzlePiece& p = puzzle.Pieces()[piece];
  return p.glue >= 0 || p.carrier >= 0 || p.embedded >= 0 || p.coverCount > 0 || !p.covers.empty();
}

}  // namespace sg::levels
