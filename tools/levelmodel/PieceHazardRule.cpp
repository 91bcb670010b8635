/*
 * Keeps ice, lock and rope counts in the board state's counter slots, so the rule itself holds
 * only the layout: the constructor numbers slots from 0 and first_ shifts them to their place in
 * the state. SetFirstCounter therefore has to come before InitCounters, which fills the slots;
 * AfterLeave then counts them down and CanPick reads them. slots_ runs parallel to
 * puzzle.Pieces(), one entry per piece in the same order.
 */
#include "PieceHazardRule.h"

#include <algorithm>

namespace sg::levels {
namespace {

// Counters are bytes; more ice than this never matters, since no level has that many pieces.
constexpr int kMostIce = 127;
constexpr int kByte = 0xFF;

}  // namespace

PieceHazardRule::PieceHazardRule(const Puzzle& puzzle) {
  for (const PuzzlePiece& p : puzzle.Pieces()) {
    Slots s;
    // A piece without a hazard keeps slot -1 and takes no counter, so every later access tests the
    // slot first.
    if (p.freeze > 0) s.ice = counters_++;
    if (p.lock > 0) s.lock = counters_++;
    if (!p.ropes.empty()) {
      s.ropes = counters_;
      counters_ += 2;
    }
    slots_.push_back(s);
  }
}

// The casts to unsigned matter: a low byte of 0x80 (colour 7) is stored as -128, and widening it
// with its sign would set all the higher bits as well.
int PieceHazardRule::Ropes(const BoardState& s, int slot) const {
  return (static_cast<std::uint8_t>(s.Counter(first_ + slot)) | static_cast<std::uint8_t>(s.Counter(first_ + slot + 1)) << 8);
}

void PieceHazardRule::SetRopes(BoardState& s, int slot, int bits) const {
  s.SetCounter(first_ + slot, static_cast<std::int8_t>(bits & kByte));
  s.SetCounter(first_ + slot + 1, static_cast<std::int8_t>((bits >> 8) & kByte));
}

void PieceHazardRule::InitCounters(const Puzzle& puzzle, BoardState& state) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const PuzzlePiece& p = puzzle.Pieces()[i];
    const Slots& s = slots_[i];
    if (s.ice >= 0) state.SetCounter(first_ + s.ice, static_cast<std::int8_t>(std::min(p.freeze, kMostIce)));
    if (s.lock >= 0) state.SetCounter(first_ + s.lock, static_cast<std::int8_t>(std::min(p.lock, kMostIce)));
    if (s.ropes >= 0) {
      int bits = 0;
      // One bit per colour: ropes of colours 3 and 9 give 8 + 512 = 520, kept as low byte 8 and
      // high byte 2. Scissors of colour 9 leave 8, so the piece stays tied.
      for (int colour : p.ropes) bits |= 1 << colour;
      SetRopes(state, s.ropes, bits);
    }
  }
}

bool PieceHazardRule::CanPick(const Puzzle& puzzle, const BoardState& state, int piece) const {
  (void)puzzle;
  const Slots& s = slots_[piece];
  if (s.ice >= 0 && state.Counter(first_ + s.ice) > 0) return false;
  if (s.lock >= 0 && state.Counter(first_ + s.lock) > 0) return false;
  return s.ropes < 0 || Ropes(state, s.ropes) == 0;
}

void PieceHazardRule::AfterLeave(const Puzzle& puzzle, BoardState& state, int piece, int door) const {
  (void)door;
  const PuzzlePiece& gone = puzzle.Pieces()[piece];
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slots& s = slots_[i];
    // Pieces not on the board keep their counters as they are.
    if (!state.Present(static_cast<int>(i))) continue;
    // Ice under a cover does not melt; locks and ropes there still count down.
    if (s.ice >= 0 && state.Counter(first_ + s.ice) > 0 && !puzzle.Covered(state, static_cast<int>(i)))
      state.SetCounter(first_ + s.ice, static_cast<std::int8_t>(state.Counter(first_ + s.ice) - 1));
    if (gone.key && s.lock >= 0 && state.Counter(first_ + s.lock) > 0)
      state.SetCounter(first_ + s.lock, static_cast<std::int8_t>(state.Counter(first_ + s.lock) - 1));
    if (!gone.key && gone.scissors > 0 && s.ropes >= 0)
      SetRopes(state, s.ropes, Ropes(state, s.ropes) & ~(1 << gone.scissors));
  }
}

bool PieceHazardRule::Distinguishes(const Puzzle& puzzle, int piece) const {
  const PuzzlePiece& p = puzzle.Pieces()[piece];
  // Keys and scissors count although they do not hold their own piece, because its departure
  // changes the counters of others.
  return p.freeze > 0 || p.lock > 0 || !p.ropes.empty() || p.key || p.scissors > 0;
}

}  // namespace sg::levels
