/*
 * Keeps the authored wall ring in step with its settings and places new pieces on it. A walltouch
 * asks the textall on its parent for a palette template, instantiates it beside itself, positions
 * it and lets the new wall refresh itself. The wall then shows its kind, colour and ice, and on
 * request looks up the map tiles in front of a door by undoing the offsets PiecePosition applied.
 * GenerateWalls separately rebuilds the border tiles and four corners from the map size.
 * ReflishDoorPoint, create and regenerateWalls are one-shot requests that their handlers reset.
 */
#include "authoring/AuthoredWall.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "authoring/AuthoredShape.h"
#include "authoring/Mapchild.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "shapes/DigitSpriteText.h"

namespace sg::authoring {
namespace {

// PiecePosition moves a side piece this far toward the board, and ReflushPoint relies on the shift
// staying between 0 and 1 when it truncates back to a cell.
constexpr float kSideInset = 0.18f;
constexpr float kCornerInset = 0.17f;
constexpr float kPieceDepth = -0.01f;

int Type(WallType t) { return static_cast<int>(t); }

void Show(const Ref<Node>& node, bool on) {
  if (Node* n = node.get()) n->SetActive(on);
}
void ShowChild(Node& node, const char* name, bool on) {
  if (Node* child = node.Find(name)) child->SetActive(on);
}

// Which side of the board a wall or door piece of type t stands on: 3 left, 4 right, 1 top,
// 2 bottom; 0 for the other pieces.
int SideOf(int t) {
  if (t == 1 || t == 9 || t == 13 || t == 17) return 3;
  if (t == 2 || t == 10 || t == 14 || t == 18) return 4;
  if (t == 3 || t == 11 || t == 15 || t == 19) return 1;
  if (t == 4 || t == 12 || t == 16 || t == 20) return 2;
  return 0;
}

// The first cell along a door of n cells whose centre lies at `along`.
int FirstAlong(float along, int n) {
  // Undoes the centring in PiecePosition, which moves a piece by length / 2 - 0.5: 1 for three
  // cells, 0.5 for two, 0 for one. A three-cell door centred at 5 therefore starts at 4.
  if (n == 3) return static_cast<int>(std::trunc(along - 1));
  if (n == 2) return static_cast<int>(std::trunc(along - 0.5f));
  if (n == 1) return static_cast<int>(std::trunc(along));
  return 0;
}

struct Offset {
  float dx, dy;
};
// Bends and connectors of 37..64 stand this far from the cursor.
constexpr Offset kBendOffsets[] = {
    {1, -0.5f}, {1, 0.5f},     {0.5f, 1},     {-0.5f, 1},   // 37..40
    {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f},  // 41..44
    {1, -1},   {1, 1},       {1, 1},        {-1, 1},      // 45..48
    {0, 0},    {0, 0},       {0, 0},        {0, 0},       // 49..52
    {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},  // 53..56
    {1, 0},    {1, 0},       {-1, 0},       {1, 0},       // 57..60
    {1, 0},    {1, 0},       {0, 1},        {0, 1},       // 61..64
};

}  // namespace

void wall::OnValueChanged() {
  // Comes before ReflushPoint, which reads the door length out of the node name.
  ReflushName(*GetNode());
  ReflushSprite();
  ReflushPoint();
  ReflushBing();
}

void wall::ReflushSprite() {
  Show(uLock, Lock);
  Node& node = *GetNode();
  const int t = Type(wallType);
  if ((t >= 0 && t <= 8) || (t >= 21 && t <= 36)) {
    // The parts are found by name, so these strings must match the child names given when the
    // piece is built; a missing child is skipped.
    ShowChild(node, "GameObject", false);
    OpenDoor = false;
    for (const Ref<Node>* n : {&uiXingZuo, &uiJiXie, &uiBing, &uiChild}) Show(*n, false);
  } else if (t >= 9 && t <= 12) {
    ShowChild(node, "GameObject", true);
    ShowChild(node, "xingzuo", false);
    ShowChild(node, "jixie", false);
    Log::Error(fmt::format("普通门 {0}", t));
  } else if (t >= 13 && t <= 16) {
    ShowChild(node, "GameObject", true);
    ShowChild(node, "jixie", true);
    ShowChild(node, "xingzuo", false);
    Log::Error(fmt::format("机械门 {0}", t));
  } else if (t >= 17 && t <= 20) {
    ShowChild(node, "xingzuo", true);
    ShowChild(node, "GameObject", true);
    ShowChild(node, "jixie", false);
    Log::Error(fmt::format("星座门 {0}", t));
  }
  if (IsDoor()) {
    // A door needs a colour of its own, while every other piece is forced back to Wall below, so a
    // colour set on a plain wall does not last.
    if (colorType == ColorType::None || colorType == ColorType::Wall) colorType = ColorType::color1;
    const std::size_t index = static_cast<std::size_t>(colorType) - 1;
    if (SpriteRenderer* r = spriteRenderer.get(); r && index < spritesimg.size()) r->sprite.name = spritesimg[index];
  } else {
    colorType = ColorType::Wall;
  }
}

void wall::ReflushPoint() {
  if (!IsDoor() || !ReflishDoorPoint) return;
  openPoint.clear();
  // The request is used up before the lookups, so a door without a ring, a map or a length in its
  // name ends with an empty openPoint and is not tried again by itself.
  ReflishDoorPoint = false;
  const std::string& name = GetNode()->name;
  const std::size_t bar = name.find('_');
  // Reads the digits after the first underscore: "door-left_3" gives 3. A name without them leaves
  // n at 0, which ends the search below. The n < 100 test stops at three digits, so a long number
  // cannot overflow.
  int n = 0;
  if (bar != std::string::npos)
    for (std::size_t i = bar + 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 100; ++i) n = n * 10 + (name[i] - '0');
  const Node* parent = GetNode()->Parent();
  const textall* ring = parent ? parent->GetComponent<textall>() : nullptr;
  const Node* map = ring ? ring->uMap.get() : nullptr;
  if (!map || n < 1) return;
  const Vec3 p = GetNode()->LocalPosition();
  const int t = Type(wallType);
  const int side = SideOf(t);
  for (int i = 0; i < n; ++i) {
    int column = 0, row = 0;
    if (side == 3 || side == 4) {
      // The +1 steps from the left border column onto the board. A two-cell left door placed at
      // (-1, 3) stands at (-0.82, 3.5), giving column 0 and rows 3 and 4. On the right, border
      // column 8 stands at 7.82 and truncates to column 7 without a shift.
      column = static_cast<int>(std::trunc(side == 4 ? p.x : p.x + 1));
      row = FirstAlong(p.y, n) + i;
    } else {
      row = static_cast<int>(std::trunc(side == 1 ? p.y : p.y + 1));
      column = FirstAlong(p.x, n) + i;
    }
    // Cells with no tile on the map are left out, so openPoint can hold fewer than n entries.
    if (Node* tile = map->Find(TileName(column, row))) openPoint.emplace_back(tile);
  }
}

void wall::ReflushBing() {
  if (!IsDoor()) {
    // Only doors can be frozen; on other pieces the values are wiped as well as hidden.
    frozen = false;
    freezeCount = 0;
    Show(uiBing, false);
    return;
  }
  Show(uiBing, frozen);
  Show(uishuliang, frozen);
  if (!frozen) {
    freezeCount = 0;
    return;
  }
  // A frozen door has at least one layer of ice, so the raised count is stored back and not just
  // displayed.
  freezeCount = std::max(freezeCount, 1);
  if (Node* label = uishuliang.get()) {
    auto* text = label->GetComponent<CountLabel>();
    if (!text) text = label->AddComponent<CountLabel>();
    text->text = DigitSpriteText(freezeCount);
  }
}

std::vector<Vec2i> wall::DoorCells() const {
  std::vector<Vec2i> cells;
  for (const Ref<Node>& tile : openPoint) {
    if (!tile) continue;
    int c = 0, r = 0;
    // Tile names are read as column-row; a name that does not give both numbers is dropped.
    if (std::sscanf(tile->name.c_str(), "%d-%d", &c, &r) == 2) cells.push_back({c, r});
  }
  return cells;
}

void walltouch::OnValueChanged() {
  Show(uChild, true);
  if (!create) return;
  CreaterDoorOrWall();
  // Reset whether or not a piece was placed, so a cursor with no matching template does not try
  // again on the next change.
  create = false;
}

Vec3 walltouch::PiecePosition(WallType type, int length, Vec2 at) {
  const int t = Type(type);
  // Distance from the cursor cell to the middle of the piece: length 1 gives 0, length 2 gives
  // 0.5, length 3 gives 1. The cursor thus marks the lowest cell of a vertical piece or the
  // leftmost of a horizontal one.
  const float h = static_cast<float>(length) * 0.5f - 0.5f;
  switch (SideOf(t)) {
    case 3: return {std::trunc(at.x) + kSideInset, at.y + h, kPieceDepth};
    case 4: return {std::trunc(at.x) - kSideInset, at.y + h, kPieceDepth};
    case 1: return {at.x + h, std::trunc(at.y) - kSideInset, kPieceDepth};
    case 2: return {at.x + h, std::trunc(at.y) + kSideInset, kPieceDepth};
    default: break;
  }
  if (t >= 21 && t <= 36) return {at.x + (t == 29 || t == 30 ? 0.5f : 0.f), at.y, kPieceDepth};
  if (t >= 37 && t <= 64) return {at.x + kBendOffsets[t - 37].dx, at.y + kBendOffsets[t - 37].dy, kPieceDepth};
  return {at.x, at.y, kPieceDepth};
}

Node* walltouch::CreaterDoorOrWall() {
  if (wallType == WallType::None) return nullptr;
  Node* root = GetNode()->Parent();
  const textall* ring = root ? root->GetComponent<textall>() : nullptr;
  // An unset length counts as one cell.
  const int length = wallLenght == WallLenght::None ? 1 : static_cast<int>(wallLenght);
  const Template* t = ring ? ring->PieceTemplate(wallType, length) : nullptr;
  if (!t) return nullptr;
  Node* copy = Resources::Instantiate(*t, root);
  // The copy shares the cursor's parent, so the cursor's local position can be used directly.
  const Vec3 at = GetNode()->LocalPosition();
  copy->SetLocalPosition(PiecePosition(wallType, length, {at.x, at.y}));
  ReflushName(*copy);
  if (auto* piece = copy->GetComponent<wall>()) {
    // The three door kinds of a side share one palette, so the template may carry another kind: a
    // cursor set to 13 receives the LeftDoor template that also serves 9. The type must be set
    // before the refresh that reads it.
    piece->wallType = wallType;
    piece->OnValueChanged();
  }
  return copy;
}

const Template* textall::PieceTemplate(WallType type, int length) const {
  const int t = Type(type);
  // Lists are ordered by length from 1, so length 3 reads index 2; a length outside the list
  // answers null.
  auto byLength = [length](const std::vector<const Template*>& list) -> const Template* {
    return length >= 1 && length <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(length - 1)] : nullptr;
  };
  switch (t) {
    case 1: return byLength(LeftWall);
    case 2: return byLength(RightWall);
    case 3: return byLength(UpWall);
    case 4: return byLength(DownWall);
    default: break;
  }
  if (wall::IsDoorType(t)) {
    switch (SideOf(t)) {
      case 3: return byLength(LeftDoor);
      case 4: return byLength(RightDoor);
      case 1: return byLength(UpDoor);
      default: return byLength(DownDoor);
    }
  }
  // The order of the groups is the type numbering, four types each: type 30 gives (30 - 21) / 4 =
  // 2 and remainder 1, which is GuaiU[1]. Corner types 5 to 8 are not in any palette and answer
  // null.
  const Group* groups[] = {&GuaiXIao, &GuaiDa,   &GuaiU,    &GuaiLianJie, &GuaiU2x3, &Guaiu2x2,
                           &GuaiU3x3, &Guaiu3x2, &GuaiL2x2, &Guai73x1,    &Guaiu1x3};
  if (t >= 21 && t <= 64) return (*groups[(t - 21) / kGroupSize])[static_cast<std::size_t>((t - 21) % kGroupSize)];
  return nullptr;
}

void textall::OnValueChanged() {
  if (!regenerateWalls) return;
  GenerateWalls();
  regenerateWalls = false;
}

void textall::GenerateWalls() {
  const mapchild* map = uMap ? uMap->GetComponent<mapchild>() : nullptr;
  // Leaves before anything is removed, so an unusable map size keeps the existing ring.
  if (!map || map->Width < 1 || map->Height < 1) return;
  Node* root = GetNode();
  // A ring generated before goes first, so regenerating never leaves two rings.
  std::vector<Node*> old;
  for (const auto& child : root->Children()) {
    // Pieces already on their way out can still be listed as children and must not be destroyed
    // twice.
    if (child->IsDestroying()) continue;
    const wall* piece = child->GetComponent<wall>();
    const int t = piece ? Type(piece->wallType) : -1;
    if (child->name.starts_with("BlueTile_") || (t >= 5 && t <= 8)) old.push_back(child.get());
  }
  for (Node* n : old) {
    n->SetActive(false);
    if (Scene* scene = root->GetScene()) scene->Destroy(n);
  }
  const int w = map->Width, h = map->Height;
  // Walks the board plus a border one cell wide and keeps only the border without its corners: a
  // map of 8 by 10 gets 2 * (8 + 10) = 36 tiles.
  for (int x = -1; x <= w; ++x) {
    for (int y = -1; y <= h; ++y) {
      const bool inside = x >= 0 && x < w && y >= 0 && y < h;
      const bool corner = (x == -1 || x == w) && (y == -1 || y == h);
      if (inside || corner || !wallMap) continue;
      Node* tile = Resources::Instantiate(*wallMap, root);
      tile->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      tile->name = fmt::format("BlueTile_{0}_{1}", x, y);
    }
  }
  // Entry is the index into wallJiao, whose order is top-left, bottom-left, top-right,
  // bottom-right. Each corner is pulled toward the board by the inset, so the bottom-left one
  // stands at (-0.83, -0.83).
  const struct {
    std::size_t entry;
    Vec2 at;
  } corners[] = {{1, {-1 + kCornerInset, -1 + kCornerInset}},
                 {3, {w - kCornerInset, -1 + kCornerInset}},
                 {0, {-1 + kCornerInset, h - kCornerInset}},
                 {2, {w - kCornerInset, h - kCornerInset}}};
  for (const auto& c : corners) {
    if (!wallJiao[c.entry]) continue;
    Node* piece = Resources::Instantiate(*wallJiao[c.entry], root);
    piece->SetLocalPosition({c.at.x, c.at.y, 0});
    ReflushName(*piece);
  }
}

}  // namespace sg::authoring
