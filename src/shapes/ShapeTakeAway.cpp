// Leaving the board: a shape that fits a door is committed and taken off the board, whose
// departure rules say what its leaving changes (board/DepartureRule.h); it slides out through
// the door while dissolving, and is destroyed.

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "platform/VibrationHelper.h"
#include "platform/DrawStyle.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "progress/GameConfig.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

// Takes a shape from fitting a door to being destroyed. ChackTakeAway asks which side agrees and
// hands the shape to the board. CommitToDoor settles it on its cell, drops its body, frees a
// carried child and ends the bomb; LeaveThrough then starts the slide, the dissolve and the door's
// effect together. The exit side and the number of cells the shape spans along it set the distance
// and the timings. When the slide completes, the board is told and the node is destroyed.
constexpr const char* kDissolveMaterial = "Materi/DisSprite";
constexpr float kDissolveEnd = 1.1f;
constexpr float kDissolveDepth = -0.5f;
constexpr float kDestroyAfterSlide = 0.01f;
constexpr float kShortSlide = 0.5f;
constexpr float kTwoCellSlide = 0.7f;
constexpr float kLongSlide = 1.0f;
constexpr float kShortPause = 0.25f;
constexpr float kPause = 0.3f;
constexpr float kAngleTolerance = 0.01f;

void Hide(const Ref<Node>& n) {
  if (n) n->SetActive(false);
}

// Also used by Vibrations to compare seconds, not just angles.
bool Near(float a, float b) { return std::fabs(a - b) < kAngleTolerance; }

// Counts cells along the way out: a shape 3 wide and 1 high spans 3 through a left door and 1
// through an upper one.
int SpanOf(ExitShapeDirection exit, int width, int height) {
  switch (exit) {
    case ExitShapeDirection::UpExit:
    case ExitShapeDirection::DownExit: return height;
    case ExitShapeDirection::LeftExit:
    case ExitShapeDirection::RightExit: return width;
    default: return 1;
  }
}

Vec3 Toward(ExitShapeDirection exit) {
  switch (exit) {
    case ExitShapeDirection::UpExit: return {0, 1, 0};
    case ExitShapeDirection::DownExit: return {0, -1, 0};
    case ExitShapeDirection::LeftExit: return {-1, 0, 0};
    case ExitShapeDirection::RightExit: return {1, 0, 0};
    default: return {0, 0, 0};
  }
}

// Gives 0.3, 0.6 or 0.9 s, each shorter than the slide of the same span (0.5, 0.7 and 1.0 s), so
// the piece has finished dissolving before it stops.
float DissolveSeconds(int span) {
  constexpr float kOne = 0.3f, kTwo = 0.6f, kMore = 0.9f;
  return span <= 1 ? kOne : span == 2 ? kTwo : kMore;
}

}  // namespace

float ShapeEntity::SlideSeconds(int span) {
  if (span == 1) return kShortSlide;
  return span == 2 ? kTwoCellSlide : kLongSlide;
}

// The value for the dissolve material depends on both the exit and how the picture is turned. The
// exit's number less one picks the row and the angle the column: exit 1 at 90 degrees gives 2, and
// at -90 gives 1. An exit outside 1 to 4 gives 0.
int ShapeEntity::DissolveDirection(ExitShapeDirection exit, float angleZ) {
  // Columns: z = 90, z = -90 or 270, z = 180, -180 or 360, any other angle.
  static constexpr int kTable[4][4] = {{2, 1, 3, 4}, {1, 2, 4, 3}, {4, 3, 2, 1}, {3, 4, 1, 2}};
  const int row = static_cast<int>(exit) - 1;
  if (row < 0 || row > 3) return 0;
  int column = 3;
  if (Near(angleZ, 90))
    column = 0;
  else if (Near(angleZ, -90) || Near(angleZ, 270))
    column = 1;
  else if (Near(angleZ, 180) || Near(angleZ, -180) || Near(angleZ, 360))
    column = 2;
  return kTable[row][column];
}

void ShapeEntity::ChackTakeAway() {
  const ExitShapeDirection exit = ChackAgreeDoor();
  if (exit == ExitShapeDirection::None) return;
  // A door fits only on a board: ChackAgreeDoor answers None without one.
  if (LevelsEntity* board = Board()) board->TakeAway(*this, exit);
}

void ShapeEntity::CommitToDoor() {
  Node* node = GetNode();
  bOverTouch = true;
  Vec2i at;
  // When no door cell is found the shape stays where it is. The snap comes before
  // ReleaseEmbeddedChild, which places the child at this node's position.
  if (DoorTestPosition(at)) node->SetLocalPosition({static_cast<float>(at.x), static_cast<float>(at.y), 0});
  DropBody();
  ReleaseEmbeddedChild();
  Hide(uAdhesionRoot);
  // A shape that leaves with its countdown running takes the bomb with it: EndBoom stops the
  // routine before it can raise BombWentOff.
  if (GetScene()->IsRoutineRunning(boomCoro)) EndBoom();
  if (bBoom > 0) StopRoutine(boomCoro);
}

// A shape without a door entity still slides and dissolves; just the door's own effect is left
// out.
void ShapeEntity::LeaveThrough(ExitShapeDirection exit) {
  SlideOut(exit);
  ChackChildPlay(exit);
  if (WallEntity* door = uDoor ? uDoor->GetComponent<WallEntity>() : nullptr)
    door->ShowEffect(static_cast<int>(exit), Width, Height, RoundedCells(), GetNode());
}

// Turns the first child of a carrier into a shape of its own on the board. Other kinds of
// embedding, an empty list or a child without a ShapeEntity leave everything as it was.
void ShapeEntity::ReleaseEmbeddedChild() {
  if (bEmbedded != kCarrier || bChildEmbedded.empty()) return;
  Node* child = bChildEmbedded.front().get();
  ShapeEntity* shape = child ? child->GetComponent<ShapeEntity>() : nullptr;
  if (!shape) return;
  Node* node = GetNode();
  // The child moves up to the carrier's parent, since under the carrier it would slide out and be
  // destroyed with it.
  child->SetParent(node->Parent(), true);
  child->SetPosition(node->Position());
  child->SetLocalScale({1, 1, 1});
  child->SetActive(true);
  if (childIcon) {
    childIcon->SetActive(false);
    GetScene()->Destroy(childIcon.get());
    childIcon = nullptr;
  }
  if (!shape->rigidbody2D) shape->rigidbody2D = child->GetComponent<Rigidbody2D>();
  // A kinematic body is not pushed by forces, and zero velocity keeps the freed child at rest
  // where the carrier stood.
  if (Rigidbody2D* rb = shape->rigidbody2D.get()) {
    rb->SetBodyType(BodyType::Kinematic);
    rb->SetVelocity({0, 0});
  }
  shape->bMainShape = true;
  if (!shape->levelEntity) shape->levelEntity = levelEntity;
  if (LevelsEntity* board = Board()) board->cShapeObject.emplace_back(child);
}

void ShapeEntity::SlideOut(ExitShapeDirection exit) {
  const int span = SpanOf(exit, Width, Height);
  // The time told to the board has no one-cell case: a span of 1 gives 1.0 s here but 0.5 s from
  // SlideSeconds. Longer spans give the same value in both.
  const float tim = span == 2 ? kTwoCellSlide : kLongSlide;
  LevelsEntity* board = Board();
  if (board) board->DepartureSlideStarts(tim);
  const float seconds = SlideSeconds(span);
  Node* node = GetNode();
  // Half a cell is added to the span, so a piece 2 cells wide at x 3 leaving to the right ends at
  // 5.5.
  const Vec3 end = node->Position() + Toward(exit) * (static_cast<float>(span) + 0.5f);
  // Must run before the move starts, because the clip line is taken from the cells the piece rests
  // on.
  DrawSlideOut(exit, seconds);
  // Board and shape can each be gone when the slide ends, so the callback checks them separately.
  Ref<LevelsEntity> boardRef = board;
  Ref<Node> self = node;
  GetScene()->Tweens().Move(node, end, seconds).OnComplete([boardRef, self] {
    if (LevelsEntity* b = boardRef.get()) b->DepartureSlideEnded();
    if (Node* n = self.get())
      if (Scene* scene = n->GetScene()) scene->Destroy(n, kDestroyAfterSlide);
  });
  SetZhanDong(seconds);
}

void ShapeEntity::DrawSlideOut(ExitShapeDirection exit, float seconds) {
  // On screen the piece goes out under the wall: nothing of it is drawn past the board's edge,
  // and it is drawn sliding its span where it really slides half a cell more, in step with
  // the real slide, so its last sliver passes the edge just as the slide ends.
  const std::vector<Vec2i> cells = RoundedCells();
  if (cells.empty()) return;
  int minX = cells[0].x, maxX = minX, minY = cells[0].y, maxY = minY;
  for (Vec2i c : cells) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  constexpr float kHalf = 0.5f;
  DrawStyle& style = DrawStyle::Of(*GetNode());
  // Cells are centred on whole numbers, so the outer edge lies half a cell further: a piece on
  // rows 4 and 5 going up is clipped at 5.5.
  switch (exit) {
    case ExitShapeDirection::UpExit: style.clipSide = DrawStyle::ClipSide::Up, style.clipLine = maxY + kHalf; break;
    case ExitShapeDirection::DownExit: style.clipSide = DrawStyle::ClipSide::Down, style.clipLine = minY - kHalf; break;
    case ExitShapeDirection::LeftExit: style.clipSide = DrawStyle::ClipSide::Left, style.clipLine = minX - kHalf; break;
    case ExitShapeDirection::RightExit: style.clipSide = DrawStyle::ClipSide::Right, style.clipLine = maxX + kHalf; break;
    default: return;
  }
  // The hold-back grows from nothing to half a cell against the exit, so a real slide of 2.5 cells
  // is drawn as 2.
  const Vec3 toward = Toward(exit);
  const Vec2 back{-toward.x * kHalf, -toward.y * kHalf};
  // The tween keeps a plain pointer, so the style has to live until it ends. SlideOut destroys the
  // node 0.01 s after a slide of the same length.
  DrawStyle* self = &style;
  // Same length and ease as the slide's own tween, so the two stay in step.
  GetScene()->Tweens().Float(self, 0.f, 1.f, seconds, [self, back](float done) { self->holdBack = back * done; });
}

// A setting other than 0 turns vibration off; with no config at all it stays on.
void ShapeEntity::SetZhanDong(float tim) {
  GameConfig* config = GameConfig::Instance();
  if (config && config->GetopenzhendongOnOff() != 0) return;
  StopRoutine(zhanDongCoro_);
  zhanDongCoro_ = StartRoutine(Vibrations(tim));
}

// A 0.5 s slide vibrates at 0 and 0.25 s, the others at 0, 0.3 and 0.6 s. Each pattern ends before
// its slide does, while the shape still exists to run it.
Routine ShapeEntity::Vibrations(float tim) {
  VibrationHelper::VibrateShort();
  if (Near(tim, kShortSlide)) {
    co_await Seconds{kShortPause};
    VibrationHelper::VibrateShort();
    co_return;
  }
  // 0.7 s and every other slide share one pattern.
  co_await Seconds{kPause};
  VibrationHelper::VibrateShort();
  co_await Seconds{kPause};
  VibrationHelper::VibrateShort();
}

// Starts the dissolve of the shape's picture. If the material cannot be loaded it returns before
// hiding anything, and the shape slides out whole.
void ShapeEntity::ChackChildPlay(ExitShapeDirection exit) {
  const Material* material = GetScene()->Resources().LoadMaterial(kDissolveMaterial);
  if (!material) return;
  // The dissolve material goes on the body's renderer alone, so arrows, star, key and scissors are
  // hidden instead of being left floating.
  if (bArrow == static_cast<int>(ArrowType::UpDown)) Hide(uArrowUpDown);
  if (bArrow == static_cast<int>(ArrowType::LeftRight)) Hide(uArrowLeftRight);
  if (bStar) Hide(uStarsign);
  if (bKey != 0) Hide(uKey);
  if (bScissors != 0) Hide(uScissors);
  SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) return;
  Node* body = renderer->GetNode();
  // The material goes on first, because the direction and offset below are written to the
  // renderer's current material.
  renderer->SetMaterial(*material);
  renderer->GetMaterial().SetInt("_Direction", DissolveDirection(exit, body->Rotation()));
  renderer->GetMaterial().SetFloat("_DisappearOffset", 0.f);
  const Vec3 p = body->LocalPosition();
  body->SetLocalPosition({p.x, p.y, kDissolveDepth});
  const int span = exit == ExitShapeDirection::None ? 1 : SpanOf(exit, Width, Height);
  GetScene()->Tweens().MaterialFloat(renderer, "_DisappearOffset", 0.f, kDissolveEnd, DissolveSeconds(span));
}

}  // namespace sg
