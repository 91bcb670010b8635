// Shape templates "shapebf/Shape1".."shapebf/Shape65". The body sprite "tuxin" is centred on the
// shape's bounding box and carries one rounded box collider per catalogue cell; the icons and
// counts share the shape's icon spot, kept apart by its IconLayout; the ropes run along the
// spot's column of cells; the glue-marker pool holds one marker per free cell side, enough for
// every joint the member can have.

#include <algorithm>
#include <memory>
#include <string>

#include "art/Art.h"
#include "art/IconLayout.h"
#include "data/BoardMetrics.h"
#include "data/GameLevelConfigVorn.h"
#include "platform/BoxCollider2D.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr int kShapeKinds = 65;
constexpr const char* kTouchName = "tuxin-touch";
constexpr int kBodyOrder = 10;
constexpr int kIconOrder = 12;
constexpr Vec2 kIconSize{0.5f, 0.5f};
constexpr Vec2 kChildIconSize{0.4f, 0.4f};
constexpr Vec2 kMarkerAcross{0.5f, 0.16f};
constexpr float kRopeWidth = 0.1f;
constexpr float kLockCountDrop = -0.09f;
constexpr float kLockCountScale = 0.62f;
/// A rope stops this far short of the piece's edge at each end.
constexpr float kRopeInset = 0.05f;

Node* Icon(Node& parent, const char* name, const std::string& sprite, Vec2 size, Vec3 at, int order = kIconOrder) {
  Node* n = parent.CreateChild(name);
  n->SetLocalPosition(at);
  auto* r = n->AddComponent<SpriteRenderer>();
  r->sprite = {sprite, size};
  r->sortingOrder = order;
  return n;
}

Node* Label(Node& parent, const char* name) {
  Node* n = parent.CreateChild(name);
  n->AddComponent<Text>();
  return n;
}

// Cell sides not shared with another cell of the same shape: the most joints it can have.
std::size_t FreeSides(const std::vector<Vec2i>& cells) {
  std::size_t sides = 0;
  for (Vec2i c : cells)
    for (Vec2i d : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}})
      if (std::find(cells.begin(), cells.end(), c + d) == cells.end()) ++sides;
  return sides;
}

struct Geometry {
  std::vector<Vec2i> cells;
  Vec2 size{1, 1};
  Vec3 centre{};
};

Geometry GeometryOf(int id) {
  Geometry g;
  const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(id);
  if (!entry || entry->lisPos.empty()) {
    g.cells = {{0, 0}};
    return g;
  }
  g.cells = entry->lisPos;
  int minX = 0, minY = 0;
  for (Vec2i c : g.cells) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
  }
  g.size = {static_cast<float>(entry->width), static_cast<float>(entry->height)};
  g.centre = {static_cast<float>(minX) + (g.size.x - 1) * 0.5f, static_cast<float>(minY) + (g.size.y - 1) * 0.5f, 0};
  return g;
}

void AddBody(Node& root, ShapeEntity& shape, int id, const Geometry& g) {
  Node* body = root.CreateChild("tuxin");
  body->SetLocalPosition(g.centre);
  auto* r = body->AddComponent<SpriteRenderer>();
  const bool cover = id > ShapeEntity::kLastPlainShape;
  r->sprite = {(cover ? "cover/" : "shape/") + std::to_string(id), g.size};
  r->sortingOrder = kBodyOrder;
  shape.spriteRenderer = r;
  for (Vec2i c : g.cells) {
    auto* box = body->AddComponent<BoxCollider2D>();
    box->SetSize({kShapeCellBox, kShapeCellBox});
    box->SetEdgeRadius(kShapeEdgeRadius);
    box->SetOffset({static_cast<float>(c.x) - g.centre.x, static_cast<float>(c.y) - g.centre.y});
  }
  for (int colour = 1; colour <= kColourCount; ++colour) {
    shape.uimgColor.push_back({"shape/" + std::to_string(id) + "/" + std::to_string(colour), g.size});
    shape.uChildColor.push_back({"icon/child/" + std::to_string(colour), kChildIconSize});
  }
  // The body's boxes stay inside their cells, so a press on the seam between two cells of one
  // piece would miss them; full-cell boxes beside the body take those presses. They only answer
  // the press query, so they stay out of the physics world.
  Node* touch = root.CreateChild(kTouchName);
  touch->SetLocalPosition(g.centre);
  for (Vec2i c : g.cells) {
    auto* box = touch->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetCornerBevel(false);
    box->SetTrigger(true);
    box->SetQueryOnly(true);
    box->SetOffset({static_cast<float>(c.x) - g.centre.x, static_cast<float>(c.y) - g.centre.y});
  }
  shape.uLight = Icon(root, "light", "shape/" + std::to_string(id) + "/light", g.size, g.centre, kBodyOrder + 1);
}

void AddHazardIcons(Node& root, ShapeEntity& shape, const Geometry& g, IconLayout& layout) {
  const Vec3 c = g.centre;
  const Vec3 spot{layout.spot.x, layout.spot.y, 0};
  Node* holder = root.CreateChild("childroot");
  holder->SetLocalPosition(c);
  shape.childroot = holder;
  shape.childIcon = Icon(*holder, "childIcon", "icon/child", kChildIconSize, spot - c);

  Node* arrow = root.CreateChild("arrow");
  arrow->SetLocalPosition(spot);
  shape.uArrow = arrow;
  shape.uArrowUpDown = Icon(*arrow, "arrowUpDown", "icon/arrow-updown", kIconSize, {});
  shape.uArrowLeftRight = Icon(*arrow, "arrowLeftRight", "icon/arrow-leftright", kIconSize, {});

  Node* freeze = Icon(root, "freeze", "icon/ice", g.size, c, kIconOrder + 1);
  shape.uFreeze = freeze;
  shape.uFreezeCount = Label(*freeze, "freezeCount");
  shape.uFreezeCount->SetLocalPosition(spot - c);
  shape.uStarsign = Icon(root, "star", "icon/star", kIconSize, spot);

  Node* lock = root.CreateChild("lockRoot");
  lock->SetLocalPosition(spot);
  shape.uLockRoot = lock;
  Icon(*lock, "lock", "icon/lock", kIconSize, {});
  // In the padlock's body, under its shackle, so the count never hides what the icon is.
  shape.uLockCount = Label(*lock, "lockCount");
  shape.uLockCount->SetLocalPosition({0, kLockCountDrop, 0});
  shape.uLockCount->SetLocalScale({kLockCountScale, kLockCountScale, 1});

  shape.uKey = Icon(root, "key", "icon/key", kIconSize, spot);
  shape.uScissors = Icon(root, "scissors", "icon/scissors", kIconSize, spot);

  // Behind the icons, which may share the spot with them.
  const IconLayout::Run run = IconLayout::Column(g.cells, layout.spot);
  Node* ropes = root.CreateChild("ropeRoot");
  ropes->SetLocalPosition({layout.spot.x, run.centreY, 0});
  shape.uRopeRoot = ropes;
  for (std::size_t i = 0; i < ShapeEntity::kRopeSprites; ++i) {
    Node* rope = Icon(*ropes, "rope", "icon/rope", {kRopeWidth, run.length - 2 * kRopeInset}, {}, kIconOrder - 1);
    shape.uRope.emplace_back(rope);
    layout.ropes.emplace_back(rope);
  }

  Node* boom = Icon(root, "boom", "icon/bomb", kIconSize, spot);
  shape.uBoom = boom;
  shape.uBoomTime = Label(*boom, "boomTime");
}

void AddGlueAndLabels(Node& root, ShapeEntity& shape, const Geometry& g, const IconLayout& layout) {
  shape.uAdhesionChild = root.CreateChild("adhesionChild");
  Node* glue = root.CreateChild("adhesionRoot");
  shape.uAdhesionRoot = glue;
  const std::size_t pool = FreeSides(g.cells);
  for (std::size_t i = 0; i < pool; ++i) shape.uAdhesionList.emplace_back(Icon(*glue, "glue", "glue/v", {}, {}));
  shape.mHeng = {"glue/h", kMarkerAcross};
  shape.mShu = {"glue/v", {kMarkerAcross.y, kMarkerAcross.x}};

  Node* count = Label(root, "coverCount");
  count->SetLocalPosition({layout.spot.x, layout.spot.y, 0});
  shape.uCoverCount = count;
  Node* effect = root.CreateChild("effect");
  effect->SetLocalPosition(g.centre);
  shape.uEffect = effect;
}

std::unique_ptr<Node> Shape(int id) {
  const Geometry g = GeometryOf(id);
  auto root = Node::Make("Shape" + std::to_string(id));
  auto* shape = root->AddComponent<ShapeEntity>();
  auto* body = root->AddComponent<Rigidbody2D>();
  body->SetBodyType(BodyType::Kinematic);
  body->SetContinuous(true);
  AddBody(*root, *shape, id, g);
  auto* layout = root->AddComponent<IconLayout>();
  layout->spot = IconLayout::Spot(g.cells, {g.centre.x, g.centre.y});
  AddHazardIcons(*root, *shape, g, *layout);
  AddGlueAndLabels(*root, *shape, g, *layout);
  // What blocks the piece first, then what it carries. The ice count and the child's badge hang
  // under holders on the box's centre.
  const Vec2 box{g.centre.x, g.centre.y};
  for (const auto& [node, parentAt] : {std::pair{shape->uLockRoot, Vec2{}}, {shape->uKey, Vec2{}}, {shape->uScissors, Vec2{}},
                                       {shape->uFreezeCount, box}, {shape->uCoverCount, Vec2{}}, {shape->uBoom, Vec2{}},
                                       {shape->uArrow, Vec2{}}, {shape->uStarsign, Vec2{}}, {shape->childIcon, box}})
    layout->items.push_back({node, parentAt});
  return root;
}

}  // namespace

void RegisterShapeArt(Resources& resources) {
  for (int id = 1; id <= kShapeKinds; ++id)
    resources.RegisterTemplate("shapebf/Shape" + std::to_string(id), [id] { return Shape(id); });
}

}  // namespace sg
