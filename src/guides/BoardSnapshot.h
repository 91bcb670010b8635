#pragma once
// The board as it stands, written as a level record the solver can read: every piece where it
// is now with what still holds it (ice, locks, ropes, a bomb's seconds left, a crate's count, a
// glued group's members that are left, a carrier's child if it is still inside), every door as
// it is now (open or shut, its ice, its lock). Only a board at rest has one: nothing held,
// sliding out or between cells.

#include <optional>
#include <string>
#include <vector>

#include "data/LevelConfig.h"
#include "platform/Ref.h"

namespace sg {

class LevelsEntity;
class ShapeEntity;

struct BoardSnapshot {
  LevelConfig level;
  /// The board's shape of each shapeDatas record, and of each glued member in its Children.
  std::vector<Ref<ShapeEntity>> pieces;
  std::vector<std::vector<Ref<ShapeEntity>>> members;
  /// The shapes' cells when the snapshot was taken, to tell later whether the board moved.
  std::string fingerprint;
};

/// Nothing, with the reason in `why`, when the board is not at rest or cannot be written.
std::optional<BoardSnapshot> SnapshotBoard(const LevelsEntity& board, std::string& why);
/// What the shapes' places and counters say now, as SnapshotBoard records them.
std::string BoardFingerprint(const LevelsEntity& board);

}  // namespace sg
