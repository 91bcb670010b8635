// The board's cell queries, its list of shapes still in play, the win test and the win sequence.
// Cells are computed from the pieces' positions on the fly; nothing is kept in a grid.

#include <algorithm>

#include "board/LevelsEntity.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "data/PlayFlow.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "shapes/CellMath.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr float kWinWait = 0.9f;

ShapeEntity* ShapeOf(const Ref<Node>& n) { return n ? n->GetComponent<ShapeEntity>() : nullptr; }

bool Contains(const std::vector<Vec2i>& cells, Vec2i c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

/// Whether `c` is one of the cells of a piece anchored at `anchor` with catalogue `offsets`.
bool Covers(Vec2i anchor, const std::vector<Vec2i>& offsets, Vec2i c) {
  if (c == anchor) return true;
  for (std::size_t i = 1; i < offsets.size(); ++i)
    if (c == anchor + offsets[i]) return true;
  return false;
}

Vec2i ShapeAnchor(const Node& n) {
  const Vec3 p = n.LocalPosition();
  return {CeilToCell(p.x), CeilToCell(p.y)};
}

Vec2i ObstacleAnchor(const Node& n) {
  const Vec3 p = n.LocalPosition();
  return {FloorToCell(p.x), FloorToCell(p.y)};
}

bool IsGroupMain(const ShapeEntity& s) {
  return s.bEmbedded == ShapeEntity::kGlued && s.bMainAdhesion == ShapeEntity::kGroupMain;
}

int RoundCell(float v) { return TruncToCell(RoundHalfEven(v)); }

/// Calls `visit(shape, anchor)` for every piece on the board: the shapes of the list and the
/// glued members of their groups, which sit under their main and so are placed through it. The
/// held group is taken where the door test sees it (rounded, as it moves between cells); every
/// other piece rests on whole cells, taken as the board counts them (rounded up). Stops at the
/// first visit that answers true.
template <class Visit>
bool AnyPiece(const std::vector<Ref<Node>>& shapes, const ShapeEntity* held, Visit&& visit) {
  for (const Ref<Node>& n : shapes) {
    const ShapeEntity* s = ShapeOf(n);
    if (!s) continue;
    const bool moving = s == held;
    const Vec3 p = n->LocalPosition();
    const Vec2i anchor = moving ? Vec2i{RoundCell(p.x), RoundCell(p.y)} : ShapeAnchor(*n);
    if (visit(*s, anchor)) return true;
    if (!IsGroupMain(*s)) continue;
    const Vec3 world = n->Position();
    for (const Ref<Node>& m : s->bChildEmbedded) {
      const ShapeEntity* member = ShapeOf(m);
      if (!member) continue;
      const Vec3 at = p + (m->Position() - world);
      const Vec2i a = moving ? Vec2i{RoundCell(at.x), RoundCell(at.y)} : Vec2i{CeilToCell(at.x), CeilToCell(at.y)};
      if (visit(*member, a)) return true;
    }
  }
  return false;
}

}  // namespace

bool LevelsEntity::ChackMapArray(const std::vector<Vec2i>& point) const {
  if (!iMapArray.empty()) {
    for (Vec2i c : point) {
      if (c.x < 0 || c.x >= MapWidth || c.y < 0 || c.y >= MapHeight) return false;
      const auto x = static_cast<std::size_t>(c.x), y = static_cast<std::size_t>(c.y);
      if (x >= iMapArray.size() || y >= iMapArray[x].size() || iMapArray[x][y] != kFreeCell) return false;
    }
  }
  if (cShapeObject.size() >= 2 && ChackOtherShape(point)) return false;
  if (!cObstaclesObject.empty() && ChackObstacles(point)) return false;
  return true;
}

bool LevelsEntity::ChackOtherShape(const std::vector<Vec2i>& point) const {
  const ShapeEntity* dragged = uiTouchShape.get();
  const Node* draggedNode = dragged ? dragged->GetNode() : nullptr;
  return AnyPiece(cShapeObject, dragged, [&](const ShapeEntity& s, Vec2i anchor) {
    if (&s == dragged || (draggedNode && s.uMainAdhesionObject.get() == draggedNode)) return false;
    for (Vec2i c : point)
      if (Covers(anchor, s.vector2s, c)) return true;
    return false;
  });
}

bool LevelsEntity::ChackObstacles(const std::vector<Vec2i>& point) const {
  for (const Ref<Node>& n : cObstaclesObject) {
    const ObsEntity* o = n ? n->GetComponent<ObsEntity>() : nullptr;
    if (!o) continue;
    const Vec2i anchor = ObstacleAnchor(*n);
    for (Vec2i c : point)
      if (Covers(anchor, o->vector2s, c)) return true;
  }
  return false;
}

bool LevelsEntity::ChackCoverShape(const std::vector<Vec2i>& pointVers, const std::vector<Vec2i>& pointCover) {
  return std::any_of(pointVers.begin(), pointVers.end(), [&](Vec2i c) { return Contains(pointCover, c); });
}

bool LevelsEntity::SweepIsFree(const std::vector<Vec2i>& cells, Vec2i step, int steps, const ShapeEntity* mover) const {
  auto blocked = [&](Vec2i anchor, const std::vector<Vec2i>& offsets) {
    for (int k = 1; k <= steps; ++k)
      for (Vec2i c : cells)
        if (Covers(anchor, offsets, {c.x + step.x * k, c.y + step.y * k})) return true;
    return false;
  };
  // Only the mover itself is out of its way: the rest of its group stays behind when it leaves,
  // so a group mate, held or not, blocks it like any other piece.
  const bool shapeInWay = AnyPiece(cShapeObject, uiTouchShape.get(), [&](const ShapeEntity& s, Vec2i anchor) {
    return &s != mover && blocked(anchor, s.vector2s);
  });
  if (shapeInWay) return false;
  for (const Ref<Node>& n : cObstaclesObject) {
    const ObsEntity* o = n ? n->GetComponent<ObsEntity>() : nullptr;
    if (o && blocked(ObstacleAnchor(*n), o->vector2s)) return false;
  }
  return true;
}

void LevelsEntity::ReflushCoverShape(int _cost) {
  for (const Ref<Node>& n : cShapeObject)
    if (ShapeEntity* s = ShapeOf(n); s && s->IsCoverShape()) s->CoverShapeCost(_cost);
}

void LevelsEntity::ReflushCoverShapeCount() { ReflushCoverShape(1); }

void LevelsEntity::DestroyShape(const Ref<Node>& uShape) {
  if (uShape) {
    auto it = std::find(cShapeObject.begin(), cShapeObject.end(), uShape);
    if (it != cShapeObject.end()) cShapeObject.erase(it);
  }
  ChackChildShape();
}

void LevelsEntity::ChackChildShape() {
  for (const Ref<Node>& n : cShapeObject) {
    const ShapeEntity* s = ShapeOf(n);
    if (!s) continue;  // already destroyed: no longer on the board
    if (!s->cTree || s->cTree->ColorID != kNeutralColor) return;
    if (!IsGroupMain(*s)) continue;
    for (const Ref<Node>& m : s->bChildEmbedded) {
      const ShapeEntity* member = ShapeOf(m);
      if (member && (!member->cTree || member->cTree->ColorID != kNeutralColor)) return;
    }
  }
  PlayFlow::Current().Raise(PlayEvent::BoardCleared);
  if (chackWin) return;
  chackWin = true;
  winCoro_ = StartRoutine(WiteLoadShowOver());
}

Routine LevelsEntity::WiteLoadShowOver() {
  co_await Seconds{kWinWait};
  DestroyObsObject();
  PlayFlow::Current().Raise(PlayEvent::Won);
}

void LevelsEntity::DestroyObsObject() {
  Scene* scene = GetScene();
  if (!scene) return;
  for (auto it = cObstaclesObject.rbegin(); it != cObstaclesObject.rend(); ++it)
    if (Node* n = it->get()) scene->Destroy(n);
  for (const Ref<Node>& s : cShapeObject)
    if (Node* n = s.get()) scene->Destroy(n);
}

void LevelsEntity::ReflushWalk(bool en) {
  if (cWalkObject.empty()) return;
  const ShapeEntity* dragged = uiTouchShape.get();
  std::vector<int> colours;
  if (dragged && dragged->cTree) colours.push_back(dragged->cTree->ColorID);
  if (dragged && IsGroupMain(*dragged)) {
    for (const Ref<Node>& m : dragged->bChildEmbedded) {
      const ShapeEntity* member = ShapeOf(m);
      if (member && member->cTree && std::find(colours.begin(), colours.end(), member->cTree->ColorID) == colours.end())
        colours.push_back(member->cTree->ColorID);
    }
  }
  for (const Ref<Node>& n : cWalkObject) {
    WalkEntity* walk = n ? n->GetComponent<WalkEntity>() : nullptr;
    if (!walk) continue;
    // With nobody held (a release the drag never saw), making tiles solid must still reach all.
    const bool mine = std::find(colours.begin(), colours.end(), walk->colorID) != colours.end();
    if (mine || (!en && !dragged)) walk->SetBoxTrigger(en);
  }
}

}  // namespace sg
