#pragma once
// BoardState: one position of the search. Two bytes per piece (its anchor cell, or gone once it
// has left), then the counters that hazard rules keep (ice, locks, door states, ...). Compared
// and hashed as raw bytes.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sg::levels {

class BoardState final {
 public:
  BoardState() = default;
  BoardState(int pieceCount, int counterCount)
      : pieces_(pieceCount), bytes_(static_cast<std::size_t>(2 * pieceCount + counterCount), 0) {}

  int PieceCount() const { return pieces_; }
  bool Present(int piece) const { return bytes_[2 * piece] != kGone; }
  Vec2i At(int piece) const { return {bytes_[2 * piece], bytes_[2 * piece + 1]}; }
  void Place(int piece, Vec2i c) {
    bytes_[2 * piece] = static_cast<std::int8_t>(c.x);
    bytes_[2 * piece + 1] = static_cast<std::int8_t>(c.y);
  }
  void Remove(int piece) { bytes_[2 * piece] = bytes_[2 * piece + 1] = kGone; }

  /// A hazard counter, by the index its rule was given.
  std::int8_t Counter(int i) const { return bytes_[2 * pieces_ + i]; }
  void SetCounter(int i, std::int8_t v) { bytes_[2 * pieces_ + i] = v; }

  /// The bytes as a hashable key.
  std::string_view Key() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

 private:
  static constexpr std::int8_t kGone = INT8_MIN;
  int pieces_ = 0;
  std::vector<std::int8_t> bytes_;
};

}  // namespace sg::levels
