#pragma once
// ShapeEntity: one shape record of a level turned into a playable piece: a coloured polyomino
// with a kinematic body, hazard icons, optional embedded or glued children and, for cover
// shapes, a cover count. The other shape mechanics work on the fields defined here.

#include <map>
#include <optional>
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
  int bEmbedded = 0;
  std::vector<Ref<Node>> bChildEmbedded;
  int bMainAdhesion = 0;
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

  /// Hides a shape that has just been found under a cover.
  void HideRestrict();
  /// Draws the glue markers of a group main and, through its children, of the whole group.
  void ReflushAdhesion();
  /// Draws one glued child's markers toward the later members in `othergame`.
  void ReflushOtherAdhesion(const std::vector<Ref<ShapeEntity>>& othergame);

  bool IsCoverShape() const { return cTree && cTree->ShapeID > kLastPlainShape; }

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
};

}  // namespace sg
