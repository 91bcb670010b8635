#pragma once
// `Shape`: an authored shape. It shows its colour, arrows, hazards, counts, star, bomb, embedded
// shape and glue markers exactly as the level will, and keeps the values within what the game
// accepts (rope count 1..6, covers always colour 1 with at least one layer, never both embedding
// and glued). `record` carries what the level file holds beyond these values, so a loaded shape
// is written back unchanged.

#include <array>
#include <string>
#include <vector>

#include "data/CTreeData.h"
#include "data/LevelEnums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {
class SpriteRenderer;
}

namespace sg::authoring {

/// A count label of the authoring scene (digit-sprite or plain text, as the game writes it).
class CountLabel final : public Component {
 public:
  std::string text;
};

/// The colour table of shapes (ColorType 1..14); `wall` uses the entries 1..10 and 14.
Color ShapeColor(int colour);
Color WallColor(int colour);

class Shape final : public Component {
 public:
  static constexpr int kMaxRopes = 6;

  bool embedding = false;  // 是否有叠加图形: has an embedded shape
  int mCoverCount = 0;
  bool Adhesion = false;
  bool bReflushAdhesion = false;  // one-shot
  int AdhesionID = 0;
  ShapeType shapeType = ShapeType::None;
  ColorType colorType = ColorType::color1;
  ArrowType arrowType = ArrowType::None;
  DebuffType debuffType = DebuffType::None;
  int debufCount = 0;
  ColorType ScissorsColor = ColorType::None;
  std::vector<ColorType> debufColor;  // one per rope
  bool star = false;                  // 是否是星座图形
  bool bomb = false;                  // 是否是炸弹图形
  int boomCount = 0;
  bool linked = false;  // 连接图形
  std::vector<Ref<Node>> linkShape;
  Ref<SpriteRenderer> spriteRenderer;

  Ref<Node> childroot, CoverText, uArrow, uArrowUpDown, uArrowLeftRight, uFreeze, uFreezeCount, uStarsign,
      uLockRoot, uLock, uLockCount, uKey, uScissors, uRopeRoot;
  std::vector<Ref<Node>> uRope;
  Ref<Node> uBoom, uBoomTime, uAdhesionChild, uAdhesionRoot;
  std::vector<Ref<Node>> uAdhesionList;
  std::vector<std::string> uimgColor;  // sprites by colour
  std::string mHeng, mShu;             // the glue marker sprites

  /// The record this shape was loaded from (or a fresh one): what the values above do not hold.
  CTreeData record;

  void OnValueChanged();
  void ReflushConte();
  void ReflushArrow();
  void ReflushDeBuff();
  void ReflushBoom();
  void ReflushStar();
  void ReflushColor();
  void ReflushAdhesion();
  void ReflushCoverConut();
  /// Draws the glue markers between this shape and each of `othergame`.
  void ReflushOtherAdhesion(const std::vector<Shape*>& othergame);

  bool IsCover() const { return static_cast<int>(shapeType) >= kFirstCoverShape; }
  /// The glued partners: the shapes under uAdhesionChild, in child order.
  std::vector<Shape*> Partners() const;
  /// The shape's cells: its world position truncated plus its catalogue offsets.
  std::vector<Vec2i> Cells() const;

 private:
  /// Shows markers of `markers` (from `used` on) between own cell i and each neighbouring cell
  /// of `other`; answers the new running count.
  std::size_t Markers(const std::vector<Ref<Node>>& markers, std::size_t used, const Shape& other);
};

}  // namespace sg::authoring
