// Cover shapes and the shapes under them: a covered shape is hidden and takes no press until its
// last cover is used up; every departure lowers every cover's count one step, 0.06 s later, and
// what a count goes below zero is passed on to the shapes it reveals.

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "shapes/DigitSpriteText.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr float kHiddenBodyZ = 0.1f;
constexpr float kCoverStepDelay = 0.06f;
constexpr float kCoverDestroyDelay = 0.01f;
constexpr const char* kPressBoxes = "tuxin";

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

void SetLabel(const Ref<Node>& n, const std::string& text) {
  if (!n) return;
  if (auto* label = n->GetComponent<Text>()) label->text = text;
}

/// The full-cell press boxes beside the body sprite answer presses on their own; a hidden
/// shape must not, so they come and go with the body.
void ShowPressBoxes(Node& shape, const Node* body, bool on) {
  for (const auto& child : shape.Children())
    if (child.get() != body && child->name.find(kPressBoxes) != std::string::npos) child->SetActive(on);
}

void PlaceBody(const Ref<SpriteRenderer>& renderer, Node& shape, float z, bool on) {
  Node* body = renderer ? renderer->GetNode() : nullptr;
  if (body) {
    const Vec3 p = body->Position();
    body->SetPosition({p.x, p.y, z});
    body->SetActive(on);
  }
  ShowPressBoxes(shape, body, on);
}

}  // namespace

void ShapeEntity::HideRestrict() {
  if (cTree) {
    if (cTree->Arrow != 0) Show(uArrow, false);
    if (cTree->Freeze != 0) Show(uFreeze, false);
    if (cTree->Starsign != 0) Show(uStarsign, false);
    if (cTree->Key != 0) Show(uKey, false);
    if (cTree->Lock != 0) Show(uLockRoot, false);
    if (!cTree->eRope.empty()) Show(uRopeRoot, false);
  }
  Show(uScissors, false);
  StopRoutine(boomCoro);
  Show(uBoom, false);
  PlaceBody(spriteRenderer, *GetNode(), kHiddenBodyZ, false);
  if (bMainAdhesion == kGroupMain && !bChildEmbedded.empty()) {
    Show(uAdhesionRoot, false);
    for (const Ref<Node>& member : bChildEmbedded)
      if (ShapeEntity* shape = member ? member->GetComponent<ShapeEntity>() : nullptr) shape->HideRestrict();
  } else if (bEmbedded == kCarrier) {
    Show(childroot, false);
  }
}

void ShapeEntity::ShowRestrict(int _cost) {
  const bool record = cTree.has_value();
  if (record && cTree->Arrow > 0) Show(uArrow, true);
  if (record && cTree->Freeze > 0) {
    Log::Info(fmt::format("减少 ：{0}", _cost));
    Show(uFreeze, true);
    Show(uFreezeCount, true);
    // One step for the reveal however far the count overshot.
    if (_cost > 0) DecreaseFreeze(_cost);
  }
  if (record && cTree->Starsign > 0) Show(uStarsign, true);
  if (record && cTree->Scissors != 0) Show(uScissors, true);
  if (record && cTree->Key != 0) Show(uKey, true);
  if (record && cTree->Lock > 0 && bLock > 0) {
    Show(uLockRoot, true);
    Show(uLockCount, true);
    SetLabel(uLockCount, std::to_string(bLock));
  }
  Show(uRopeRoot, record && !cTree->eRope.empty());
  StopRoutine(boomCoro);
  if (record && cTree->Boom != 0) {
    Show(uBoom, true);
    StartBoom();
  } else {
    Show(uBoom, false);
  }
  PlaceBody(spriteRenderer, *GetNode(), 0.f, true);
  if (bMainAdhesion == kGroupMain && !bChildEmbedded.empty()) {
    Show(uAdhesionRoot, true);
    for (const Ref<Node>& member : bChildEmbedded)
      if (ShapeEntity* shape = member ? member->GetComponent<ShapeEntity>() : nullptr) shape->ShowRestrict(0);
  } else if (bEmbedded == kCarrier) {
    Show(childroot, true);
  }
  ReflushMoveState(false);
}

void ShapeEntity::DeleteCoverParent(const Ref<Node>& parentObj, int _cost) {
  std::erase(mCoverParent, parentObj);
  std::erase(mCoverParent, Ref<Node>());  // covers already destroyed
  if (mCoverParent.empty()) ShowRestrict(_cost);
}

void ShapeEntity::CoverShapeCost(int _cost) { StartRoutine(CoverStep(_cost)); }

Routine ShapeEntity::CoverStep(int cost) {
  co_await Seconds{kCoverStepDelay};
  CoverStepNow(cost);
}

void ShapeEntity::CoverStepNow(int _cost) {
  if (!IsCoverShape() || coverUsedUp_) return;
  mCoverCount -= _cost;
  SpawnFeedback();
  if (mCoverCount > 0) {
    Show(uCoverCount, true);
    SetLabel(uCoverCount, DigitSpriteText(mCoverCount));
    return;
  }
  coverUsedUp_ = true;
  Show(uCoverCount, false);
  const int overflow = std::abs(mCoverCount);
  const Ref<Node> self = GetNode();
  // Revealing may start routines that end in this cover's removal; the list is copied first.
  const std::vector<Ref<Node>> under = mCoverList;
  for (const Ref<Node>& n : under)
    if (ShapeEntity* shape = n ? n->GetComponent<ShapeEntity>() : nullptr) shape->DeleteCoverParent(self, overflow);
  if (LevelsEntity* board = Board()) board->DestroyShape(self);
  if (Node* node = self.get()) GetScene()->Destroy(node, kCoverDestroyDelay);
}

}  // namespace sg
