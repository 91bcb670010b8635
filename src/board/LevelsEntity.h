#pragma once
// LevelsEntity: the board. InitLevel fits the camera to the board and builds the level from its
// record in a fixed order: cells, walls and doors, floor tiles, shapes (with their cover
// relations), obstacles, the hairdryer prop and, when asked for, the drag hint.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BoardSides.h"
#include "data/LevelConfig.h"
#include "data/LevelEnums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace sg {

class Camera;
class Node;
class ShapeEntity;

class LevelsEntity final : public Component {
 public:
  /// Board sides, the keys of cDoorObject.
  static constexpr int kSideUp = kBoardSideUp;
  static constexpr int kSideDown = kBoardSideDown;
  static constexpr int kSideLeft = kBoardSideLeft;
  static constexpr int kSideRight = kBoardSideRight;
  /// iMapArray values.
  static constexpr int kNoCell = -1;
  static constexpr int kFreeCell = 0;

  LevelsEntity();

  Ref<Node> uiHand;
  bool HideHand = false;
  bool OverHand = false;
  int MapWidth = 0;
  int MapHeight = 0;
  /// Occupancy grid, iMapArray[x][y]; empty when the level has no cells.
  std::vector<std::vector<int>> iMapArray;
  Ref<ShapeEntity> uiTouchShape;
  Vec2 currentPos{};
  Vec2 previousPos{};
  std::optional<LevelConfig> levelCfg;
  /// The scene's main camera (owned by the scene, which outlives every board).
  Camera* uiCamera = nullptr;
  int gameRunTime = 0;
  std::map<int, std::vector<Ref<Node>>> cDoorObject;
  std::vector<Ref<Node>> cShapeObject;
  std::vector<Ref<Node>> cWalkObject;
  std::vector<Ref<Node>> cObstaclesObject;
  std::vector<Ref<Node>> cLockObject;
  Ref<Node> uHairdrye;
  Ref<Node> uHandGudie;
  std::vector<std::string> uibtn;
  bool chackWin = false;
  int delectcount = 0;
  /// Presses on a piece that cannot move now (iced, locked or tied) so far, and the last such
  /// piece: the feedback shakes it and plays its sound.
  int refusedPresses = 0;
  Ref<ShapeEntity> lastRefused;

  /// Builds the whole level; nothing when the record is missing. Answers false when the build
  /// stopped early (missing record or camera, or a fault in the record), so the level run does
  /// not start a half-built board.
  bool InitLevel(std::optional<LevelConfig> levelConfig);

  // The builders, in InitLevel's order. Each answers false when a fault in the record stopped
  // the build (already logged as one error line).
  bool CreateMap(int width, int height, const std::string& mapData);
  bool CreateWall(const std::vector<CWallData>& wallDatas);
  bool CreaterWalk(const std::vector<CWalkData>& walkDatas);
  bool CreateShape(const std::vector<CTreeData>& shapeDatas);
  bool CreateObs(const std::vector<CObstacles>& obstacles);
  void CreaterHairdrye();
  bool CreateGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint);

  // --- board queries (cells are board cells (x, y)) ---
  /// Every cell is a board cell and touches no other shape and no obstacle.
  bool ChackMapArray(const std::vector<Vec2i>& point) const;
  /// Some cell is covered by a shape of cShapeObject or a glued member of one, the dragged group
  /// excepted.
  bool ChackOtherShape(const std::vector<Vec2i>& point) const;
  /// Some cell is covered by an obstacle.
  bool ChackObstacles(const std::vector<Vec2i>& point) const;
  /// The two lists share a cell.
  static bool ChackCoverShape(const std::vector<Vec2i>& pointVers, const std::vector<Vec2i>& pointCover);
  /// The way-out test of a leaving shape: `cells` moved by `step`, `steps` times, touch no other
  /// shape (glued members included, `mover` alone excluded) and no obstacle. Allocation-free.
  bool SweepIsFree(const std::vector<Vec2i>& cells, Vec2i step, int steps, const ShapeEntity* mover) const;
  /// Every cover shape on the board pays `_cost` layers.
  void ReflushCoverShape(int _cost);
  void ReflushCoverShapeCount();
  /// A shape has left or was destroyed: off the list, then the win test. The caller destroys it.
  void DestroyShape(const Ref<Node>& uShape);
  /// `shape` fits the door on `exit` and leaves through it: it is committed and taken off the
  /// board, and every departure rule (board/DepartureRule.h) acts in turn.
  void TakeAway(ShapeEntity& shape, ExitShapeDirection exit);
  /// The departing shape's slide out starts (`seconds` long) and ends: the rules that act then.
  void DepartureSlideStarts(float seconds);
  void DepartureSlideEnded();
  /// The win test: only colour-11 blocks (glued members included) are left.
  void ChackChildShape();
  /// The win sequence: 0.9 s, clear the board, show the result screen.
  Routine WiteLoadShowOver();
  /// Clears the board before the result screen; the lists keep their (dead) entries.
  void DestroyObsObject();
  /// Floor tiles of the dragged shape's colours (its group's too) let it pass (true) or block.
  void ReflushWalk(bool en);

  // --- door rules and hazards ---
  /// Every mechanical door: about to switch (state non-zero), or switches now (state 0).
  void ReflushMechanicalDoorState(int state);
  /// The side (1..4) whose door list holds `uDoor`; 1 when none does.
  int ChackDoorDirection(const Node* uDoor) const;
  /// The side a lock turns to when it runs out of doors on `dir`: clockwise for a right-hand
  /// lock (`bright`), counter-clockwise otherwise; any other number is returned unchanged.
  static int ChackDir(int dir, bool bright);
  /// The next door on side `dir` for a lock at `dor`: the nearest ahead, or with `jump` the first
  /// met on entering the side; null when there is none. Every door looked at takes on the
  /// lock's kind (bLockRight).
  Node* JumpNext(bool bright, int dir, const Node* dor, bool jump);
  /// One lock step announced: every lock picks its next door (closed to shapes at once).
  void ReflushJumpUnLockDoorState(float tim);
  /// The announced step shown: locks leave their old doors and arrive on the new ones.
  void ReflushJumpUnLockDoor();
  /// A booster removed a shape: one lock step at once, without a slide.
  void ReflushLockDoorUseItemDelectShape();
  /// `_count` lock steps at once.
  void ReflushMaxJumpUnLockDoor(int _count);
  /// One ice step on every iced shape and door.
  void ReflushFreezeState();
  /// A key was removed: every shape loses one lock.
  void ReflushUnLockDoorState();
  /// Scissors of `colorID` were removed: every shape loses its rope of that colour.
  void ReflushDecreaseRopeState(int colorID);
  /// The bomb revive: every bomb still counting gets `tim` - 1 seconds, one at 0 gets `tim`
  /// (bombs removed by a booster stay gone), and the countdowns restart.
  void ReflushBoomAddTime(int tim);
  /// How many sides have at least one door.
  int SidesWithDoors() const;

  // --- input loop ---
  /// The frame tick: reads the pointer and turns it into picks, drags and releases.
  void Update(float dt) override;
  /// The screen point lies on one of the HUD buttons named in uibtn.
  bool GetFirstPickGameObject(Vec2 position) const;
  /// Starts the countdown of every shape that carries a bomb.
  void StartBoomTime();
  /// The pointer's world point, through the main camera.
  Vec2 PointerWorld() const;

  // --- boosters ---
  /// Applies the armed booster to the picked shape: the hammer strikes it and is paid at once;
  /// the hairdryer shows its prop and starts its pass.
  void UseItem();
  /// The hairdryer pass: 0.8 s, every shape of the tapped colour loses a hazard step or is
  /// blown off, 2 s, the board-wide steps for the removals, one hairdryer paid, a fresh prop.
  Routine WaiteHideHairdrye();
  /// The booster tutorials' pointing hand over a random shape, gone at the next press.
  void GudieCreateHairdryer();
  void GudieCreateHammer();
  void OnDestroy() override;

  /// Orthographic size that fits a `width` x `height` board on a screen of the given pixels;
  /// level 10 zooms out further.
  static float FitCameraSize(int width, int height, int screenWidth, int screenHeight, int levelId);

 private:
  /// The named layer under the board, reused when it exists, at local (0, 0, 0).
  Node* Layer(const char* name);
  bool PlaceCamera();
  void LinkCovers(const std::vector<Ref<Node>>& covers);
  /// Logs the one error line of a fault that stops the build.
  void BuildFault(const std::string& what) const;
  int StoredLevelId() const;

  // Frame-tick steps.
  bool PlayPaused() const;
  void PressOnBoard(Vec2 world);
  ShapeEntity* PickAt(Vec2 world) const;

  /// The next door for a lock of kind `right` at `at` on `side`, turning the corners as needed
  /// (`side` becomes the side searched last); null when no other door takes a lock.
  Node* NextLockDoor(bool right, int& side, const Node* at);

  void PlaceTutorialHand();

  RoutineHandle winCoro_;
  RoutineHandle dryerCoro_;
  /// A hairdryer pass has started and not yet paid its hairdryer.
  bool dryerUnpaid_ = false;
  /// The lock list being built by a lock step; swapped with cLockObject, so no step allocates.
  std::vector<Ref<Node>> lockScratch_;
};

}  // namespace sg
