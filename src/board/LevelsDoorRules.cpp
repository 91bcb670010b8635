// Board-wide steps that follow a departure: mechanical doors switch, door locks travel to the
// next door around the board, ice melts on shapes and doors, keys open locks, scissors cut ropes;
// and the bomb revive re-arms the bombs.

#include <algorithm>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "data/BoardSides.h"
#include "data/WallType.h"
#include "platform/Node.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

/// Jumps to a neighbouring side at most this often while looking for a lock's next door.
constexpr int kMostSideTurns = 4;

WallEntity* DoorOf(const Ref<Node>& n) { return n ? n->GetComponent<WallEntity>() : nullptr; }
ShapeEntity* ShapeOf(const Ref<Node>& n) { return n ? n->GetComponent<ShapeEntity>() : nullptr; }

bool Holds(const std::vector<Ref<Node>>& list, const Node* n) {
  return std::any_of(list.begin(), list.end(), [n](const Ref<Node>& r) { return r.get() == n; });
}

/// The coordinate a lock travels along on `side` (x on the top and bottom, y on the left and
/// right), signed so that it grows in the lock's direction of travel: a right-hand lock goes
/// clockwise (left to right along the top, downwards on the right), a left-hand one the other way.
float Progress(const Node& door, int side, bool right) {
  const Vec3 p = door.LocalPosition();
  float along = 0;
  bool clockwiseGrows = true;
  switch (side) {
    case LevelsEntity::kSideUp: along = p.x; break;
    case LevelsEntity::kSideRight: along = p.y; clockwiseGrows = false; break;
    case LevelsEntity::kSideDown: along = p.x; clockwiseGrows = false; break;
    case LevelsEntity::kSideLeft: along = p.y; break;
    default: return 0;
  }
  return (clockwiseGrows == right) ? along : -along;
}

}  // namespace

int LevelsEntity::SidesWithDoors() const {
  return static_cast<int>(
      std::count_if(cDoorObject.begin(), cDoorObject.end(), [](const auto& side) { return !side.second.empty(); }));
}

void LevelsEntity::ReflushMechanicalDoorState(int state) {
  if (cDoorObject.empty()) return;
  for (int side = kSideUp; side <= kSideRight; ++side) {
    const auto it = cDoorObject.find(side);
    if (it == cDoorObject.end()) continue;
    for (const Ref<Node>& n : it->second) {
      WallEntity* door = DoorOf(n);
      if (!door || !door->cWall || !IsMechanicalDoor(door->cWall->WallType)) continue;
      if (state != 0)
        door->ReflushDoorOpenState();
      else
        door->ReflushDoorState();
    }
  }
}

int LevelsEntity::ChackDoorDirection(const Node* uDoor) const {
  for (int side = kSideUp; side <= kSideRight; ++side)
    if (const auto it = cDoorObject.find(side); it != cDoorObject.end() && Holds(it->second, uDoor)) return side;
  return kSideUp;
}

int LevelsEntity::ChackDir(int dir, bool bright) { return TurnSide(dir, bright); }

Node* LevelsEntity::JumpNext(bool bright, int dir, const Node* dor, bool jump) {
  const auto it = cDoorObject.find(dir);
  if (it == cDoorObject.end() || it->second.empty()) return nullptr;
  const float from = dor ? Progress(*dor, dir, bright) : 0;
  Node* best = nullptr;
  float bestAt = 0;
  for (const Ref<Node>& n : it->second) {
    Node* candidate = n.get();
    WallEntity* door = DoorOf(n);
    if (!door || candidate == dor) continue;
    // Every door looked at takes on the kind of the lock that is looking.
    door->bLockRight = bright;
    if (!door->cWall || !CanCarryLock(door->cWall->WallType)) continue;
    const float at = Progress(*candidate, dir, bright);
    if (!jump && at <= from) continue;  // staying on the side: only doors ahead
    // Entering a side the first door met wins; staying, the nearest ahead. Ties keep the first.
    if (!best || at < bestAt) {
      best = candidate;
      bestAt = at;
    }
  }
  return best;
}

Node* LevelsEntity::NextLockDoor(bool right, int& side, const Node* at) {
  Node* next = JumpNext(right, side, at, false);
  for (int turn = 0; !next && turn < kMostSideTurns; ++turn) {
    side = ChackDir(side, right);
    next = JumpNext(right, side, at, true);
  }
  return next;
}

void LevelsEntity::ReflushJumpUnLockDoorState(float /*tim*/) {
  if (SidesWithDoors() < 2 || cLockObject.empty()) return;
  std::vector<Ref<Node>>& moved = lockScratch_;
  moved.clear();
  for (const Ref<Node>& from : cLockObject) {
    WallEntity* door = DoorOf(from);
    if (!door) continue;
    int side = ChackDoorDirection(from.get());
    if (Node* to = NextLockDoor(door->bLockRight, side, from.get())) {
      to->GetComponent<WallEntity>()->ReflushDoorLockState(1, from);
      moved.emplace_back(to);
    }
  }
  // The old list's buffer is kept for the next step.
  cLockObject.swap(moved);
}

void LevelsEntity::ReflushJumpUnLockDoor() {
  if (SidesWithDoors() < 2) return;
  for (const auto& [side, doors] : cDoorObject)
    for (const Ref<Node>& n : doors)
      if (WallEntity* door = DoorOf(n); door && !Holds(cLockObject, n.get())) door->PlayJumpAnim();
  for (const Ref<Node>& n : cLockObject) {
    WallEntity* door = DoorOf(n);
    if (!door) continue;
    // A door that a lock leaves while another lock arrives there keeps a lock: its own must not
    // be taken off by the lock that moves on from it.
    if (Holds(cLockObject, door->oldParent.get())) door->oldParent = nullptr;
    door->ReflushDoorLock(false);
  }
}

void LevelsEntity::ReflushLockDoorUseItemDelectShape() {
  const bool anyLock = std::any_of(cDoorObject.begin(), cDoorObject.end(), [](const auto& side) {
    return std::any_of(side.second.begin(), side.second.end(), [](const Ref<Node>& n) {
      const WallEntity* door = DoorOf(n);
      return door && door->bLock;
    });
  });
  if (!anyLock) return;
  ReflushJumpUnLockDoorState(0);
  ReflushJumpUnLockDoor();
}

void LevelsEntity::ReflushMaxJumpUnLockDoor(int _count) {
  if (SidesWithDoors() < 2 || cLockObject.empty()) return;
  std::vector<Ref<Node>> moved;
  for (const Ref<Node>& from : cLockObject) {
    WallEntity* door = DoorOf(from);
    if (!door) continue;
    const bool right = door->bLockRight;
    int side = ChackDoorDirection(from.get());
    Node* at = from.get();
    for (int step = 0; step < _count && at; ++step) {
      at = NextLockDoor(right, side, at);
      if (at) side = ChackDoorDirection(at);
    }
    if (!at) continue;  // no other door takes a lock: it is dropped
    at->GetComponent<WallEntity>()->ReflushDoorLockState(1, from);
    moved.emplace_back(at);
  }
  // A door that is left and reached again in the same pass keeps its lock.
  for (const Ref<Node>& n : cLockObject)
    if (WallEntity* door = DoorOf(n); door && !Holds(moved, n.get())) door->PlayJumpAnim();
  for (const Ref<Node>& n : moved) {
    WallEntity* door = DoorOf(n);
    door->oldParent = nullptr;
    door->ReflushDoorLock(true);
  }
  cLockObject = std::move(moved);
}

void LevelsEntity::ReflushFreezeState() {
  for (const Ref<Node>& n : cShapeObject)
    if (ShapeEntity* s = ShapeOf(n); s && s->bFreeze != 0) s->DecreaseFreeze(1);
  for (const auto& [side, doors] : cDoorObject)
    for (const Ref<Node>& n : doors)
      if (WallEntity* door = DoorOf(n); door && door->bFreeze != 0) door->DecreaseFreeze();
}

void LevelsEntity::ReflushUnLockDoorState() {
  for (const Ref<Node>& n : cShapeObject)
    if (ShapeEntity* s = ShapeOf(n)) s->DecreaseLock(1);
}

void LevelsEntity::ReflushDecreaseRopeState(int colorID) {
  for (const Ref<Node>& n : cShapeObject)
    if (ShapeEntity* s = ShapeOf(n)) s->DecreaseRope(colorID);
}

namespace {

void RearmBomb(ShapeEntity& s, int tim) {
  if (!s.cTree || s.cTree->Boom <= 0 || s.buseBoomDelete) return;
  // A bomb still counting gets tim - 1 seconds (its countdown restarts a second late), one at 0 gets tim.
  s.bBoom = s.bBoom > 0 ? tim - 1 : tim;
}

}  // namespace

void LevelsEntity::ReflushBoomAddTime(int tim) {
  for (const Ref<Node>& n : cShapeObject) {
    ShapeEntity* s = ShapeOf(n);
    if (!s || s->IsCoverShape()) continue;
    RearmBomb(*s, tim);
    for (const Ref<Node>& child : s->bChildEmbedded)
      if (ShapeEntity* member = ShapeOf(child)) RearmBomb(*member, tim);
    s->StartBoom();
  }
}

}  // namespace sg
