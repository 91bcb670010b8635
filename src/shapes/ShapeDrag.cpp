// The shape's side of a drag: picked up under the finger, moved toward it through the physics
// engine every held frame (so colliders stop it), and settled on the nearest cell when let go.

#include <algorithm>
#include <cmath>

#include "board/LevelsEntity.h"
#include "platform/VibrationHelper.h"
#include "platform/DrawStyle.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

bool VibrationOn() {
  GameConfig* config = GameConfig::Instance();
  return !config || config->GetopenzhendongOnOff() == 0;  // 0 is on, and it is the default
}

/// Takes a body out of play at once; the component itself goes at the end of the frame.
void RemoveBody(Ref<Rigidbody2D>& body) {
  if (Rigidbody2D* rb = body.get()) {
    rb->SetEnabled(false);
    if (Scene* scene = rb->GetScene()) scene->Destroy(rb);
  }
  body = nullptr;
}

// Gap guide. A finger a little off a gap's line would hold the piece on the gap's corner. While
// the piece could not go the finger's way on the finger's line but could on the nearest whole
// line, the drag aims it at that line instead, a step per frame, and so into the gap. Only the
// aim changes: the physics still stops the piece at whatever is in its way.
constexpr float kGuideReach = 0.42f;    // farthest off a line, in cells, that is still led onto it
constexpr float kOnLine = 0.005f;       // nearer than this the piece is on the line already
constexpr float kGuideMinPush = 0.02f;  // a finger this close ahead is holding still
constexpr float kGuideProbe = 0.1f;     // how far ahead the way is tried
constexpr float kGuideStep = 0.1f;      // sideways per frame while led

Vec2 GuideOntoLine(const Physics2D& physics, const Rigidbody2D& body, Vec2 at, Vec2 target) {
  const Vec2 d = target - at;
  const bool alongX = std::fabs(d.x) >= std::fabs(d.y);
  const float push = alongX ? d.x : d.y;
  if (std::fabs(push) < kGuideMinPush || (alongX ? body.FreezeY() : body.FreezeX())) return target;
  const float across = alongX ? target.y : target.x;
  const float line = std::nearbyint(across);
  if (std::fabs(across - line) < kOnLine || std::fabs(across - line) > kGuideReach) return target;
  const float ahead = std::copysign(kGuideProbe, push);
  auto fits = [&](float acrossAt, float forward) {
    const Vec2 p = alongX ? Vec2{at.x + forward, acrossAt} : Vec2{acrossAt, at.y + forward};
    return physics.BodyFitsAt(body, p);
  };
  if (fits(across, ahead) || !fits(line, 0) || !fits(line, ahead)) return target;
  const float now = alongX ? at.y : at.x;
  // The body is moved kDragLead times the way to its aim; this aim moves it one step exactly.
  const float aim = now + std::clamp(line - now, -kGuideStep, kGuideStep) / ShapeEntity::kDragLead;
  return alongX ? Vec2{target.x, aim} : Vec2{aim, target.y};
}

float Distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void ShapeEntity::InputDown(bool zhandong) {
  if (bOverTouch || IsCoverShape()) return;
  for (const Ref<Node>& cover : mCoverParent)
    if (cover) return;
  LevelsEntity* board = Board();
  const Vec2 finger = board ? board->PointerWorld() : Vec2{};
  jiange = kInitialJiange;
  Node* node = GetNode();
  const Vec3 at = node->Position();
  offset = Vec3{finger.x, finger.y, 0} - at;
  if (rigidbody2D) rigidbody2D->SetBodyType(BodyType::Dynamic);
  mouseWorld = {finger.x, finger.y, kHeldDepth};
  const Vec3 local = node->LocalPosition();
  node->SetLocalPosition({std::trunc(local.x), std::trunc(local.y), kHeldDepth});
  offset.z = kHeldDepth;
  pointInput = Distance(node->Position(), mouseWorld);
  Show(uLight, true);
  CaptureGluedMembers();
  if (zhandong && VibrationOn()) VibrationHelper::VibrateShort();
}

void ShapeEntity::CaptureGluedMembers() {
  shapeEntitiesEmbedded.clear();
  if (bEmbedded != kGlued) return;
  for (const Ref<Node>& member : bChildEmbedded) {
    ShapeEntity* child = member ? member->GetComponent<ShapeEntity>() : nullptr;
    if (!child) continue;
    shapeEntitiesEmbedded.emplace_back(child);
    Show(child->uLight, true);
    // Without its own body the member's colliders belong to the main's, so it moves as part of it.
    if (!child->rigidbody2D) child->rigidbody2D = member->GetComponent<Rigidbody2D>();
    RemoveBody(child->rigidbody2D);
  }
}

void ShapeEntity::MouseDrag() {
  if (IsCoverShape()) return;
  LevelsEntity* board = Board();
  if (bOverTouch) {
    MouseUp(false);
    if (board) board->uiTouchShape = nullptr;
    return;
  }
  const Vec2 finger = board ? board->PointerWorld() : Vec2{};
  Vec2 target{finger.x - offset.x, finger.y - offset.y};
  if (bArrow == static_cast<int>(ArrowType::LeftRight)) target.y = 0;
  if (bArrow == static_cast<int>(ArrowType::UpDown)) target.x = 0;
  mouseWorld = {target.x, target.y, kHeldDepth};
  const Vec3 at = GetNode()->Position();
  if (rigidbody2D) {
    target = GuideOntoLine(GetScene()->Physics(), *rigidbody2D, at.xy(), target);
    rigidbody2D->MovePosition({at.x + (target.x - at.x) * kDragLead, at.y + (target.y - at.y) * kDragLead});
  }

  bool fits = false;
  if (bEmbedded == kGlued && bMainAdhesion == kGroupMain) {
    fits = ChackAdhesionShape() != ExitShapeDirection::None || ChackAgreeDoor() != ExitShapeDirection::None;
    if (fits) {
      for (const Ref<ShapeEntity>& member : shapeEntitiesEmbedded)
        if (member) Show(member->uLight, false);
      // A member's fit commits the member but not the main, which carries the body: stop the
      // group on the cell where the member fitted, or it keeps going for a step and the member
      // would leave from a cell past its door.
      if (rigidbody2D && rigidbody2D->GetBodyType() != BodyType::Kinematic) {
        rigidbody2D->SetBodyType(BodyType::Kinematic);
        rigidbody2D->SetVelocity({0, 0});
        const Vec2 drawn = DrawStyle::DrawnAt(*GetNode());
        const float depth = DrawStyle::DrawnDepth(*GetNode());
        GetNode()->SetLocalPosition(SettledPosition(GetNode()->LocalPosition()));
        DrawStyle::EaseJump(*GetNode(), drawn);
        DrawStyle::EaseDepth(*GetNode(), depth);
      }
    }
  } else {
    fits = ChackAgreeDoor() != ExitShapeDirection::None;
  }
  if (!fits) return;
  Show(uLight, false);
  bOverTouch = true;
}

void ShapeEntity::MouseUp(bool /*rand*/) {
  if (IsCoverShape()) return;
  Show(uLight, false);
  Node* node = GetNode();
  const Vec2 drawn = DrawStyle::DrawnAt(*node);
  const float depth = DrawStyle::DrawnDepth(*node);
  node->SetLocalPosition(SettledPosition(node->LocalPosition()));
  // The piece is on its cell at once; on screen it glides there and settles off its lift.
  DrawStyle::EaseJump(*node, drawn);
  DrawStyle::EaseDepth(*node, depth);
  offset = {0, 0, 0};
  if (rigidbody2D) {
    rigidbody2D->SetBodyType(BodyType::Kinematic);
    rigidbody2D->SetVelocity({0, 0});
  }
  if (LevelsEntity* board = Board()) board->ReflushWalk(false);
  if (bEmbedded == kGlued)
    ChackTakeAwayAndAdhesion();
  else
    ChackTakeAway();
  shapeEntitiesEmbedded.clear();
}

ExitShapeDirection ShapeEntity::ChackAdhesionShape() {
  if (bEmbedded != kGlued || bMainAdhesion != kGroupMain || bChildEmbedded.empty()) return ExitShapeDirection::None;
  for (const Ref<ShapeEntity>& member : shapeEntitiesEmbedded) {
    if (!member) continue;
    if (ExitShapeDirection exit = member->ChackAgreeDoor(); exit != ExitShapeDirection::None) return exit;
  }
  return ExitShapeDirection::None;
}

}  // namespace sg
