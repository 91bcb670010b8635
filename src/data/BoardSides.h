#pragma once
// Board sides as level files, the board's door lists and ExitShapeDirection number them, and the
// turn a travelling door lock takes when it runs out of doors on a side. The board and the level
// solver share this table, so a lock travels the same way in play and in the search.

namespace sg {

inline constexpr int kBoardSideUp = 1;
inline constexpr int kBoardSideDown = 2;
inline constexpr int kBoardSideLeft = 3;
inline constexpr int kBoardSideRight = 4;

/// The next side round the board: clockwise for a right-hand lock, counter-clockwise otherwise;
/// any other number comes back unchanged.
constexpr int TurnSide(int side, bool clockwise) {
  switch (side) {
    case kBoardSideUp: return clockwise ? kBoardSideRight : kBoardSideLeft;
    case kBoardSideDown: return clockwise ? kBoardSideLeft : kBoardSideRight;
    case kBoardSideLeft: return clockwise ? kBoardSideUp : kBoardSideDown;
    case kBoardSideRight: return clockwise ? kBoardSideDown : kBoardSideUp;
    default: return side;
  }
}

}  // namespace sg
