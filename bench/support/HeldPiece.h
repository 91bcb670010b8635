#pragma once
// A piece of a played level held by the finger, for the benchmarks that drag.

#include "playthrough/Playthrough.h"

namespace sg::bench {

/// Picks up the first piece that the finger can hold without it fitting a door; null if none.
inline ShapeEntity* HoldSomePiece(play::Playthrough& play) {
  for (int i = 0; i < static_cast<int>(play.PieceCount()); ++i) {
    ShapeEntity* piece = play.Piece(i);
    if (!piece) continue;
    play.Press(play::Playthrough::PositionOf(*piece));
    if (play.Board()->uiTouchShape.get() == piece) {
      play.Frames(3);
      if (!piece->bOverTouch) return piece;
    }
    play.Release();
  }
  return nullptr;
}

}  // namespace sg::bench
