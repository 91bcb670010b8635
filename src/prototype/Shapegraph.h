#pragma once
// Shapegraph: one shape of the prototype board. It covers the cells of `vector2s` (entry 0 the
// anchor, equal to its local position at rest), follows drags one cell at a time while the cells
// ahead are free, snaps to the grid on release and leaves the board when it comes to rest with
// its anchor on one of its exit cells. Its board is its grandparent.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class LevelEntity;

class Shapegraph final : public Component {
 public:
  /// A leaving shape slides out for this long.
  static constexpr float kExitSeconds = 1.f;
  /// The shape's depth never goes below this.
  static constexpr float kMinDepth = -2.f;

  std::vector<Vec2i> vector2s;
  int UpPoint = 0;
  std::vector<Vec2i> exitUpPoint;
  int DownPoint = 0;
  std::vector<Vec2i> exitDownPoint;
  int LiftPoint = 0;
  std::vector<Vec2i> exitLiftPoint;
  int RightPoint = 0;
  std::vector<Vec2i> exitRightPoint;
  int Width = 1;
  int Height = 1;
  Ref<LevelEntity> levelEntity;
  bool bOverTouch = false;

  void Start() override;
  /// Whether a drag by `delta` (world units) may move the shape.
  bool ChackMoveTotarget(Vec2 delta) const;
  /// Moves the shape by `delta` and its cells along once it has gone far enough.
  void ReflushPoint(Vec2 delta);
  /// Release: snap to the nearest cell, then try the exits.
  void MoveToEndPoint();
  /// Slides the shape out when `point` is one of its exit cells.
  void ChackShapeExit(Vec2i point);

  /// The board, looked up on the grandparent when not set.
  LevelEntity* Board() const;

 private:
  /// The cells one step ahead for `delta`; a blocked axis is dropped from `delta` (see the
  /// board's rules: a blocked vertical step drops the whole move).
  std::vector<Vec2i> LookAhead(Vec2& delta) const;
};

}  // namespace sg
