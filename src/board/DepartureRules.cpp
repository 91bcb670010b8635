// The departure rules of the board: each says at which point of a departure its mechanic acts
// and hands the work to the board's own door and hazard operations.

#include <array>

#include "board/DepartureRule.h"
#include "board/LevelsEntity.h"
#include "platform/Node.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

/// Door locks move on as the slide starts and land on their next door when it ends.
class TravellingLocks final : public DepartureRule {
 public:
  void OnSlideStart(LevelsEntity& board, float seconds) const override { board.ReflushJumpUnLockDoorState(seconds); }
  void OnSlideEnd(LevelsEntity& board) const override { board.ReflushJumpUnLockDoor(); }
};

/// Switching doors turn as a piece is committed and again when its slide ends.
class SwitchingDoors final : public DepartureRule {
 public:
  void OnCommit(LevelsEntity& board, const ShapeEntity& /*piece*/) const override { board.ReflushMechanicalDoorState(1); }
  void OnSlideEnd(LevelsEntity& board) const override { board.ReflushMechanicalDoorState(0); }
};

/// Every departure melts one step of ice on pieces and doors.
class MeltingIce final : public DepartureRule {
 public:
  void AfterLeave(LevelsEntity& board, const ShapeEntity& /*piece*/) const override { board.ReflushFreezeState(); }
};

/// A key that leaves opens its locks; scissors that leave cut their colour's ropes.
class KeysAndScissors final : public DepartureRule {
 public:
  void AfterLeave(LevelsEntity& board, const ShapeEntity& piece) const override {
    if (piece.bKey != 0)
      board.ReflushUnLockDoorState();
    else if (piece.bScissors != 0)
      board.ReflushDecreaseRopeState(piece.bScissors);
  }
};

/// Every cover on the board counts one departure down.
class Covers final : public DepartureRule {
 public:
  void AfterLeave(LevelsEntity& board, const ShapeEntity& /*piece*/) const override { board.ReflushCoverShapeCount(); }
};

}  // namespace

std::span<const DepartureRule* const> DepartureRules() {
  static const TravellingLocks locks;
  static const SwitchingDoors switching;
  static const MeltingIce ice;
  static const KeysAndScissors keys;
  static const Covers covers;
  // At the slide's end the locks land before the doors switch back.
  static const std::array<const DepartureRule*, 5> rules{&locks, &switching, &ice, &keys, &covers};
  return rules;
}

void LevelsEntity::TakeAway(ShapeEntity& shape, ExitShapeDirection exit) {
  shape.CommitToDoor();
  const std::span<const DepartureRule* const> rules = DepartureRules();
  for (const DepartureRule* rule : rules) rule->OnCommit(*this, shape);
  DestroyShape(shape.GetNode());
  for (const DepartureRule* rule : rules) rule->AfterLeave(*this, shape);
  shape.LeaveThrough(exit);
}

void LevelsEntity::DepartureSlideStarts(float seconds) {
  for (const DepartureRule* rule : DepartureRules()) rule->OnSlideStart(*this, seconds);
}

void LevelsEntity::DepartureSlideEnded() {
  for (const DepartureRule* rule : DepartureRules()) rule->OnSlideEnd(*this);
}

}  // namespace sg
