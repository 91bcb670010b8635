// The hammer and the hairdryer on a shape: one hazard step off it, or, with no hazard left, the
// shape goes (a hammer strike in place, a hairdryer blowing it off the board), with every
// board-wide consequence of a removal. Glued members are blown off one by one and the rest of
// their group is regrouped; a carrier leaves its embedded child on its cell.

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr const char* kHammer = "guide/Hammer";
constexpr const char* kShards = "guide/suikuai2";
constexpr float kStrikeAfter = 0.8f;
/// The hammer object stays 0.53 s after the strike, then goes 0.3 s later.
constexpr float kHammerAfterStrike = 0.53f + 0.3f;
constexpr float kShardsAfterStrike = 1.2f;
constexpr int kBlownOrder = 10;
constexpr float kBlownScale = 0.2f;
constexpr float kBlowSeconds = 0.8f;
constexpr float kBlownY = 1.0f;
constexpr float kRemoveAfter = 0.01f;
constexpr float kGroupStep = 0.03f;
/// A cover over a cover over ... deeper than this is a fault of the level, not a real stack.
constexpr int kDeepestCoverStack = 16;

ShapeEntity* ShapeOf(const Ref<Node>& n) { return n ? n->GetComponent<ShapeEntity>() : nullptr; }

int ColourOf(const ShapeEntity& s) { return s.cTree ? s.cTree->ColorID : 0; }

/// Puts an effect under `parent` at its origin, then hands it to the board keeping its place,
/// so that it outlives the shape it strikes.
Node* PlaceEffect(Scene& scene, const char* path, Node* parent, Node* board) {
  const Template* tpl = scene.Resources().LoadTemplate(path);
  if (!tpl) {
    Log::Error(fmt::format("load Guide path {0} is null", path));
    return nullptr;
  }
  Node* effect = Resources::Instantiate(*tpl, parent);
  effect->SetLocalPosition({0, 0, 0});
  if (board) effect->SetParent(board, true);
  return effect;
}

}  // namespace

void ShapeEntity::DropBody() {
  Node* node = GetNode();
  if (!rigidbody2D) rigidbody2D = node->GetComponent<Rigidbody2D>();
  if (Rigidbody2D* rb = rigidbody2D.get()) {
    rb->SetEnabled(false);
    GetScene()->Destroy(rb);
  }
  rigidbody2D = nullptr;
  // The body sprite and the touch targets beside it ("tuxin" objects): a piece on its way off
  // the board neither blocks nor takes presses.
  auto disableColliders = [](const Node& n) {
    for (const auto& c : n.Components())
      if (auto* box = dynamic_cast<BoxCollider2D*>(c.get())) box->SetEnabled(false);
  };
  if (Node* body = spriteRenderer ? spriteRenderer->GetNode() : nullptr) disableColliders(*body);
  for (const auto& child : node->Children())
    if (child->name.find("tuxin") != std::string::npos) disableColliders(*child);
}

bool ShapeEntity::TakeOneHazardStep() {
  if (bFreeze > 0) {
    DecreaseFreeze(1);
    return true;
  }
  if (bLock > 0) {
    DecreaseLock(1);
    return true;
  }
  if (bBoom > 0) {
    buseBoomDelete = true;
    EndBoom();
    return true;
  }
  if (bRope > 0) {
    std::vector<int> colours;
    for (const auto& [colour, rope] : mRopeDic) colours.push_back(colour);
    // Ropes without a picture of their own are still counted; any colour of the record cuts.
    if (colours.empty() && cTree) colours = cTree->eRope;
    const int pick = colours.empty() ? 0 : colours[static_cast<std::size_t>(GetScene()->Services().GetRandom().Range(0, static_cast<int>(colours.size())))];
    DecreaseRope(pick);
    return true;
  }
  return false;
}

void ShapeEntity::RemoveKeyOrScissors() {
  LevelsEntity* board = Board();
  if (!board) return;
  const Ref<Node> self = GetNode();
  if (bKey != 0) {
    board->DestroyShape(self);
    board->ReflushUnLockDoorState();
    board->ReflushFreezeState();
  }
  if (bScissors != 0) {
    board->DestroyShape(self);
    board->ReflushDecreaseRopeState(bScissors);
    board->ReflushFreezeState();
  }
}

// --- hammer ---

void ShapeEntity::TakeOutDebuffHammer() {
  Scene* scene = GetScene();
  LevelsEntity* board = Board();
  Node* boardNode = board ? board->GetNode() : nullptr;
  Ref<Node> hammer = PlaceEffect(*scene, kHammer, uEffect ? uEffect.get() : GetNode(), boardNode);
  StartRoutine(HammerStrike(hammer));
}

Routine ShapeEntity::HammerStrike(Ref<Node> hammer) {
  co_await Seconds{kStrikeAfter};
  OutDebuffHammer();
  Scene* scene = GetScene();
  LevelsEntity* board = Board();
  if (Node* shards = PlaceEffect(*scene, kShards, uEffect ? uEffect.get() : GetNode(), board ? board->GetNode() : nullptr))
    scene->Destroy(shards, kShardsAfterStrike);
  // Timed from the strike, not by this routine, which ends with the shape when the strike
  // removed it.
  if (Node* h = hammer.get()) scene->Destroy(h, kHammerAfterStrike);
}

void ShapeEntity::OutDebuffHammer() {
  ShapeEntity* target = this;
  for (int depth = 0; depth < kDeepestCoverStack && target->Covered(); ++depth) {
    const auto cover = std::find_if(target->mCoverParent.begin(), target->mCoverParent.end(),
                                    [](const Ref<Node>& c) { return ShapeOf(c) != nullptr; });
    target = ShapeOf(*cover);
  }
  if (target != this) {
    target->OutDebuffHammer();
    return;
  }
  // A piece that started to leave through a door while the hammer swung is gone already.
  if (bOverTouch && !IsCoverShape()) return;
  if (TakeOneHazardStep()) return;

  LevelsEntity* board = Board();
  Node* node = GetNode();
  const Ref<Node> self = node;
  RemoveKeyOrScissors();
  if (bEmbedded != kAlone) {
    DropBody();
    if (bEmbedded == kCarrier) ReleaseEmbeddedChild();
    if (bMainAdhesion == kGluedMember) {
      if (ShapeEntity* main = ShapeOf(uMainAdhesionObject)) main->DeleteChildShape(self);
    } else if (bMainAdhesion == kGroupMain && !bChildEmbedded.empty()) {
      ReflushAdhesionShape();
    }
  }
  if (IsCoverShape()) {
    Log::Info(fmt::format(" --{0}-- ", cTree->ShapeID));
    CoverShapeCost(1);
    return;
  }
  bOverTouch = true;
  if (board) {
    board->ReflushLockDoorUseItemDelectShape();
    board->ReflushMechanicalDoorState(0);
    board->ReflushFreezeState();
    board->ReflushCoverShapeCount();
    board->DestroyShape(self);
  }
  GetScene()->Destroy(node, kRemoveAfter);
}

// --- hairdryer ---

void ShapeEntity::TakeOutDebuffHairdrye(int _shapeID) {
  if (Covered() || IsCoverShape()) return;
  if (bEmbedded >= kGlued) {
    StartRoutine(PlayHairdryeAnim(_shapeID));
    return;
  }
  if (ColourOf(*this) != _shapeID) return;
  if (TakeOneHazardStep()) return;

  LevelsEntity* board = Board();
  const Ref<Node> self = GetNode();
  RemoveKeyOrScissors();
  if (bEmbedded == kCarrier) {
    DropBody();
    ReleaseEmbeddedChild();
  }
  if (board) ++board->delectcount;
  BlowOff();
}

void ShapeEntity::BlowOff() {
  Node* node = GetNode();
  Scene* scene = GetScene();
  bOverTouch = true;
  // The body stays for the 0.8 s of the flight: no press is taken while the hairdryer runs,
  // and a kinematic body pushes nothing.
  if (SpriteRenderer* body = spriteRenderer.get()) body->sortingOrder = kBlownOrder;
  scene->Tweens().Scale(node, Vec3{kBlownScale, kBlownScale, kBlownScale}, kBlowSeconds);
  LevelsEntity* board = Board();
  const Ref<Node> self = node;
  if (board) board->DestroyShape(self);
  const float x = board ? static_cast<float>(board->MapWidth) * 0.5f : 0.f;
  Ref<LevelsEntity> boardRef = board;
  scene->Tweens().Move(node, Vec3{x, kBlownY, 0}, kBlowSeconds).OnComplete([boardRef, self] {
    if (LevelsEntity* b = boardRef.get()) b->ReflushFreezeState();
    if (Node* n = self.get())
      if (Scene* s = n->GetScene()) s->Destroy(n, kRemoveAfter);
  });
}

Routine ShapeEntity::PlayHairdryeAnim(int _shapeID) {
  co_await Seconds{kGroupStep};
  if (bEmbedded != kGlued || bMainAdhesion != kGroupMain) co_return;
  LevelsEntity* board = Board();
  const bool mainGoes = ColourOf(*this) == _shapeID;
  if (mainGoes && board) ++board->delectcount;
  std::vector<Ref<ShapeEntity>> blown;
  for (const Ref<Node>& m : bChildEmbedded)
    if (ShapeEntity* member = ShapeOf(m); member && ColourOf(*member) == _shapeID) blown.emplace_back(member);
  for (const Ref<ShapeEntity>& member : blown) {
    if (board) ++board->delectcount;
    std::erase(bChildEmbedded, Ref<Node>(member->GetNode()));
  }
  for (const Ref<ShapeEntity>& member : blown)
    if (ShapeEntity* m = member.get()) m->ChildTakeOutDebuffHairdrye();
  co_await Seconds{kGroupStep};
  if (mainGoes) {
    if (std::any_of(bChildEmbedded.begin(), bChildEmbedded.end(), [](const Ref<Node>& m) { return bool(m); }))
      ReflushAdhesionShape();
    ChildTakeOutDebuffHairdrye();
  } else {
    Log::Info(" 主体图形还在 子图形消失 ");
    ReflushChildAdhesionShape();
  }
}

void ShapeEntity::ChildTakeOutDebuffHairdrye() {
  LevelsEntity* board = Board();
  // A member with a key and scissors both opens the locks and cuts its colour's ropes.
  if (board && bKey != 0) {
    board->ReflushUnLockDoorState();
    board->ReflushFreezeState();
  }
  if (board && bScissors != 0) {
    board->ReflushDecreaseRopeState(bScissors);
    board->ReflushFreezeState();
  }
  // Off its main, so that the group regrouped behind it neither draws glue toward it nor takes
  // it down when the main goes.
  if (bMainAdhesion == kGluedMember)
    if (Node* layer = ShapeLayer()) GetNode()->SetParent(layer, true);
  if (uAdhesionRoot) uAdhesionRoot->SetActive(false);
  // The win test runs here as for any other removal: the last pieces of a level may be glued
  // members, and the level must be won when the hairdryer takes them.
  BlowOff();
}

}  // namespace sg
