// The board's frame tick: reads the pointer once per frame, starts the level clock and the bombs
// on the first touch of the board, picks the shape under the finger and hands it the drag and
// the release, or, with a booster armed, the booster.

#include <algorithm>
#include <cmath>

#include "board/LevelsEntity.h"
#include "data/GameEnums.h"
#include "data/PlayFlow.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr float kPickFallbackRadius = 0.3f;
constexpr const char* kPickTarget = "tuxin";

UseItemType ArmedBooster() { return PlayFlow::Current().ArmedBooster(); }

}  // namespace

Vec2 LevelsEntity::PointerWorld() const {
  Scene* scene = GetScene();
  if (!scene) return {};
  return scene->Camera().ScreenToWorld(scene->Input().PointerPixels()).xy();
}

bool LevelsEntity::PlayPaused() const { return PlayFlow::Current().PlayPaused(); }

bool LevelsEntity::GetFirstPickGameObject(Vec2 position) const {
  Scene* scene = GetScene();
  if (!scene) return false;
  for (const UiElement* hit : scene->Ui().RaycastAll(position))
    if (std::find(uibtn.begin(), uibtn.end(), hit->GetNode()->name) != uibtn.end()) return true;
  return false;
}

void LevelsEntity::StartBoomTime() {
  for (const Ref<Node>& n : cShapeObject)
    if (ShapeEntity* s = n ? n->GetComponent<ShapeEntity>() : nullptr; s && s->bBoom > 0) s->StartBoom();
}

void LevelsEntity::Update(float /*dt*/) {
  if (PlayPaused()) return;
  const Input& input = GetScene()->Input();
  const bool boosterArmed = ArmedBooster() != UseItemType::None;
  const bool dryerShown = uHairdrye && uHairdrye->ActiveSelf();
  ShapeEntity* picked = uiTouchShape.get();
  // A quick tap may press and release within one frame: it still counts as a press, unless it
  // clicked a control (Continue, say), which may just have put this board under the finger.
  const bool tapOnControl = !input.Held() && GetScene()->Ui().ClickedThisFrame();
  if ((input.Held() || input.PressedThisFrame()) && !picked) {
    if (!tapOnControl) PressOnBoard(PointerWorld());
  } else if (input.Held()) {
    if (!boosterArmed && !dryerShown) picked->MouseDrag();
  } else if (picked && !boosterArmed && !dryerShown) {
    // Released: normally this very frame, or earlier while a screen held the tick.
    picked->MouseUp(false);
    uiTouchShape = nullptr;
  }
}

ShapeEntity* LevelsEntity::PickAt(Vec2 world) const {
  const BoxCollider2D* hit = GetScene()->Physics().OverlapPoint(world);
  if (!hit || hit->GetNode()->name.find(kPickTarget) == std::string::npos) return nullptr;
  Node* parent = hit->GetNode()->Parent();
  ShapeEntity* shape = parent ? parent->GetComponent<ShapeEntity>() : nullptr;
  // A hidden shape answers no press: the finger meets the cover over it.
  if (shape && shape->bMainShape && !shape->Covered()) return shape;
  for (const Ref<Node>& n : cShapeObject) {
    ShapeEntity* s = n ? n->GetComponent<ShapeEntity>() : nullptr;
    if (!s || !s->bMainShape || s->Covered()) continue;
    const Vec3 p = n->Position();
    if (std::hypot(p.x - world.x, p.y - world.y) <= kPickFallbackRadius) return s;
  }
  return nullptr;
}

void LevelsEntity::PressOnBoard(Vec2 world) {
  const bool boosterArmed = ArmedBooster() != UseItemType::None;
  if (boosterArmed && uHairdrye && uHairdrye->ActiveSelf()) return;
  PlayFlow& flow = PlayFlow::Current();
  if (flow.ClockWaiting()) {
    if (GetFirstPickGameObject(GetScene()->Input().PointerPixels())) return;
    flow.Raise(PlayEvent::FirstTouch);
    StartBoomTime();
  }
  ShapeEntity* shape = PickAt(world);
  if (!shape) return;
  const bool gluedMember = shape->bEmbedded == ShapeEntity::kGlued && shape->bMainAdhesion == ShapeEntity::kGluedMember;
  if (!boosterArmed && gluedMember && shape->uMainAdhesionObject)
    if (auto* main = shape->uMainAdhesionObject->GetComponent<ShapeEntity>()) shape = main;
  if (uiHand && !OverHand) {
    HideHand = false;
    OverHand = true;
  }
  if (Node* hand = uHandGudie.get()) {
    GetScene()->Destroy(hand);
    uHandGudie = nullptr;
  }
  // An armed booster acts on the press instead of a drag: the hammer on anything but a grey
  // block, the hairdryer only on a plain coloured shape.
  if (boosterArmed) {
    if (shape->cTree && shape->cTree->ColorID != kNeutralColor &&
        (shape->cTree->ShapeID <= ShapeEntity::kLastPlainShape || ArmedBooster() != UseItemType::Hairdrye)) {
      uiTouchShape = shape;
      UseItem();
    }
    return;
  }
  if (shape->bOverTouch || shape->Covered()) return;
  if (!shape->bMoveShape) {
    // Once a press: a finger held on the piece asks again every frame.
    if (GetScene()->Input().PressedThisFrame() || lastRefused.get() != shape) {
      ++refusedPresses;
      lastRefused = shape;
    }
    return;
  }
  uiTouchShape = shape;
  shape->InputDown(true);
  previousPos = world;
  ReflushWalk(true);
}

}  // namespace sg
