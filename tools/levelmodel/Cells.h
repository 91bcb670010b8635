#pragma once
// Cells: a set of board cells in one 128-bit word, bit Puzzle::Index(c) for cell c. A board the
// rules model takes has at most 128 cells (the game's boards have at most 9 x 12), so the cells a
// piece covers, the cells the others cover and the anchors a piece can reach are each one word,
// and one step of a whole set of anchors is one shift.

#include <bit>
#include <cstdint>

namespace sg::levels {

__extension__ typedef unsigned __int128 Cells;

inline constexpr int kMostCells = 128;

inline constexpr Cells CellBit(int i) { return Cells{1} << i; }
/// Moved up the cell numbering by `by` (down for a negative one); |by| < 128.
inline constexpr Cells ShiftCells(Cells c, int by) { return by >= 0 ? c << by : c >> -by; }
inline int CountCells(Cells c) {
  return std::popcount(static_cast<std::uint64_t>(c)) + std::popcount(static_cast<std::uint64_t>(c >> 64));
}
/// The lowest cell of a set that is not empty.
inline int LowestCell(Cells c) {
  const auto low = static_cast<std::uint64_t>(c);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(c >> 64));
}
/// Calls f(i) for every cell i of the set, lowest first.
template <class F>
inline void ForEachCell(Cells c, F f) {
  for (; c != 0; c &= c - 1) f(LowestCell(c));
}

}  // namespace sg::levels
