// The boosters on the board: a press with the hammer armed strikes the touched shape at once and
// pays one hammer; with the hairdryer armed it starts the hairdryer pass over every shape of the
// touched colour, which pays one hairdryer when it ends. And the pointing hand that the booster
// tutorials put over a shape.

#include "board/LevelsEntity.h"
#include "data/GameEnums.h"
#include "data/PlayFlow.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr const char* kHand = "guide/hand";
constexpr float kDryerBlowsAfter = 0.8f;
constexpr float kDryerEndsAfter = 2.0f;

ShapeEntity* ShapeOf(const Ref<Node>& n) { return n ? n->GetComponent<ShapeEntity>() : nullptr; }

void PayHairdryer() {
  if (GameConfig* config = GameConfig::Instance()) config->SetGameItemDTwo(config->GameItemDTwo() - 1);
}

}  // namespace

void LevelsEntity::UseItem() {
  PlayFlow& flow = PlayFlow::Current();
  const UseItemType armed = flow.ArmedBooster();
  if (armed == UseItemType::Hammer) {
    if (ShapeEntity* shape = uiTouchShape.get()) shape->TakeOutDebuffHammer();
    if (GameConfig* config = GameConfig::Instance()) config->SetGameItemDOne(config->GameItemDOne() - 1);
    flow.Raise(PlayEvent::BoostersUsed);
    uiTouchShape = nullptr;
  } else if (armed == UseItemType::Hairdrye && uiTouchShape) {
    if (Node* prop = uHairdrye.get()) prop->SetActive(true);
    StopRoutine(dryerCoro_);
    dryerCoro_ = StartRoutine(WaiteHideHairdrye());
  }
}

Routine LevelsEntity::WaiteHideHairdrye() {
  const ShapeEntity* tapped = uiTouchShape.get();
  const int colour = tapped && tapped->cTree ? tapped->cTree->ColorID : 0;
  delectcount = 0;
  dryerUnpaid_ = true;
  co_await Seconds{kDryerBlowsAfter};
  // A copy: the pass takes shapes off the list and puts released children on it.
  const std::vector<Ref<Node>> shapes = cShapeObject;
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
    if (ShapeEntity* shape = ShapeOf(*it)) shape->TakeOutDebuffHairdrye(colour);
  co_await Seconds{kDryerEndsAfter};
  if (delectcount > 0) {
    ReflushCoverShape(delectcount);
    if (delectcount % 2 == 1) ReflushMechanicalDoorState(0);
    ReflushMaxJumpUnLockDoor(delectcount);
  }
  PayHairdryer();
  dryerUnpaid_ = false;
  if (Node* prop = uHairdrye.get()) {
    prop->SetActive(false);
    GetScene()->Destroy(prop);
  }
  uHairdrye = nullptr;
  CreaterHairdrye();
  PlayFlow::Current().Raise(PlayEvent::BoostersUsed);
  uiTouchShape = nullptr;
  delectcount = 0;
}

void LevelsEntity::OnDestroy() {
  // A board torn down in the middle of a pass (the next level opened from the result of a level
  // the hairdryer won) still owes the hairdryer it used.
  if (dryerUnpaid_) PayHairdryer();
  dryerUnpaid_ = false;
}

void LevelsEntity::GudieCreateHairdryer() { PlaceTutorialHand(); }

void LevelsEntity::GudieCreateHammer() { PlaceTutorialHand(); }

void LevelsEntity::PlaceTutorialHand() {
  if (cShapeObject.empty()) return;
  Scene* scene = GetScene();
  const int pick = scene->Services().GetRandom().Range(0, static_cast<int>(cShapeObject.size()));
  Node* shape = cShapeObject[static_cast<std::size_t>(pick)].get();
  if (!shape) return;
  const Template* tpl = scene->Resources().LoadTemplate(kHand);
  if (!tpl) {
    Log::Error("load Guide path guide/hand is null");
    return;
  }
  if (Node* old = uHandGudie.get()) scene->Destroy(old);
  Node* hand = Resources::Instantiate(*tpl, GetNode());
  const Vec3 at = shape->LocalPosition();
  hand->SetLocalPosition({at.x + 0.5f, at.y - 0.5f, 0});
  uHandGudie = hand;
}

}  // namespace sg
