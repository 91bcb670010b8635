#pragma once
// The authored wall ring: `wall` on each wall, door and corner piece shows its kind, colour, ice
// and lock and finds the map tiles in front of a door; `walltouch` is the placement cursor that
// drops a piece from the palettes with the offsets the game's pieces use; `textall` on the wall
// root builds the ring of tiles and the four corners around the map. `Testguide` previews the
// drag hint.

#include <array>
#include <string>
#include <vector>

#include "data/CWallData.h"
#include "data/LevelEnums.h"
#include "data/WallType.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Ref.h"

namespace sg {
class SpriteRenderer;
struct Template;
}  // namespace sg

namespace sg::authoring {

class textall;

class wall final : public Component {
 public:
  WallType wallType = WallType::None;
  ColorType colorType = ColorType::Wall;
  bool OpenDoor = false;
  bool ReflishDoorPoint = false;  // one-shot
  std::vector<Ref<Node>> openPoint;
  bool frozen = false;  // 是否冰冻
  int freezeCount = 0;  // 冰冻数量
  bool Lock = false;
  bool LockRight = false;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<Node> uiChild, uiXingZuo, uiJiXie, uiBing, uishuliang, uLock;
  std::vector<std::string> spritesimg;  // door sprites by colour

  /// The record this piece was loaded from (or a fresh one): what the values above do not hold.
  CWallData record;

  void OnValueChanged();
  void ReflushSprite();
  void ReflushPoint();
  void ReflushBing();

  bool IsDoor() const { return IsDoorType(static_cast<int>(wallType)); }
  static bool IsDoorType(int t) { return t >= 9 && t <= 20; }
  /// The door's cells, from the names of its openPoint tiles.
  std::vector<Vec2i> DoorCells() const;
};

class walltouch final : public Component {
 public:
  WallType wallType = WallType::None;
  WallLenght wallLenght = WallLenght::None;
  bool create = false;  // 是否生成, one-shot
  Ref<Node> uChild;

  void OnValueChanged();
  /// Places the chosen piece at the cursor; answers it (null when nothing was placed).
  Node* CreaterDoorOrWall();
  /// Where a piece of `type` and `length` stands for a cursor at `at` (z always -0.01).
  static Vec3 PiecePosition(WallType type, int length, Vec2 at);
};

class textall final : public Component {
 public:
  static constexpr int kGroupSize = 4;
  using Group = std::array<const Template*, kGroupSize>;

  Ref<Node> uMap;
  bool regenerateWalls = false;  // 重新生成墙, one-shot
  std::array<const Template*, 4> wallJiao{};
  const Template* wallMap = nullptr;
  std::vector<const Template*> UpDoor, DownDoor, LeftDoor, RightDoor, UpWall, DownWall, LeftWall, RightWall;
  Group GuaiXIao{}, GuaiDa{}, GuaiU{}, GuaiLianJie{}, GuaiU2x3{}, Guaiu2x2{}, GuaiU3x3{}, Guaiu3x2{}, GuaiL2x2{},
      Guai73x1{}, Guaiu1x3{};

  void OnValueChanged();
  void RefreshMap() { GenerateWalls(); }
  void GenerateWalls();
  /// The palette entry for a piece of `type` and `length`, or null.
  const Template* PieceTemplate(WallType type, int length) const;
};

class Testguide final : public Component {
 public:
  bool showHint = false;  // 是否引导
  MoveDirection dire = MoveDirection::None;
  int Direct = 0;
  Ref<Node> hand;

  void OnValueChanged() {
    if (Node* h = hand.get()) h->SetActive(showHint);
  }
};

}  // namespace sg::authoring
