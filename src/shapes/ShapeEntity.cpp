/*
 * Builds a playable piece from one level record and reports which grid cells it covers. InitShape
 * drives everything: it resets leftover state, finds the body, writes each hazard counter with its
 * icon, derives from those counters whether the piece can move, and copies the cell offsets from
 * the catalogue. Children come next, and each is set up by a nested InitShape call, so a fault
 * deep in the record travels back up with its index path. Cover handling runs last because it
 * overrides the movability worked out earlier. The cell getters combine the stored offsets with
 * the node's current position.
 */
#include "shapes/ShapeEntity.h"

#include <string>

#include "board/LevelsEntity.h"
#include "data/GameLevelConfigVorn.h"
#include "data/PointVer3.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Palette.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "progress/GameConfig.h"
#include "shapes/CellMath.h"
#include "shapes/DigitSpriteText.h"

namespace sg {
namespace {

constexpr float kChildIconZ = -0.1f;

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

void SetLabel(const Ref<Node>& n, const std::string& text) {
  if (!n) return;
  if (auto* label = n->GetComponent<Text>()) label->text = text;
}

int CurrentLevelId() {
  GameConfig* config = GameConfig::Instance();
  return config ? config->GameLevelID() : 0;
}

/// The tint table covers colour ids 1..11; ids without a tint leave the sprite as the template has it.
constexpr int kTintedColourIds = 11;

void Tint(const Ref<Node>& n, int colorId) {
  if (!n) return;
  auto* renderer = n->GetComponent<SpriteRenderer>();
  if (renderer && colorId >= 1 && colorId <= kTintedColourIds) renderer->color = palette::OfColourId(colorId);
}

std::string ChildTemplatePath(int shapeId) { return "shapebf/Shape" + std::to_string(shapeId); }

}  // namespace

ShapeEntity::ShapeEntity() = default;

// A null record is only logged and leaves `fault` untouched, whereas a bad number fills it in.
// Either failure returns at once, so after a bad number the piece stays partly set up.
bool ShapeEntity::InitShape(const CTreeData* cTreeData, bool bMain, std::string* fault) {
  if (!cTreeData) {
    Log::Error("Shape Data is null,level id " + std::to_string(CurrentLevelId()));
    return false;
  }
  const CTreeData& record = *cTreeData;
  bOverTouch = false;
  cTree = record;
  bMainShape = bMain;
  mCoverList.clear();
  mCoverParent.clear();
  Show(uLight, false);

  // ColorID counts from 1, so colour 3 takes uimgColor[2]. Cover shapes and colours outside the
  // list keep the sprite they already have.
  if (spriteRenderer && record.ShapeID <= kLastPlainShape && record.ColorID >= 1 &&
      static_cast<std::size_t>(record.ColorID) <= uimgColor.size())
    spriteRenderer->sprite = uimgColor[static_cast<std::size_t>(record.ColorID - 1)];

  // Has to precede SetUpArrow, which sets its constraints through the rigidbody2D found here.
  SetUpBody();
  auto scale = ReadFloatXYZ(record.ShapeScale, 1.f);
  if (!scale) {
    if (fault) *fault = "ShapeScale is not a number";
    return false;
  }
  GetNode()->SetLocalScale(*scale);

  SetUpArrow(record);
  SetUpIceStarLockKey(record);
  SetUpScissorsAndRopes(record);
  SetUpBomb(record);

  // The board is the nearest one above: the level's, or one built on its own.
  if (!levelEntity) levelEntity = GetNode()->GetComponentInParent<LevelsEntity>();
  // Read after the hazard steps have filled the counters: a piece with bRope 0, bLock 2 and
  // bFreeze 0 stays put until the lock is gone. FinishCoverOrPlain may still turn this off.
  bMoveShape = bRope == 0 && bLock <= 0 && bFreeze < 1;

  // The child builders place their node before calling InitShape, so this records the child's
  // placed position and not the template's.
  InitPoint = GetNode()->LocalPosition();
  // A shape id without a catalogue entry gets no offsets and a zero size; the cell getters then
  // answer just the anchor cell.
  const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(record.ShapeID);
  vector2s = entry ? entry->lisPos : std::vector<Vec2i>{};
  Width = entry ? entry->width : 0;
  Height = entry ? entry->height : 0;

  // Must run before CreateChildren: it moves uAdhesionChild, the parent of the glued children,
  // back to the origin and hides the uAdhesionRoot that CreateChildren may show again.
  ResetGlueVisuals();
  if (!CreateChildren(record, fault)) return false;
  FinishCoverOrPlain(record);
  return true;
}

void ShapeEntity::SetUpBody() {
  rigidbody2D = GetNode()->GetComponent<Rigidbody2D>();
  if (!rigidbody2D) return;
  rigidbody2D->SetBodyType(BodyType::Kinematic);
  rigidbody2D->SetVelocity({0, 0});
}

// An Arrow value that is neither UpDown nor LeftRight still shows uArrow and is kept in bArrow,
// but the two direction icons and the constraints stay as they were.
void ShapeEntity::SetUpArrow(const CTreeData& record) {
  Show(uArrow, false);
  if (record.Arrow == 0) {
    bArrow = 0;
    if (rigidbody2D) rigidbody2D->SetConstraints(false, false, true);
    return;
  }
  bArrow = record.Arrow;
  Show(uArrow, true);
  if (record.Arrow == static_cast<int>(ArrowType::UpDown)) {
    Show(uArrowUpDown, true);
    Show(uArrowLeftRight, false);
    if (rigidbody2D) rigidbody2D->SetConstraints(true, false, true);
  } else if (record.Arrow == static_cast<int>(ArrowType::LeftRight)) {
    Show(uArrowLeftRight, true);
    Show(uArrowUpDown, false);
    if (rigidbody2D) rigidbody2D->SetConstraints(false, true, true);
  }
}

void ShapeEntity::SetUpIceStarLockKey(const CTreeData& record) {
  Show(uFreeze, false);
  bFreeze = record.Freeze;
  if (bFreeze >= 1) {
    Show(uFreeze, true);
    Show(uFreezeCount, true);
    SetLabel(uFreezeCount, DigitSpriteText(bFreeze));
  } else if (bFreeze != 0) {
    Show(uFreeze, false);
    Show(uFreezeCount, false);
  }

  bStar = record.Starsign != 0;
  Show(uStarsign, bStar);

  // A negative Lock shows the lock without a number, and InitShape does not count it as holding
  // the piece.
  if (record.Lock != 0) {
    bLock = record.Lock;
    Show(uLockRoot, true);
    Show(uLockCount, record.Lock >= 1);
    if (record.Lock >= 1) SetLabel(uLockCount, std::to_string(record.Lock));
  } else {
    bLock = 0;
    Show(uLockRoot, false);
  }

  bKey = record.Key;
  Show(uKey, bKey != 0);
}

void ShapeEntity::SetUpScissorsAndRopes(const CTreeData& record) {
  bScissors = record.Scissors;
  Show(uScissors, bScissors != 0);
  if (bScissors != 0) Tint(uScissors, bScissors);

  Show(uRopeRoot, false);
  mRopeDic.clear();
  // Takes the full record size, not the number drawn: 8 ropes on 6 sprites give bRope 8. mRopeDic
  // is keyed by colour, so two ropes of one colour leave a single entry, for the later sprite.
  bRope = static_cast<int>(record.eRope.size());
  if (bRope < 1) return;
  Show(uRopeRoot, true);
  bMoveShape = false;
  for (const Ref<Node>& rope : uRope) Show(rope, false);
  // More ropes than rope sprites is invalid level data; the extra ones are counted, not drawn.
  for (std::size_t i = 0; i < record.eRope.size() && i < uRope.size(); ++i) {
    Show(uRope[i], true);
    Tint(uRope[i], record.eRope[i]);
    mRopeDic[record.eRope[i]] = uRope[i];
  }
}

void ShapeEntity::SetUpBomb(const CTreeData& record) {
  // Ends a countdown still running from an earlier set-up before bBoom is rewritten. The set-up
  // itself only shows the count; StartBoom begins the ticking.
  StopRoutine(boomCoro);
  Show(uBoom, false);
  if (record.Boom != 0) {
    Show(uBoom, true);
    bBoom = record.Boom;
    SetLabel(uBoomTime, std::to_string(record.Boom));
  } else {
    bBoom = 0;
  }
}

void ShapeEntity::ResetGlueVisuals() {
  if (uAdhesionChild) {
    uAdhesionChild->SetLocalPosition({0, 0, 0});
    uAdhesionChild->SetActive(true);
  }
  if (uAdhesionRoot) uAdhesionRoot->SetLocalPosition({0, 0, 0});
  for (const Ref<Node>& marker : uAdhesionList) {
    if (!marker) continue;
    marker->SetActive(false);
    marker->SetLocalPosition({0, 0, 0});
  }
  Show(uAdhesionRoot, false);
  bAdhesionOtherShape = false;
}

bool ShapeEntity::CreateChildren(const CTreeData& record, std::string* fault) {
  // Embedded children are initialised with bMain false, so they stop here and never create
  // children of their own. Past this point any Embedded value other than kCarrier makes the piece
  // a group main.
  if (!bMainShape || record.Embedded == 0) {
    Show(childroot, false);
    return true;
  }
  bEmbedded = record.Embedded;
  bChildEmbedded.clear();
  if (record.Embedded == kCarrier) {
    Show(childroot, true);
    Show(uAdhesionRoot, false);
    for (std::size_t i = 0; i < record.Children.size(); ++i)
      if (!CreateEmbeddedChild(record.Children[i], i, fault)) return false;
    return true;
  }
  Show(childroot, false);
  bMainAdhesion = kGroupMain;
  if (!record.Children.empty()) Show(uAdhesionRoot, true);
  for (std::size_t i = 0; i < record.Children.size(); ++i)
    if (!CreateGluedChild(record.Children[i], i, fault)) return false;
  // Waits until all the children exist, since the markers are drawn toward them.
  ReflushAdhesion();
  return true;
}

namespace {

const Template* LoadChildTemplate(const Component& owner, int shapeId) {
  Scene* scene = owner.GetScene();
  const std::string path = ChildTemplatePath(shapeId);
  const Template* t = scene ? scene->Resources().LoadTemplate(path) : nullptr;
  if (!t) Log::Error("load wall path " + path + " is null");
  return t;
}

// Each level puts its own index in front of the inner text, so "ShapeScale is not a number" from
// the second child becomes "Children[1].ShapeScale is not a number".
void PrefixFault(std::string* fault, std::size_t index) {
  if (fault) *fault = "Children[" + std::to_string(index) + "]." + *fault;
}

}  // namespace

bool ShapeEntity::CreateEmbeddedChild(const CTreeData& child, std::size_t index, std::string* fault) {
  const Template* t = LoadChildTemplate(*this, child.ShapeID);
  // A skipped child adds nothing to bChildEmbedded, so positions in that list need not match those
  // in record.Children.
  if (!t) return true;
  Node* node = Resources::Instantiate(*t, childroot ? childroot.get() : GetNode());
  auto* shape = node ? node->GetComponent<ShapeEntity>() : nullptr;
  if (!shape) return true;
  auto local = ReadFloatXYZ(child.point);
  if (!local) {
    if (fault) *fault = "Children[" + std::to_string(index) + "].point is not a number";
    node->SetActive(false);
    return false;
  }
  node->SetLocalPosition(*local);
  if (!shape->InitShape(&child, false, fault)) {
    PrefixFault(fault, index);
    node->SetActive(false);
    return false;
  }
  // The child is fully set up but kept hidden inside its carrier.
  node->SetActive(false);
  bChildEmbedded.push_back(node);
  // The carrier's icon takes the colour of the child. With several children the last one with a
  // valid colour decides the sprite.
  if (childIcon && child.ShapeID != 0) {
    if (auto* icon = childIcon->GetComponent<SpriteRenderer>();
        icon && child.ColorID >= 1 && static_cast<std::size_t>(child.ColorID) <= uChildColor.size())
      icon->sprite = uChildColor[static_cast<std::size_t>(child.ColorID - 1)];
    Vec3 p = childIcon->LocalPosition();
    childIcon->SetLocalPosition({p.x, p.y, kChildIconZ});
  }
  return true;
}

bool ShapeEntity::CreateGluedChild(const CTreeData& child, std::size_t index, std::string* fault) {
  const Template* t = LoadChildTemplate(*this, child.ShapeID);
  if (!t) return true;
  Node* node = Resources::Instantiate(*t, uAdhesionChild ? uAdhesionChild.get() : GetNode());
  auto* shape = node ? node->GetComponent<ShapeEntity>() : nullptr;
  if (!shape) return true;
  // Both values are read before either is applied. If both are bad, the message names ShapeScale.
  // Unlike an embedded child's, this point is a world position.
  auto scale = ReadFloatXYZ(child.ShapeScale, 1.f);
  auto world = ReadFloatXYZ(child.point);
  if (!scale || !world) {
    if (fault) *fault = "Children[" + std::to_string(index) + (scale ? "].point" : "].ShapeScale") + " is not a number";
    return false;
  }
  node->SetLocalScale(*scale);
  node->SetPosition(*world);
  if (!shape->InitShape(&child, true, fault)) {
    PrefixFault(fault, index);
    return false;
  }
  // These links are written after InitShape because a child record with its own Embedded value
  // would make InitShape mark the child as a carrier or group main.
  shape->uMainAdhesionObject = GetNode();
  shape->bMainAdhesion = ShapeEntity::kGluedMember;
  shape->bEmbedded = ShapeEntity::kGlued;
  node->SetActive(true);
  bChildEmbedded.push_back(node);
  return true;
}

void ShapeEntity::FinishCoverOrPlain(const CTreeData& record) {
  if (record.ShapeID <= kLastPlainShape) {
    Show(uCoverCount, false);
    mCoverCount = 0;
    return;
  }
  // Set before the label check, so a cover without a count label is still immovable.
  bOverTouch = true;
  bMoveShape = false;
  if (!uCoverCount) {
    Log::Error("Shape ID " + std::to_string(record.ShapeID) + " uCoverCount is null !");
    return;
  }
  mCoverCount = record.CoverCount;
  Show(uCoverCount, true);
  SetLabel(uCoverCount, DigitSpriteText(mCoverCount));
}

Vec2i ShapeEntity::GetGridPosition(Vec3 position) { return {FloorToCell(position.x), FloorToCell(position.y)}; }

namespace {
// The anchor stands for the first offset, which is skipped. Anchor (2,3) with offsets (0,0),
// (1,0), (1,1) gives (2,3), (3,3), (3,4).
std::vector<Vec2i> CellsFrom(Vec2i anchor, const std::vector<Vec2i>& offsets) {
  std::vector<Vec2i> cells{anchor};
  for (std::size_t i = 1; i < offsets.size(); ++i) cells.push_back({anchor.x + offsets[i].x, anchor.y + offsets[i].y});
  return cells;
}
}  // namespace

// Uses the world position, so the cells of pieces under different parents can be compared, as
// Regroup does. Truncation and rounding up differ for positive fractions: x = 1.5 gives 1 here but
// 2 in GetOtherVector, while -1.5 gives -1 in both.
std::vector<Vec2i> ShapeEntity::GetMainPoint() const {
  const Vec3 p = GetNode()->Position();
  return CellsFrom({TruncToCell(p.x), TruncToCell(p.y)}, vector2s);
}

std::vector<Vec2i> ShapeEntity::GetOtherVector() const {
  const Vec3 p = GetNode()->LocalPosition();
  return CellsFrom({CeilToCell(p.x), CeilToCell(p.y)}, vector2s);
}

}  // namespace sg
