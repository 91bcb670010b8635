// The release of a glued group: members that fit a door leave through their own, the rest are
// regrouped into connected groups (greedy, in member order, never merging groups), each with its
// first member as the new main.

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr const char* kNoLayer = "设置根节点失败！";

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

ShapeEntity* ShapeOf(const Ref<Node>& n) { return n ? n->GetComponent<ShapeEntity>() : nullptr; }

// Regroup reaches this twice for the same main, once through RestartRigibody and once directly, so
// the search is what keeps the board list free of duplicates.
void AddToBoard(LevelsEntity* board, Node* node) {
  if (!board) return;
  if (std::find(board->cShapeObject.begin(), board->cShapeObject.end(), node) == board->cShapeObject.end())
    board->cShapeObject.emplace_back(node);
}

// Leaves uMainAdhesionObject alone; callers clear it first so that a new main does not point at
// its old one.
void MakeMain(ShapeEntity& s) {
  s.bMainAdhesion = ShapeEntity::kGroupMain;
  s.bEmbedded = ShapeEntity::kGlued;
  s.GetNode()->SetActive(true);
}

}  // namespace

Node* ShapeEntity::ShapeLayer() const {
  LevelsEntity* board = Board();
  Node* layer = board ? board->GetNode()->Find("Shape") : nullptr;
  if (!layer) Log::Error(kNoLayer);
  return layer;
}

// Two cells touch when their x and y distances add up to 1: (2,3) and (3,3) join, the diagonal
// (2,3) and (3,4) adds up to 2 and does not, and neither does the same cell twice.
bool ShapeEntity::ChackMainAdhesion(const std::vector<Vec2i>& _Point, const std::vector<Vec2i>& _PointChild) {
  if (!_Point.empty() && !_PointChild.empty())
    Log::Info(fmt::format("ChackMainAdhesion ({}, {}),({}, {})", _Point.front().x, _Point.front().y,
                          _PointChild.front().x, _PointChild.front().y));
  for (Vec2i a : _Point)
    for (Vec2i b : _PointChild)
      if (std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1) return true;
  return false;
}

// Reparenting and listing happen even when the piece already has a body; only the creation of a
// new body is skipped then.
void ShapeEntity::RestartRigibody() {
  Node* layer = ShapeLayer();
  if (!layer) return;
  Node* node = GetNode();
  node->SetParent(layer, true);
  AddToBoard(Board(), node);
  if (node->GetComponent<Rigidbody2D>() && rigidbody2D) return;
  auto* body = node->AddComponent<Rigidbody2D>();
  body->SetContinuous(true);
  body->SetBodyType(BodyType::Kinematic);
  body->SetVelocity({0, 0});
  body->SetConstraints(false, false, true);
  body->WakeUp();
  rigidbody2D = body;
}

// Works in three stages: find which pieces fit a door, send the fitting members off, then deal
// with the main. The main's own test comes first, while the group is still whole.
void ShapeEntity::ChackTakeAwayAndAdhesion() {
  const ExitShapeDirection mainExit = ChackAgreeDoor();
  if (bEmbedded == kGlued && bMainAdhesion == kGroupMain && !bChildEmbedded.empty()) {
    std::vector<Ref<ShapeEntity>> leaving;
    // Iterates over a copy because the loop erases from shapeEntitiesEmbedded. Members are taken
    // out of both lists before any of them leaves, so the regrouping below sees only those that
    // stay.
    for (const Ref<ShapeEntity>& member : std::vector<Ref<ShapeEntity>>(shapeEntitiesEmbedded)) {
      if (!member || member->ChackAgreeDoor() == ExitShapeDirection::None) continue;
      std::erase(bChildEmbedded, Ref<Node>(member->GetNode()));
      std::erase(shapeEntitiesEmbedded, member);
      leaving.push_back(member);
    }
    for (const Ref<ShapeEntity>& member : leaving) {
      if (!member) continue;
      member->RestartRigibody();
      member->ChackTakeAway();
    }
  }
  if (mainExit != ExitShapeDirection::None) {
    // The remaining members are moved off this node before it departs, or they would still hang
    // under it.
    if (std::any_of(bChildEmbedded.begin(), bChildEmbedded.end(), [](const Ref<Node>& m) { return bool(m); }))
      ReflushAdhesionShape();
    ChackTakeAway();
  } else {
    Log::Info(" 主体图形还在 子图形消失 ");
    ReflushChildAdhesionShape();
    bOverTouch = false;
  }
  if (LevelsEntity* board = Board()) board->uiTouchShape = nullptr;
}

void ShapeEntity::DeleteChildShape(const Ref<Node>& game) {
  Node* layer = ShapeLayer();
  if (!layer) return;
  if (Node* child = game.get()) {
    child->SetParent(layer, true);
    AddToBoard(Board(), child);
  }
  // Must come before the regrouping, which would otherwise take the detached child as a member
  // again.
  std::erase(bChildEmbedded, game);
  ReflushChildAdhesionShape();
}

void ShapeEntity::ReflushAdhesionShape() { Regroup(false); }

void ShapeEntity::ReflushChildAdhesionShape() { Regroup(true); }

// Collects the members, sorts them into groups by touching cells, then rebuilds the parent links,
// child lists and markers of each group. Without a shape layer nothing changes.
void ShapeEntity::Regroup(bool mainStays) {
  Node* layer = ShapeLayer();
  if (!layer) return;
  std::vector<ShapeEntity*> members;
  for (const Ref<Node>& m : bChildEmbedded)
    if (ShapeEntity* s = ShapeOf(m)) members.push_back(s);

  std::vector<std::vector<ShapeEntity*>> groups;
  std::size_t next = 0;
  if (mainStays) {
    Show(uAdhesionRoot, true);
    for (const Ref<Node>& marker : uAdhesionList) Show(marker, false);
    bMainAdhesion = kGroupMain;
    bEmbedded = kGlued;
    groups.push_back({this});
    if (members.empty()) {
      Show(uAdhesionRoot, false);
      bChildEmbedded.clear();
      return;
    }
  } else {
    Log::Info("ReflushAdhesionShape 主图形不在");
    if (members.empty()) return;
    // The first member skips the loop below; RestartRigibody moves it to the shape layer in the
    // final pass.
    members.front()->uMainAdhesionObject = nullptr;
    MakeMain(*members.front());
    groups.push_back({members.front()});
    next = 1;
  }

  // Order matters. With a staying main at (0,0) and single-cell members at (2,0) and then (1,0),
  // the first touches nothing and starts its own group; the second touches both but joins the
  // main's group, which is found first.
  for (; next < members.size(); ++next) {
    ShapeEntity* m = members[next];
    m->GetNode()->SetParent(layer, true);
    m->uMainAdhesionObject = nullptr;
    m->bAdhesionOtherShape = false;
    Show(m->uLight, false);
    const std::vector<Vec2i> cells = m->GetMainPoint();
    // Touching any piece of a group is enough, so a chain of members can hang on a main that only
    // its first link touches.
    auto joins = [&](const std::vector<ShapeEntity*>& g) {
      return std::any_of(g.begin(), g.end(), [&](ShapeEntity* o) { return ChackMainAdhesion(cells, o->GetMainPoint()); });
    };
    auto group = std::find_if(groups.begin(), groups.end(), joins);
    if (group == groups.end()) {
      MakeMain(*m);
      groups.push_back({m});
      continue;
    }
    m->uMainAdhesionObject = group->front()->GetNode();
    m->bMainAdhesion = ShapeEntity::kGluedMember;
    m->bEmbedded = ShapeEntity::kGlued;
    m->bAdhesionOtherShape = true;
    group->push_back(m);
  }

  for (auto& g : groups) {
    ShapeEntity* main = g.front();
    // Emptying the list is harmless here because `members` already holds the pieces, and it keeps
    // members that moved to another group from staying listed.
    main->bChildEmbedded.clear();
    Node* holder = main->uAdhesionChild ? main->uAdhesionChild.get() : main->GetNode();
    for (std::size_t i = 1; i < g.size(); ++i) {
      g[i]->GetNode()->SetParent(holder, true);
      main->bChildEmbedded.emplace_back(g[i]->GetNode());
    }
    main->RestartRigibody();
    AddToBoard(Board(), main->GetNode());
    // Comes last because the markers are drawn through the child list just rebuilt.
    main->ReflushAdhesion();
  }
}

}  // namespace sg
