#pragma once
// LevelsEntity: the board. InitLevel fits the camera to the board and builds the level from its
// record in a fixed order: cells, walls and doors, floor tiles, shapes (with their cover
// relations), obstacles, the hairdryer prop and, when asked for, the drag hint.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelConfig.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class Camera;
class Node;
class ShapeEntity;

class LevelsEntity final : public Component {
 public:
  /// Board sides, the keys of cDoorObject.
  static constexpr int kSideUp = 1;
  static constexpr int kSideDown = 2;
  static constexpr int kSideLeft = 3;
  static constexpr int kSideRight = 4;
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

  /// Builds the whole level; nothing when the record is missing.
  void InitLevel(std::optional<LevelConfig> levelConfig);
  /// Asks the level HUD to lay out its initial state; the tutorial screen's close callback.
  void ReflushLevelUI();

  // The builders, in InitLevel's order. Each answers false when a fault in the record stopped
  // the build (already logged as one error line).
  bool CreateMap(int width, int height, const std::string& mapData);
  bool CreateWall(const std::vector<CWallData>& wallDatas);
  bool CreaterWalk(const std::vector<CWalkData>& walkDatas);
  bool CreateShape(const std::vector<CTreeData>& shapeDatas);
  bool CreateObs(const std::vector<CObstacles>& obstacles);
  void CreaterHairdrye();
  bool CreateGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint);

  /// Orthographic size that fits a `width` x `height` board on a screen of the given pixels;
  /// level 10 zooms out further.
  static float FitCameraSize(int width, int height, int screenWidth, int screenHeight, int levelId);

 private:
  /// The named layer under the board, reused when it exists, at local (0, 0, 0).
  Node* Layer(const char* name);
  bool PlaceCamera();
  void LinkCovers(const std::vector<Ref<Node>>& covers);
  void OpenLevelTutorial();
  void OfferUseItemAfterFailure();
  /// Logs the one error line of a fault that stops the build.
  void BuildFault(const std::string& what) const;
  int StoredLevelId() const;
};

}  // namespace sg
