#pragma once
// BoardState: one position of the search. Two bytes per piece (its anchor cell, or gone once it
// has left), then the counters that hazard rules keep (ice, locks, door states, ...). Boards of a
// few dozen pieces keep their bytes inline, so copying a state for each move allocates nothing.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "platform/Math.h"

namespace sg::levels {

class BoardState final {
 public:
  BoardState() = default;
  BoardState(int pieceCount, int counterCount) : pieces_(pieceCount), size_(2 * pieceCount + counterCount) {
    if (size_ > kInline) heap_ = std::make_unique<std::int8_t[]>(static_cast<std::size_t>(size_));
    std::fill(Data(), Data() + size_, 0);
  }
  BoardState(const BoardState& o) : pieces_(o.pieces_), size_(o.size_) {
    if (size_ > kInline) heap_ = std::make_unique<std::int8_t[]>(static_cast<std::size_t>(size_));
    std::copy(o.Data(), o.Data() + size_, Data());
  }
  BoardState& operator=(const BoardState& o) {
    if (this == &o) return *this;
    if (o.size_ > kInline && (size_ <= kInline || size_ != o.size_))
      heap_ = std::make_unique<std::int8_t[]>(static_cast<std::size_t>(o.size_));
    pieces_ = o.pieces_;
    size_ = o.size_;
    std::copy(o.Data(), o.Data() + size_, Data());
    return *this;
  }
  BoardState(BoardState&&) noexcept = default;
  BoardState& operator=(BoardState&&) noexcept = default;

  int PieceCount() const { return pieces_; }
  bool Present(int piece) const { return Data()[2 * piece] != kGone; }
  Vec2i At(int piece) const { return {Data()[2 * piece], Data()[2 * piece + 1]}; }
  void Place(int piece, Vec2i c) {
    Data()[2 * piece] = static_cast<std::int8_t>(c.x);
    Data()[2 * piece + 1] = static_cast<std::int8_t>(c.y);
  }
  void Remove(int piece) { Data()[2 * piece] = Data()[2 * piece + 1] = kGone; }

  /// A hazard counter, by the index its rule was given.
  std::int8_t Counter(int i) const { return Data()[2 * pieces_ + i]; }
  void SetCounter(int i, std::int8_t v) { Data()[2 * pieces_ + i] = v; }

 private:
  static constexpr std::int8_t kGone = INT8_MIN;
  static constexpr int kInline = 64;
  std::int8_t* Data() { return size_ > kInline ? heap_.get() : inline_; }
  const std::int8_t* Data() const { return size_ > kInline ? heap_.get() : inline_; }

  int pieces_ = 0;
  int size_ = 0;
  std::int8_t inline_[kInline] = {};
  std::unique_ptr<std::int8_t[]> heap_;
};

}  // namespace sg::levels
