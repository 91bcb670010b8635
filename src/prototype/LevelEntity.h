#pragma once
// LevelEntity: the prototype board. A grid of free (digit 0) and blocked cells and the shapes
// still on it; shapes slide on the grid without physics (Shapegraph) and the level is won when
// the last one has left. The board reads the pointer each frame while the level run is playing,
// and runs the scene's time from the first touch: once it is spent the board takes no input.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class MapMgr;
class Node;
class Shapegraph;

class LevelEntity final : public Component {
 public:
  /// ChackMapArray's answer for a cell off the grid.
  static constexpr int kOffGrid = -1;
  /// The largest step a drag takes in one go, in cells per axis; a longer frame's move is cut
  /// into such steps, so a fast swipe is stopped by each cell it passes instead of jumping it.
  static constexpr float kMaxDragStep = 0.5f;

  std::vector<Ref<Node>> uiShape;
  Ref<Node> uHand;
  bool HideHand = false;
  bool OverHand = false;
  /// Column by column: x * MapHeight + y; '0' is a free cell, any other digit blocks it.
  std::string mapArray;
  int MapWidth = 0;
  int MapHeight = 0;
  /// iMapArray[x][y]: the digit's value.
  std::vector<std::vector<int>> iMapArray;
  Ref<Shapegraph> uiTouchShape;
  Vec2 currentPos{};
  Vec2 previousPos{};

  void InitEntity();
  /// The cell's value; kOffGrid when the grid is empty or (x, y) lies outside it.
  int ChackMapArray(int x, int y) const;
  /// Whether the dragged shape may take `newPoint`: false without a drag, true with at most one
  /// shape on the board, otherwise false as soon as another shape holds one of the points.
  bool ChackOtherShape(const std::vector<Vec2i>& newPoint) const;
  /// With no shape left: the level is won and the result screen opens.
  void ChackChildShape();
  void DestroyShape(Node* uShape);

  void Update(float dt) override;

 private:
  void Press(Vec2 world);
  void Drag(Vec2 world);
  /// Counts the level run's time down a second at a time; at 0 the board takes no more input.
  void Tick(MapMgr& run, float dt);

  bool clockRunning_ = false;
  float clockSeconds_ = 0.f;
};

}  // namespace sg
