/*
 * Turns the edited values of a shape into visible nodes and corrects values that do not go
 * together on the way. OnValueChanged first clears the fields a cover cannot use, then runs the
 * refresh steps in a fixed order; they read the public fields and show, hide, tint or label nodes.
 * Several steps write corrected values back into those fields, so the order decides which setting
 * wins. Glue reaches across shapes: ReflushAdhesion collects the partner shapes under
 * uAdhesionChild and has each of them draw its share of the markers from its own pool.
 */
#include "authoring/AuthoredShape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "authoring/Mapchild.h"
#include "data/GameLevelConfigVorn.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"
#include "shapes/DigitSpriteText.h"

namespace sg::authoring {
namespace {

// Entry colour - 1 belongs to a colour, so colour 3 reads index 2, RGB (121, 216, 71).
constexpr Color kShapeColors[] = {
    Color::FromRgb8(32, 138, 212), Color::FromRgb8(148, 94, 191), Color::FromRgb8(121, 216, 71),
    Color::FromRgb8(235, 219, 80), Color::FromRgb8(227, 138, 188), Color::FromRgb8(209, 138, 72),
    Color::FromRgb8(57, 97, 245),  Color::FromRgb8(44, 141, 64),   Color::FromRgb8(44, 141, 64),
    Color::FromRgb8(24, 217, 178), Color::FromRgb8(24, 217, 178), Color::FromRgb8(24, 217, 178),
    Color::FromRgb8(24, 217, 178), Color::FromRgb8(191, 201, 184)};
constexpr int kWallColour = 14;
constexpr float kEmbeddedScale = 0.8f;

void Show(const Ref<Node>& node, bool on) {
  if (Node* n = node.get()) n->SetActive(on);
}
void Label(const Ref<Node>& node, const std::string& text) {
  if (Node* n = node.get()) {
    auto* label = n->GetComponent<CountLabel>();
    // The label component is added on first use, so a count node can be built as a bare node.
    if (!label) label = n->AddComponent<CountLabel>();
    label->text = text;
  }
}
void Tint(const Ref<Node>& node, int colour) {
  if (Node* n = node.get())
    if (auto* r = n->GetComponent<SpriteRenderer>()) r->color = ShapeColor(colour);
}

}  // namespace

Color ShapeColor(int colour) { return colour >= 1 && colour <= 14 ? kShapeColors[colour - 1] : Color{1, 1, 1, 1}; }

// Colours 11 to 13 come out white here although ShapeColor has entries for them.
Color WallColor(int colour) {
  return (colour >= 1 && colour <= 10) || colour == kWallColour ? kShapeColors[colour - 1] : Color{1, 1, 1, 1};
}

void Shape::OnValueChanged() {
  if (IsCover()) {
    // A cover is counted down, never moved: nothing of a moving shape applies to it.
    arrowType = ArrowType::None;
    debuffType = DebuffType::None;
    bomb = false;
    star = false;
    embedding = false;
    Adhesion = false;
  }
  ReflushName(*GetNode());
  // Must stay ahead of ReflushAdhesion: with both flags set and a childroot present, this step
  // keeps the embedding and drops the glue. ReflushAdhesion called on its own settles the same
  // conflict the other way.
  ReflushConte();
  ReflushArrow();
  ReflushDeBuff();
  ReflushBoom();
  ReflushStar();
  ReflushColor();
  ReflushAdhesion();
  ReflushCoverConut();
}

void Shape::ReflushConte() {
  if (!childroot || IsCover()) {
    embedding = false;
    Show(childroot, false);
    return;
  }
  if (!embedding) {
    Show(childroot, false);
    return;
  }
  Show(childroot, true);
  if (childroot->ChildCount() > 0) childroot->Child(0)->SetLocalScale({kEmbeddedScale, kEmbeddedScale, kEmbeddedScale});
  // Snaps the shape to a whole cell by cutting the fraction toward zero: (2.7, 3.2) becomes (2,
  // 3), and -0.6 becomes 0.
  const Vec3 p = GetNode()->LocalPosition();
  GetNode()->SetLocalPosition({std::trunc(p.x), std::trunc(p.y), 0});
  if (Adhesion) {
    Adhesion = false;  // a shape never both embeds and is glued
    // The flag is already false, so this call takes the hiding branch of ReflushAdhesion and
    // cannot come back here.
    ReflushAdhesion();
  }
}

void Shape::ReflushArrow() {
  Show(uArrow, arrowType != ArrowType::None);
  Show(uArrowLeftRight, arrowType == ArrowType::LeftRight);
  Show(uArrowUpDown, arrowType == ArrowType::UpDown);
}

void Shape::ReflushDeBuff() {
  // Everything is hidden first, so a change of kind leaves nothing of the previous one on screen
  // and each case only has to show its own nodes.
  for (const Ref<Node>* n : {&uFreeze, &uFreezeCount, &uLockRoot, &uLock, &uLockCount, &uKey, &uScissors, &uRopeRoot})
    Show(*n, false);
  switch (debuffType) {
    case DebuffType::None:
      // Only this case wipes the count and both colour fields; a direct change from ice to lock
      // carries debufCount over.
      debufCount = 0;
      ScissorsColor = ColorType::None;
      debufColor.clear();
      break;
    case DebuffType::Ice:
      Show(uFreeze, true);
      // A count of zero or less shows the ice without a number and is left as it is, unlike ropes
      // and covers, whose counts are raised to 1.
      if (debufCount > 0) {
        Show(uFreezeCount, true);
        Label(uFreezeCount, DigitSpriteText(debufCount));
      }
      break;
    case DebuffType::Lock:
      Show(uLockRoot, true);
      Show(uLock, true);
      if (debufCount > 0) {
        Show(uLockCount, true);
        Label(uLockCount, std::to_string(debufCount));
      }
      break;
    case DebuffType::Key:
      Show(uKey, true);
      debufCount = 0;
      break;
    case DebuffType::Scissors:
      Show(uScissors, true);
      Tint(uScissors, static_cast<int>(ScissorsColor));
      debufCount = 0;
      break;
    case DebuffType::Rope: {
      Show(uRopeRoot, true);
      // The corrected count is stored back: 0 becomes 1 and 9 becomes 6.
      debufCount = std::clamp(debufCount, 1, kMaxRopes);
      // The single ropes are not in the list hidden at the top, so they are cleared here;
      // otherwise going from 4 ropes to 2 would still show 4.
      for (const Ref<Node>& rope : uRope) Show(rope, false);
      for (int i = 0; i < debufCount && i < static_cast<int>(uRope.size()); ++i) {
        Show(uRope[static_cast<std::size_t>(i)], true);
        // debufColor may be shorter than the rope count; ropes beyond its end keep the tint they
        // had.
        if (i < static_cast<int>(debufColor.size())) Tint(uRope[static_cast<std::size_t>(i)], static_cast<int>(debufColor[static_cast<std::size_t>(i)]));
      }
      break;
    }
  }
}

void Shape::ReflushBoom() {
  Show(uBoom, bomb);
  if (bomb)
    Label(uBoomTime, DigitSpriteText(boomCount));
  else
    boomCount = 0;
}

void Shape::ReflushStar() { Show(uStarsign, star); }

void Shape::ReflushColor() {
  // These two values have no place on a shape, so they are replaced before the sprite index is
  // worked out.
  if (colorType == ColorType::None || colorType == ColorType::Wall) colorType = ColorType::color1;
  if (IsCover()) colorType = ColorType::color1;
  SpriteRenderer* r = spriteRenderer.get();
  const std::size_t index = IsCover() ? 0 : static_cast<std::size_t>(colorType) - 1;
  // A colour without a sprite name is logged and the renderer keeps its previous sprite.
  if (index >= uimgColor.size()) {
    Log::Error("图形 " + GetNode()->name + " 颜色异常 ");
    return;
  }
  if (r) r->sprite.name = uimgColor[index];
}

void Shape::ReflushCoverConut() {
  if (!IsCover()) {
    Show(CoverText, false);
    mCoverCount = 0;
    return;
  }
  if (!CoverText) {
    Log::Error("缺少数量显示节点");
    return;
  }
  // A cover has at least one layer, so 0 or a negative count is stored back as 1 before it is
  // shown.
  mCoverCount = std::max(mCoverCount, 1);
  Show(CoverText, true);
  Label(CoverText, DigitSpriteText(mCoverCount));
}

std::vector<Shape*> Shape::Partners() const {
  std::vector<Shape*> out;
  if (const Node* root = uAdhesionChild.get())
    for (const auto& child : root->Children())
      if (auto* s = child->GetComponent<Shape>()) out.push_back(s);
  return out;
}

std::vector<Vec2i> Shape::Cells() const {
  // Uses the world position, so shapes under different parents can be compared cell by cell. A
  // shape type missing from the catalogue yields no cells.
  const Vec3 p = GetNode()->Position();
  const Vec2i at{static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y))};
  std::vector<Vec2i> cells;
  if (const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(static_cast<int>(shapeType)))
    for (Vec2i d : entry->lisPos) cells.push_back(at + d);
  return cells;
}

// Compares each own cell with each cell of the other shape and spends one marker per touching
// pair. The caller passes the returned count into the next call, so several partners can share one
// pool without overwriting each other's markers.
std::size_t Shape::Markers(const std::vector<Ref<Node>>& markers, std::size_t used, const Shape& other) {
  const std::vector<Vec2i> own = Cells(), theirs = other.Cells();
  const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(static_cast<int>(shapeType));
  for (std::size_t i = 0; i < own.size(); ++i) {
    for (Vec2i t : theirs) {
      const Vec2i d = t - own[i];
      // Only cells sharing an edge count: a step of (1, 0) passes, a diagonal (1, 1) or an overlap
      // (0, 0) does not.
      if (std::abs(d.x) + std::abs(d.y) != 1) continue;
      if (used >= markers.size() || !markers[used] || !entry) return used;
      Node* marker = markers[used++].get();
      // Cells() adds the offsets in catalogue order, so index i names the same cell in both lists.
      const Vec2i offset = entry->lisPos[i];
      marker->SetActive(true);
      // Half a step puts the marker on the shared edge: offset (1, 0) with its neighbour at d =
      // (1, 0) gives (1.5, 0). The marker keeps its own depth.
      marker->SetLocalPosition({offset.x + 0.5f * d.x, offset.y + 0.5f * d.y, marker->LocalPosition().z});
      if (auto* r = marker->GetComponent<SpriteRenderer>()) r->sprite.name = d.y == 0 ? mShu : mHeng;
    }
  }
  return used;
}

void Shape::ReflushAdhesion() {
  if (!uAdhesionRoot || !uAdhesionChild) return;
  if (!Adhesion) {
    Show(uAdhesionRoot, false);
    Show(uAdhesionChild, false);
    bReflushAdhesion = false;
    return;
  }
  Show(uAdhesionRoot, true);
  Show(uAdhesionChild, true);
  // The flag is cleared before the call, so ReflushConte only hides the embedded shape and
  // returns, without touching the glue.
  if (embedding) {
    embedding = false;
    ReflushConte();
  }
  bReflushAdhesion = false;
  const std::vector<Shape*> partners = Partners();
  Log::Error(fmt::format("ReflushAdhesion :{0}", partners.size()));
  if (partners.empty()) {
    Show(uAdhesionRoot, false);
    return;
  }
  for (const Ref<Node>& m : uAdhesionList) Show(m, false);
  Show(uAdhesionRoot, true);
  std::size_t used = 0;
  // Each pair is drawn once. With partners A, B and C, this shape draws its contacts with all
  // three, A draws those with B and C, B those with C, and C gets an empty list.
  for (std::size_t p = 0; p < partners.size(); ++p) {
    used = Markers(uAdhesionList, used, *partners[p]);
    partners[p]->ReflushOtherAdhesion({partners.begin() + static_cast<std::ptrdiff_t>(p) + 1, partners.end()});
  }
}

void Shape::ReflushOtherAdhesion(const std::vector<Shape*>& othergame) {
  // Runs for an empty list too, which clears markers left on the last partner by an earlier
  // refresh.
  for (const Ref<Node>& m : uAdhesionList) Show(m, false);
  if (!othergame.empty()) Show(uAdhesionRoot, true);
  std::size_t used = 0;
  for (const Shape* other : othergame) used = Markers(uAdhesionList, used, *other);
}

}  // namespace sg::authoring
