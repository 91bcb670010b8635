/*
 * Moves one shape over the grid without physics, keeping two records in step: the node's position,
 * which follows the pointer smoothly, and `vector2s`, the whole cells it covers. A drag looks one
 * cell ahead and asks the board about blocked cells and other shapes; a release rounds the
 * position to a cell and tries the exits with it. A matching exit locks the shape, slides it out
 * and then has the board destroy it.
 */
#include "prototype/Shapegraph.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "prototype/LevelEntity.h"
#include "shapes/CellMath.h"

namespace sg {
namespace {

bool Contains(const std::vector<Vec2i>& list, Vec2i p) { return std::find(list.begin(), list.end(), p) != list.end(); }

}  // namespace

LevelEntity* Shapegraph::Board() const {
  if (LevelEntity* board = levelEntity.get()) return board;
  const Node* parent = GetNode()->Parent();
  const Node* grandparent = parent ? parent->Parent() : nullptr;
  return grandparent ? grandparent->GetComponent<LevelEntity>() : nullptr;
}

void Shapegraph::Start() {
  if (!levelEntity) levelEntity = Board();
  bOverTouch = false;
}

// Collects the target cells of both axes in one list. If x is blocked, a drag of (0.3, 0.2) goes
// on as (0, 0.2) with the vertical cells alone; if y is blocked, the list ends up empty even when
// x was free, and callers treat that as no move.
std::vector<Vec2i> Shapegraph::LookAhead(Vec2& delta) const {
  std::vector<Vec2i> cells;
  const LevelEntity* board = Board();
  if (!board) {
    delta = {};
    return cells;
  }
  // One axis: the cells shifted by `step`; a blocked one empties the list and drops the axis.
  auto ahead = [&](Vec2i step, float& component) {
    for (Vec2i c : vector2s) {
      const Vec2i next = c + step;
      // Not equal to 0 covers blocked digits and kOffGrid alike, so the board's edge stops a shape
      // just as an obstacle does.
      if (board->ChackMapArray(next.x, next.y) != 0) {
        cells.clear();
        component = 0;
        return;
      }
      cells.push_back(next);
    }
  };
  if (delta.x < 0)
    ahead({-1, 0}, delta.x);
  else if (delta.x > 0)
    ahead({1, 0}, delta.x);
  if (delta.y < 0)
    ahead({0, -1}, delta.y);
  else if (delta.y > 0)
    ahead({0, 1}, delta.y);
  return cells;
}

bool Shapegraph::ChackMoveTotarget(Vec2 delta) const {
  if (bOverTouch || (delta.x == 0 && delta.y == 0)) return false;
  const std::vector<Vec2i> cells = LookAhead(delta);
  // Tested again because LookAhead may have zeroed an axis of this local copy; the caller's delta
  // stays untouched.
  if ((delta.x == 0 && delta.y == 0) || cells.empty()) return false;
  const LevelEntity* board = Board();
  return board && board->ChackOtherShape(cells);
}

void Shapegraph::ReflushPoint(Vec2 delta) {
  if ((delta.x == 0 && delta.y == 0) || vector2s.empty()) return;
  const std::vector<Vec2i> cells = LookAhead(delta);
  const LevelEntity* board = Board();
  if ((delta.x == 0 && delta.y == 0) || cells.empty() || !board || !board->ChackOtherShape(cells)) return;

  Node* node = GetNode();
  Vec3 p = node->LocalPosition() + Vec3{delta.x, delta.y, 0};
  p.z = std::max(p.z, kMinDepth);
  node->SetLocalPosition(p);
  const int ix = TruncToCell(p.x), iy = TruncToCell(p.y);
  // The node has already been moved, so a step that takes the shape's extent past the board is
  // undone before the cells change.
  if (ix < 0 || iy < 0 || ix > board->MapWidth - Width || iy > board->MapHeight - Height) {
    node->SetLocalPosition(p - Vec3{delta.x, delta.y, 0});
    return;
  }
  const Vec2i anchor = vector2s[0];
  if (ix == anchor.x && iy == anchor.y) return;
  if (std::abs(ix - anchor.x) >= 1) {
    // The truncated position decides whether to step, the rounded one how far: with the anchor at
    // 2 and p.x at 3.1 the cells shift by 1.
    const int shift = static_cast<int>(RoundHalfEven(p.x)) - anchor.x;
    for (Vec2i& c : vector2s) c.x += shift;
  }
  if (std::abs(iy - anchor.y) >= 1) {
    const int shift = static_cast<int>(RoundHalfEven(p.y)) - vector2s[0].y;
    for (Vec2i& c : vector2s) c.y += shift;
  }
}

void Shapegraph::MoveToEndPoint() {
  Node* node = GetNode();
  const Vec3 p = node->LocalPosition();
  // Halves go to the even cell: 2.5 snaps to 2 and 3.5 to 4.
  const int d = static_cast<int>(RoundHalfEven(p.x));
  const int e = static_cast<int>(RoundHalfEven(p.y));
  Vec3 shown{static_cast<float>(d), static_cast<float>(e), p.z};
  if (const LevelEntity* board = Board()) {
    if (d < 0) shown.x = 0;
    if (d > board->MapWidth - Width) shown.x = static_cast<float>(board->MapWidth - Width);
    if (e < 0) shown.y = 0;
    if (e > board->MapHeight - Height) shown.y = static_cast<float>(board->MapHeight - Height);
  }
  node->SetLocalPosition(shown);
  if (!vector2s.empty() && (d != vector2s[0].x || e != vector2s[0].y)) {
    const Vec2i by{d - vector2s[0].x, e - vector2s[0].y};
    for (Vec2i& c : vector2s) c = c + by;
  }
  ChackShapeExit({d, e});
}

// Tries up, down, left and right in that order, and the first match wins, so a cell listed for two
// ways leaves by the earlier one.
void Shapegraph::ChackShapeExit(Vec2i point) {
  struct Exit {
    int distance;
    const std::vector<Vec2i>* cells;
    Vec3 direction;
  };
  const Exit exits[] = {{UpPoint, &exitUpPoint, {0, 1, 0}},
                        {DownPoint, &exitDownPoint, {0, -1, 0}},
                        {LiftPoint, &exitLiftPoint, {-1, 0, 0}},
                        {RightPoint, &exitRightPoint, {1, 0, 0}}};
  for (const Exit& exit : exits) {
    if (exit.distance <= 0 || !Contains(*exit.cells, point)) continue;
    // Makes ChackMoveTotarget refuse drags while the shape slides out.
    bOverTouch = true;
    Node* node = GetNode();
    // Goes one cell beyond the given distance: a slide of 3 moves the shape 4 units.
    const Vec3 to = node->Position() + exit.direction * static_cast<float>(exit.distance + 1);
    // The callback runs a second later, when the shape may be gone, so it holds a Ref and checks
    // it instead of using `this`.
    Ref<Shapegraph> self(this);
    GetScene()->Tweens().Move(node, to, kExitSeconds).OnComplete([self] {
      Shapegraph* shape = self.get();
      if (!shape) return;
      if (LevelEntity* board = shape->Board()) board->DestroyShape(shape->GetNode());
    });
    return;
  }
}

}  // namespace sg
