#pragma once
// ShapeEntity: one shape record of a level turned into a playable piece: a coloured polyomino
// with a kinematic body, hazard icons, optional embedded or glued children and, for cover
// shapes, a cover count. The other shape mechanics work on the fields defined here.

#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "data/CTreeData.h"
#include "data/LevelEnums.h"
#include "platform/BoxCollider2D.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

namespace sg {

class LevelsEntity;
class Node;
class WallEntity;

class ShapeEntity final : public Component {
 public:
  /// Ids above this are cover shapes.
  static constexpr int kLastPlainShape = 23;
  static constexpr float kInitialJiange = 0.2f;
  static constexpr std::size_t kRopeSprites = 6;

  ShapeEntity();

  Ref<SpriteRenderer> spriteRenderer;
  Ref<Node> childroot;
  Ref<Node> childIcon;
  Ref<Node> uArrow;
  Ref<Node> uArrowUpDown;
  Ref<Node> uArrowLeftRight;
  Ref<Node> uFreeze;
  Ref<Node> uFreezeCount;
  Ref<Node> uStarsign;
  Ref<Node> uLockRoot;
  Ref<Node> uLockCount;
  Ref<Node> uKey;
  Ref<Node> uScissors;
  Ref<Node> uRopeRoot;
  std::vector<Ref<Node>> uRope;
  Ref<Node> uBoom;
  Ref<Node> uBoomTime;
  std::vector<Sprite> uimgColor;
  std::vector<Sprite> uChildColor;
  Ref<Node> uAdhesionChild;
  Ref<Node> uAdhesionRoot;
  std::vector<Ref<Node>> uAdhesionList;
  std::vector<Ref<Node>> mCoverParent;
  std::vector<Ref<Node>> mCoverList;
  Ref<Node> uCoverCount;
  Ref<Node> uEffect;
  Ref<Node> uLight;
  Sprite mHeng;
  Sprite mShu;
  int mCoverCount = 0;
  int bArrow = 0;
  int bFreeze = 0;
  bool bStar = false;
  int bLock = 0;
  int bKey = 0;
  int bScissors = 0;
  int bRope = 0;
  int bBoom = 0;
  /// The piece's part in a composite, as the level record's Embedded gives it.
  static constexpr int kAlone = 0;
  static constexpr int kCarrier = 1;  // it holds embedded children and releases them as it leaves
  static constexpr int kGlued = 2;    // a member of a glued group, the group main included
  int bEmbedded = kAlone;
  std::vector<Ref<Node>> bChildEmbedded;
  /// Its place in a glued group: the group main carries the physics body for every member.
  static constexpr int kNotGlued = 0;
  static constexpr int kGroupMain = 1;
  static constexpr int kGluedMember = 2;
  int bMainAdhesion = kNotGlued;
  Ref<Node> uMainAdhesionObject;
  bool bAdhesionOtherShape = false;
  std::optional<CTreeData> cTree;
  std::map<int, Ref<Node>> mRopeDic;
  std::vector<Vec2i> vector2s;
  int Width = 0;
  int Height = 0;
  bool bMainShape = false;
  RoutineHandle boomCoro;
  bool buseBoomDelete = false;
  bool bOverTouch = false;
  bool bMoveShape = false;
  Ref<LevelsEntity> levelEntity;
  Vec3 offset{};
  Vec3 mouseWorld{};
  float pointInput = 0;
  Vec3 InitPoint{};
  Ref<Rigidbody2D> rigidbody2D;
  Ref<BoxCollider2D> collider2D;
  float jiange = kInitialJiange;
  std::vector<Ref<ShapeEntity>> shapeEntitiesEmbedded;
  Vec3 parentPoint{};
  Ref<Node> uDoor;
  ExitShapeDirection exitShape = ExitShapeDirection::None;

  /// Sets the shape up from its record (null: the record is missing). A point or scale part
  /// that is not a number stops the set-up there: answers false and, when asked, says what was
  /// wrong in `fault`. Missing child templates are logged and skipped, not faults.
  bool InitShape(const CTreeData* cTreeData, bool bMain, std::string* fault = nullptr);

  /// The cell (floor(x), floor(y)) of a position.
  static Vec2i GetGridPosition(Vec3 position);
  /// Cells from the world position truncated toward zero, anchor first, in catalogue order.
  std::vector<Vec2i> GetMainPoint() const;
  /// Cells from the local position rounded up, anchor first, in catalogue order.
  std::vector<Vec2i> GetOtherVector() const;

  /// Hides a shape that has just been found under a cover, press boxes included.
  void HideRestrict();
  /// Reveals a shape whose last cover has gone, its hazards as they stand; `_cost` above 0
  /// (what the cover's count went below zero) melts one ice step.
  void ShowRestrict(int _cost);
  /// Takes the cover `parentObj` off this shape; reveals it when no cover is left.
  void DeleteCoverParent(const Ref<Node>& parentObj, int _cost);
  /// Draws the glue markers of a group main and, through its children, of the whole group.
  void ReflushAdhesion();
  /// Draws one glued child's markers toward the later members in `othergame`.
  void ReflushOtherAdhesion(const std::vector<Ref<ShapeEntity>>& othergame);

  bool IsCoverShape() const { return cTree && cTree->ShapeID > kLastPlainShape; }

  // --- dragging ---
  /// Leads the finger by this factor of the way to it each frame.
  static constexpr float kDragLead = 1.1f;
  static constexpr float kHeldDepth = -0.1f;
  /// Start of a drag; `zhandong` asks for a short vibration.
  void InputDown(bool zhandong);
  /// One held frame: follow the finger, end the drag once a door fits.
  void MouseDrag();
  /// End of a drag: settle on the nearest cell and try to leave. `rand` has no effect.
  void MouseUp(bool rand);
  /// The position the shape settles on: each of x and y to the nearest whole number, halves
  /// to even.
  static Vec3 SettledPosition(Vec3 p) { return {std::nearbyint(p.x), std::nearbyint(p.y), 0}; }

  // --- door fit and leaving ---
  /// The door-fit test; commits the shape to the door it fits (see exitShape, uDoor).
  ExitShapeDirection ChackAgreeDoor();
  /// Smallest and largest x (index 1) or y (otherwise) of door cells.
  static std::pair<int, int> GetDoorMinMax(const std::vector<Vec2i>& pointVer3s, int index);
  /// Every cell's x (index 1) or y (otherwise) lies in [min, max].
  static bool ChachDoorContainShape(const std::vector<Vec2i>& points, std::pair<int, int> minmax, int index);
  /// The shape's door-facing bounding edge lies on the door's line for exit `dire`.
  bool ChackDoorShapeDistance(const std::vector<Vec2i>& pointVer3s, const std::vector<Vec2i>& point,
                              ExitShapeDirection dire) const;
  /// The way out toward side `index` is free of other shapes and obstacles.
  bool ChachShapeMove(const std::vector<Vec2i>& points, ExitShapeDirection index) const;
  /// Runs the test and, when a door fits, hands the shape to the board to leave through it.
  void ChackTakeAway();
  /// Committed to its door: on its cell, without a body, its embedded child released, its bomb
  /// stopped; the board's departure runs next.
  void CommitToDoor();
  /// Slides out through the door of `exit`, dissolving, with the door's effect.
  void LeaveThrough(ExitShapeDirection exit);
  /// The dissolve toward the exit.
  void ChackChildPlay(ExitShapeDirection exit);
  /// The vibration pattern of a departure that slides for `tim` seconds.
  void SetZhanDong(float tim);
  /// "_Direction" of the dissolve for an exit, from the body sprite's angle (degrees).
  static int DissolveDirection(ExitShapeDirection exit, float angleZ);
  /// Slide length in cells (span + 0.5) and its seconds for a span of `span` cells.
  static float SlideSeconds(int span);
  /// Draws the slide out through the door (see DrawStyle); the rules never see it.
  void DrawSlideOut(ExitShapeDirection exit, float seconds);
  /// The cells on the position rounded to whole cells, as the door test sees them.
  std::vector<Vec2i> RoundedCells() const;

  // --- glued groups ---
  /// The first door a member captured for this drag fits (None without members).
  ExitShapeDirection ChackAdhesionShape();
  /// Release of a glued group member: every member that fits leaves by its own door.
  void ChackTakeAwayAndAdhesion();
  /// Some cell of the first list is 4-adjacent to some cell of the second.
  static bool ChackMainAdhesion(const std::vector<Vec2i>& _Point, const std::vector<Vec2i>& _PointChild);
  /// Regroups the members of a main that is leaving.
  void ReflushAdhesionShape();
  /// Regroups the members of a main that stays after some members went.
  void ReflushChildAdhesionShape();
  /// Makes the shape an independent board shape again (own body, on the shape layer).
  void RestartRigibody();
  /// Detaches the glued member `game` from this main onto the board and regroups the rest.
  void DeleteChildShape(const Ref<Node>& game);

  // --- hazards ---
  /// The bomb's label pulses red from this many seconds down.
  static constexpr int kBombPulseFrom = 10;
  /// One ice step (`num` has no effect); nothing while covered.
  void DecreaseFreeze(int num);
  /// One lock step (`num` has no effect); counts on, unseen, under a cover.
  void DecreaseLock(int num);
  /// Cuts the rope of colour `num`.
  void DecreaseRope(int num);
  /// Starts or restarts the bomb countdown (not under a cover, not once a booster removed it).
  void StartBoom();
  /// A revive bought for this bomb: `seconds` more on its count, the bomb shown, counting again.
  void ReviveBoom(int seconds);
  /// The countdown: one second at a time while the level runs; at 0 the revive offer opens.
  Routine BoomCountDownTime();
  /// Removes the bomb.
  void EndBoom();
  /// The explosion after the player declined the bomb revive; the lost result follows.
  void PlayBoomAnimEffect();
  /// At least one cover still lies over the shape.
  bool Covered() const;
  /// The spark of a hazard or cover step, under uEffect.
  void SpawnFeedback();

  // --- covers ---
  /// One count step of `_cost` layers, 0.06 s from now; at 0 or below the cover goes and
  /// reveals what it lay over, passing on what the count went below zero.
  void CoverShapeCost(int _cost);
  /// The count step itself, without its wait.
  void CoverStepNow(int _cost);

  // --- boosters ---
  /// Plays the hammer on this shape: the strike lands 0.8 s from now.
  void TakeOutDebuffHammer();
  /// The strike: one hazard step off the shape (off the cover over it, if any), or the shape
  /// is destroyed in place with every board-wide effect of a removal.
  void OutDebuffHammer();
  /// The hairdryer on this shape for colour `_shapeID`: one hazard step off it, or it is blown
  /// off the board; a glued group loses its members of that colour.
  void TakeOutDebuffHairdrye(int _shapeID);
  /// The hairdryer on a glued group: its members of colour `_shapeID` go, the rest regroup.
  Routine PlayHairdryeAnim(int _shapeID);
  /// Blows one glued member off the board, whatever its hazards.
  void ChildTakeOutDebuffHairdrye();

 private:
  void SetUpBody();
  void SetUpArrow(const CTreeData& record);
  void SetUpIceStarLockKey(const CTreeData& record);
  void SetUpScissorsAndRopes(const CTreeData& record);
  void SetUpBomb(const CTreeData& record);
  void ResetGlueVisuals();
  bool CreateChildren(const CTreeData& record, std::string* fault);
  bool CreateEmbeddedChild(const CTreeData& child, std::size_t index, std::string* fault);
  bool CreateGluedChild(const CTreeData& child, std::size_t index, std::string* fault);
  void FinishCoverOrPlain(const CTreeData& record);
  /// Draws markers for every 4-adjacent pair of `mine` x `theirs`; answers whether any joint
  /// was found.
  bool DrawJoints(const std::vector<Vec2i>& mine, const std::vector<Vec2i>& theirs, std::size_t& nextMarker);

  /// The door-test position: rounded, a glued child's through its main. False when a glued
  /// child has lost its main (logged).
  bool DoorTestPosition(Vec2i& at) const;
  /// `cells_` := the cells on `at`.
  void FillCells(Vec2i at);
  bool DoorFits(const WallEntity& door, int side) const;
  void CaptureGluedMembers();
  void ReleaseEmbeddedChild();
  /// Removes the physics body and disables the colliders of the body and its press boxes.
  void DropBody();
  /// One hazard step by priority (ice, lock, bomb, a random rope); false when none is left.
  bool TakeOneHazardStep();
  Routine HammerStrike(Ref<Node> hammer);
  /// A key or scissors removed by a booster: off the board at once, and its lock or rope step
  /// and one ice step everywhere.
  void RemoveKeyOrScissors();
  /// Off the board list (with the win test), shrinking on its way to the bottom of the board.
  void BlowOff();
  void SlideOut(ExitShapeDirection exit);
  Routine Vibrations(float tim);
  LevelsEntity* Board() const { return levelEntity.get(); }
  Node* ShapeLayer() const;
  void Regroup(bool mainStays);
  /// bMoveShape from the rope, lock and ice counters (and `covered`).
  void ReflushMoveState(bool covered);
  void StartBombPulse(Vec3 startScale, Color startColour);
  void StopBombPulse();
  /// One count step of a cover, 0.06 s after its departure.
  Routine CoverStep(int cost);

  std::vector<Vec2i> cells_;  // reused by the door test
  RoutineHandle zhanDongCoro_;
  std::optional<Vec3> boomLabelScale_;
  bool coverUsedUp_ = false;
};

}  // namespace sg
