/*
 * Answers from the puzzle alone whether a piece's arrow permits one step, so the result does not
 * depend on the board state.
 */
#include "ArrowRule.h"

namespace sg::levels {
namespace {
constexpr int kLeftRight = 1;
constexpr int kUpDown = 2;
}  // namespace

bool ArrowRule::AllowsStep(const Puzzle& puzzle, int piece, Step step) const {
  const bool vertical = step == Step::Up || step == Step::Down;
  switch (puzzle.Pieces()[piece].arrow) {
    case kLeftRight: return !vertical;
    case kUpDown: return vertical;
    default: return true;
  }
}

}  // namespace sg::levels
