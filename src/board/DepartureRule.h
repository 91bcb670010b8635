#pragma once
// DepartureRule: what a piece leaving through a door changes on the board, one small class per
// mechanic, the way the level solver gives each mechanic a HazardRule. The piece answers which
// door fits it (ShapeEntity::ChackAgreeDoor); the board takes it off and runs every rule at the
// same four points (LevelsEntity::TakeAway), so a new mechanic that reacts to departures is one
// more class here, not another call in the piece.

#include <span>

namespace sg {

class LevelsEntity;
class ShapeEntity;

class DepartureRule {
 public:
  virtual ~DepartureRule() = default;

  /// The piece is committed to its door and still on the board's list.
  virtual void OnCommit(LevelsEntity& board, const ShapeEntity& piece) const { (void)board, (void)piece; }
  /// The piece is off the board's list; the win test has run.
  virtual void AfterLeave(LevelsEntity& board, const ShapeEntity& piece) const { (void)board, (void)piece; }
  /// The piece starts its slide out through the door, `seconds` long.
  virtual void OnSlideStart(LevelsEntity& board, float seconds) const { (void)board, (void)seconds; }
  /// The slide out has ended.
  virtual void OnSlideEnd(LevelsEntity& board) const { (void)board; }
};

/// Every rule, in the order they act at each point: the travelling door locks, the switching
/// doors, melting ice, keys and scissors, and covers.
std::span<const DepartureRule* const> DepartureRules();

}  // namespace sg
