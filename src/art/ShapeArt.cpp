// Shape templates "shapebf/Shape1".."shapebf/Shape65". The body sprite "tuxin" is centred on the
// shape's bounding box and carries one rounded box collider per catalogue cell; the icons sit on
// the body's centre; the glue-marker pool holds one marker per free cell side, enough for every
// joint the member can have.

#include <algorithm>
#include <memory>
#include <string>

#include "art/Art.h"
#include "art/ArtMetrics.h"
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
    box->SetSize({art::kShapeCellBox, art::kShapeCellBox});
    box->SetEdgeRadius(art::kShapeEdgeRadius);
    box->SetOffset({static_cast<float>(c.x) - g.centre.x, static_cast<float>(c.y) - g.centre.y});
  }
  for (int colour = 1; colour <= art::kColourCount; ++colour) {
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

void AddHazardIcons(Node& root, ShapeEntity& shape, const Geometry& g) {
  const Vec3 c = g.centre;
  Node* holder = root.CreateChild("childroot");
  holder->SetLocalPosition(c);
  shape.childroot = holder;
  shape.childIcon = Icon(*holder, "childIcon", "icon/child", kChildIconSize, {});

  Node* arrow = root.CreateChild("arrow");
  arrow->SetLocalPosition(c);
  shape.uArrow = arrow;
  shape.uArrowUpDown = Icon(*arrow, "arrowUpDown", "icon/arrow-updown", kIconSize, {});
  shape.uArrowLeftRight = Icon(*arrow, "arrowLeftRight", "icon/arrow-leftright", kIconSize, {});

  Node* freeze = Icon(root, "freeze", "icon/ice", g.size, c, kIconOrder + 1);
  shape.uFreeze = freeze;
  shape.uFreezeCount = Label(*freeze, "freezeCount");
  shape.uStarsign = Icon(root, "star", "icon/star", kIconSize, c);

  Node* lock = root.CreateChild("lockRoot");
  lock->SetLocalPosition(c);
  shape.uLockRoot = lock;
  Icon(*lock, "lock", "icon/lock", kIconSize, {});
  shape.uLockCount = Label(*lock, "lockCount");

  shape.uKey = Icon(root, "key", "icon/key", kIconSize, c);
  shape.uScissors = Icon(root, "scissors", "icon/scissors", kIconSize, c);

  Node* ropes = root.CreateChild("ropeRoot");
  ropes->SetLocalPosition(c);
  shape.uRopeRoot = ropes;
  for (std::size_t i = 0; i < ShapeEntity::kRopeSprites; ++i) {
    const float across = (static_cast<float>(i) - 2.5f) * 0.14f;
    shape.uRope.emplace_back(Icon(*ropes, "rope", "icon/rope", {0.1f, g.size.y}, {across, 0, 0}));
  }

  Node* boom = Icon(root, "boom", "icon/bomb", kIconSize, c);
  shape.uBoom = boom;
  shape.uBoomTime = Label(*boom, "boomTime");
}

void AddGlueAndLabels(Node& root, ShapeEntity& shape, const Geometry& g) {
  shape.uAdhesionChild = root.CreateChild("adhesionChild");
  Node* glue = root.CreateChild("adhesionRoot");
  shape.uAdhesionRoot = glue;
  const std::size_t pool = FreeSides(g.cells);
  for (std::size_t i = 0; i < pool; ++i) shape.uAdhesionList.emplace_back(Icon(*glue, "glue", "glue/v", {}, {}));
  shape.mHeng = {"glue/h", kMarkerAcross};
  shape.mShu = {"glue/v", {kMarkerAcross.y, kMarkerAcross.x}};

  Node* count = Label(root, "coverCount");
  count->SetLocalPosition(g.centre);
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
  AddHazardIcons(*root, *shape, g);
  AddGlueAndLabels(*root, *shape, g);
  return root;
}

}  // namespace

void RegisterShapeArt(Resources& resources) {
  for (int id = 1; id <= kShapeKinds; ++id)
    resources.RegisterTemplate("shapebf/Shape" + std::to_string(id), [id] { return Shape(id); });
}

}  // namespace sg
