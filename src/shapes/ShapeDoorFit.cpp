// The door-fit test: a shape fits a door of its colour that is wide enough, open, touching its
// door-facing edge, and with a free way straight out. It runs every held frame, so it reuses one
// cell buffer and stops at the first failing condition.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "data/WallType.h"
#include "platform/DrawStyle.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "shapes/CellMath.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

// DoorFits tests a door's kind against these first and last values, so every WallType value
// between a pair has to be a door of that kind.
constexpr int kFirstMechanicalDoor = static_cast<int>(WallType::JiXieLeftDoor);
constexpr int kLastMechanicalDoor = static_cast<int>(WallType::JiXieBottomDoor);
constexpr int kFirstStarDoor = static_cast<int>(WallType::StarLeftDoor);
constexpr int kLastStarDoor = static_cast<int>(WallType::StarBottomDoor);

// Plain ints, because a side is both a key of cDoorObject and a loop counter: ChackAgreeDoor walks
// from Up to Right, so Up must stay the lowest of the four and Right the highest.
constexpr int Up = static_cast<int>(ExitShapeDirection::UpExit);
constexpr int Down = static_cast<int>(ExitShapeDirection::DownExit);
constexpr int Left = static_cast<int>(ExitShapeDirection::LeftExit);
constexpr int Right = static_cast<int>(ExitShapeDirection::RightExit);

bool Vertical(int side) { return side == Up || side == Down; }

Vec2i Toward(ExitShapeDirection exit) {
  switch (exit) {
    case ExitShapeDirection::UpExit: return {0, 1};
    case ExitShapeDirection::DownExit: return {0, -1};
    case ExitShapeDirection::LeftExit: return {-1, 0};
    case ExitShapeDirection::RightExit: return {1, 0};
    default: return {0, 0};
  }
}

int RoundToCell(float v) { return TruncToCell(RoundHalfEven(v)); }

}  // namespace

// Index 1 measures along x, any other value along y. Cells (2,5), (3,5), (4,5) give {2,4} for
// index 1 and {5,5} for index 2.
std::pair<int, int> ShapeEntity::GetDoorMinMax(const std::vector<Vec2i>& pointVer3s, int index) {
  if (pointVer3s.empty()) return {0, 0};
  auto coord = [index](Vec2i c) { return index == 1 ? c.x : c.y; };
  int lo = coord(pointVer3s.front()), hi = lo;
  for (Vec2i c : pointVer3s) {
    lo = std::min(lo, coord(c));
    hi = std::max(hi, coord(c));
  }
  return {lo, hi};
}

// Both ends of the span count as inside. With a span of {2,4}, a piece on columns 3 and 4 passes
// and one on 4 and 5 fails.
bool ShapeEntity::ChachDoorContainShape(const std::vector<Vec2i>& points, std::pair<int, int> minmax, int index) {
  return std::all_of(points.begin(), points.end(), [&](Vec2i c) {
    const int v = index == 1 ? c.x : c.y;
    return v >= minmax.first && v <= minmax.second;
  });
}

// Tests that the edge of the piece facing the door lies on the door's own row or column, which is
// read from the first door cell alone. The edge is computed from the opposite side and the piece's
// size: going up with Height 2 and lowest cell at y 6, 6 + 2 - 1 = 7 must equal the door's y.
bool ShapeEntity::ChackDoorShapeDistance(const std::vector<Vec2i>& pointVer3s, const std::vector<Vec2i>& point,
                                         ExitShapeDirection dire) const {
  if (pointVer3s.empty() || point.empty()) return false;
  const Vec2i d0 = pointVer3s.front();
  int minX = point.front().x, maxX = minX, minY = point.front().y, maxY = minY;
  for (Vec2i c : point) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  switch (dire) {
    case ExitShapeDirection::UpExit: return minY + Height - 1 == d0.y;
    case ExitShapeDirection::DownExit: return maxY - Height + 1 == d0.y;
    case ExitShapeDirection::LeftExit: return maxX - Width + 1 == d0.x;
    case ExitShapeDirection::RightExit: return minX + Width - 1 == d0.x;
    default: return false;
  }
}

bool ShapeEntity::ChachShapeMove(const std::vector<Vec2i>& points, ExitShapeDirection index) const {
  LevelsEntity* board = Board();
  if (!board) return false;
  // The sweep is as long as the piece in the direction of travel, so a piece 3 wide leaving
  // sideways needs 3 free steps.
  const int steps = Vertical(static_cast<int>(index)) ? Height : Width;
  return board->SweepIsFree(points, Toward(index), steps, this);
}

bool ShapeEntity::DoorTestPosition(Vec2i& at) const {
  Vec3 p = GetNode()->LocalPosition();
  if (bEmbedded == kGlued && bMainAdhesion == kGluedMember) {
    Node* main = uMainAdhesionObject.get();
    if (!main) {
      Log::Error(fmt::format("ChackAgreeDoor 附属图形 主节点 uMainAdhesionObject = null, {0}", "True"));
      return false;
    }
    // A member's own local position is relative to its parent, so its world offset from the main
    // is added to the main's local position: a main at (3,4) with a member one cell to its right
    // gives (4,4).
    p = main->LocalPosition() + (GetNode()->Position() - main->Position());
  }
  at = {RoundToCell(p.x), RoundToCell(p.y)};
  return true;
}

// Entry 0 of vector2s is skipped because the position itself stands for it; DoorFits relies on
// that cell being first.
void ShapeEntity::FillCells(Vec2i at) {
  cells_.clear();
  cells_.push_back(at);
  for (std::size_t i = 1; i < vector2s.size(); ++i) cells_.push_back(at + vector2s[i]);
}

// Builds the same cells as FillCells but in a new vector, leaving the shared buffer alone; the
// result is empty when a glued member has lost its main.
std::vector<Vec2i> ShapeEntity::RoundedCells() const {
  Vec2i at;
  if (!DoorTestPosition(at)) return {};
  std::vector<Vec2i> cells{at};
  for (std::size_t i = 1; i < vector2s.size(); ++i) cells.push_back(at + vector2s[i]);
  return cells;
}

// Reads cells_, so FillCells must have run for the current position. The cheap comparisons come
// first and the board sweep last.
bool ShapeEntity::DoorFits(const WallEntity& door, int side) const {
  if (door.bFreeze > 0 || !door.cWall || !cTree) return false;
  if (door.cWall->ColorID != cTree->ColorID) return false;
  const std::vector<Vec2i>& doorCells = door.pointVer3s;
  const int need = Vertical(side) ? Width : Height;
  if (doorCells.empty() || static_cast<int>(doorCells.size()) < need) return false;
  const Vec2i d0 = doorCells.front();
  const Vec2i at = cells_.front();
  // A quick test on the first cell. Up and down demand an exact row: Height 2 below a door at y 7
  // needs y 6. Left and right only rule out a piece beyond the door's column;
  // ChackDoorShapeDistance settles the exact column later.
  const bool anchored = side == Up     ? at.y == d0.y - Height + 1
                        : side == Down ? at.y == d0.y
                        : side == Left ? at.x >= d0.x
                                       : at.x <= d0.x;
  if (!anchored || door.bLock || door.bLockState) return false;
  const int kind = door.cWall->WallType;
  const bool starDoor = kind >= kFirstStarDoor && kind <= kLastStarDoor;
  // The rule works one way: a star piece needs a star door, but a star door does not turn other
  // pieces down here.
  if (bStar && !starDoor) return false;
  if (kind >= kFirstMechanicalDoor && kind <= kLastMechanicalDoor && (!door.bOpenDoor || door.bOpenState)) return false;
  const int index = Vertical(side) ? 1 : 2;
  if (!ChachDoorContainShape(cells_, GetDoorMinMax(doorCells, index), index)) return false;
  const auto exit = static_cast<ExitShapeDirection>(side);
  return ChackDoorShapeDistance(doorCells, cells_, exit) && ChachShapeMove(cells_, exit);
}

// Once a door is found, exitShape and uDoor keep it, and later calls skip the search and return
// the same exit.
ExitShapeDirection ShapeEntity::ChackAgreeDoor() {
  LevelsEntity* board = Board();
  if (!board) return ExitShapeDirection::None;
  const bool anyDoor = std::any_of(board->cDoorObject.begin(), board->cDoorObject.end(),
                                   [](const auto& side) { return !side.second.empty(); });
  if (!anyDoor) return ExitShapeDirection::None;
  Vec2i at;
  if (!DoorTestPosition(at)) return ExitShapeDirection::None;
  FillCells(at);

  if (exitShape == ExitShapeDirection::None) {
    // Sides are tried in order and the search ends after the first side with a fit, so an earlier
    // side beats a later one.
    for (int side = Up; side <= Right && exitShape == ExitShapeDirection::None; ++side) {
      auto doors = board->cDoorObject.find(side);
      if (doors == board->cDoorObject.end()) continue;
      // Every door of the side is tried: of two that fit, the later one wins.
      for (const Ref<Node>& node : doors->second) {
        const WallEntity* door = node ? node->GetComponent<WallEntity>() : nullptr;
        if (!door || !DoorFits(*door, side)) continue;
        uDoor = node;
        exitShape = static_cast<ExitShapeDirection>(side);
      }
    }
    if (exitShape == ExitShapeDirection::None) return ExitShapeDirection::None;
  }

  // A glued member is not moved here, since the main carries the body; MouseDrag stops the whole
  // group instead.
  const bool gluedChild = bEmbedded == kGlued && bMainAdhesion == kGluedMember;
  if (rigidbody2D && !gluedChild) {
    rigidbody2D->SetBodyType(BodyType::Kinematic);
    rigidbody2D->SetVelocity({0, 0});
    // The drawn place and depth must be read before the node jumps to its cell, because the easing
    // starts from them.
    const Vec2 drawn = DrawStyle::DrawnAt(*GetNode());
    const float depth = DrawStyle::DrawnDepth(*GetNode());
    GetNode()->SetLocalPosition({static_cast<float>(at.x), static_cast<float>(at.y), 0});
    DrawStyle::EaseJump(*GetNode(), drawn);
    DrawStyle::EaseDepth(*GetNode(), depth);
  }
  return exitShape;
}

}  // namespace sg
