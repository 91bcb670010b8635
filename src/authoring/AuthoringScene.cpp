/*
 * Builds the authoring scene entirely in code, from node templates to the finished tree.
 * RegisterAuthoringTemplates gives Resources a builder for each tile, shape, wall piece, obstacle
 * and floor, and BuildAuthoringScene then loads those templates by path into the palettes of the
 * ring, shape, obstacle and floor roots. Names tie the two halves together: PieceName and the path
 * helpers must give the same text when registering and when loading. Registration therefore has to
 * come first, and BuildAuthoringScene does it itself.
 */
#include "authoring/AuthoringScene.h"

#include <memory>

#include "authoring/AuthoredShape.h"
#include "authoring/AuthoredWall.h"
#include "authoring/Mapchild.h"
#include "data/BoardMetrics.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace sg::authoring {
namespace {

// Size of each shape's marker pool; Shape::Markers stops drawing contacts once all 16 are in use.
constexpr int kGlueMarkers = 16;
constexpr int kObstacleKinds = 14;
constexpr int kFloorKinds = 10;
constexpr int kLongestPiece = 12;
constexpr const char* kSideNames[] = {"left", "right", "up", "down"};  // wall types 1..4
constexpr const char* kCornerNames[] = {"leftUp", "RightUp", "leftDown", "RightDown"};  // 5..8

// Parts start hidden, and the refresh methods of Shape and wall switch on what the current values
// call for. Ask for a sprite where the part is to be tinted, since tinting skips nodes without a
// renderer.
Node* Part(Node& parent, const char* name, bool sprite = false) {
  Node* n = parent.CreateChild(name);
  n->SetActive(false);
  if (sprite) n->AddComponent<SpriteRenderer>();
  return n;
}

std::unique_ptr<Node> ShapeNode(int id) {
  auto root = Node::Make("Shape" + std::to_string(id));
  auto* s = root->AddComponent<Shape>();
  s->shapeType = static_cast<ShapeType>(id);
  s->record.ShapeID = id;
  s->record.ColorID = 1;
  s->record.ShapeScale = {"1", "1", "1"};
  s->spriteRenderer = root->AddComponent<SpriteRenderer>();
  // Filled from colour 1 upward because Shape::ReflushColor reads index colour - 1.
  for (int c = 1; c <= kColourCount; ++c) s->uimgColor.push_back("shape/" + std::to_string(id) + "/" + std::to_string(c));
  s->mHeng = "glue/heng";
  s->mShu = "glue/shu";
  s->childroot = Part(*root, "childroot");
  s->CoverText = Part(*root, "coverCount");
  s->uArrow = Part(*root, "arrow");
  // A child of the arrow node, so it shows only while that parent is active too; ReflushArrow
  // switches both.
  s->uArrowUpDown = Part(*s->uArrow, "upDown");
  s->uArrowLeftRight = Part(*s->uArrow, "leftRight");
  s->uFreeze = Part(*root, "freeze");
  s->uFreezeCount = Part(*s->uFreeze, "freezeCount");
  s->uStarsign = Part(*root, "star");
  s->uLockRoot = Part(*root, "lockRoot");
  s->uLock = Part(*s->uLockRoot, "lock");
  s->uLockCount = Part(*s->uLockRoot, "lockCount");
  s->uKey = Part(*root, "key");
  s->uScissors = Part(*root, "scissors", true);
  s->uRopeRoot = Part(*root, "ropeRoot");
  // All ropes have the same name and are told apart only by their place in uRope, which is also
  // the index into debufColor.
  for (int i = 0; i < Shape::kMaxRopes; ++i) s->uRope.emplace_back(Part(*s->uRopeRoot, "rope", true));
  s->uBoom = Part(*root, "boom");
  s->uBoomTime = Part(*s->uBoom, "boomTime");
  s->uAdhesionChild = Part(*root, "adhesionChild");
  s->uAdhesionRoot = Part(*root, "adhesionRoot");
  for (int i = 0; i < kGlueMarkers; ++i) s->uAdhesionList.emplace_back(Part(*s->uAdhesionRoot, "glue", true));
  return root;
}

std::unique_ptr<Node> WallNode(const std::string& name, int type) {
  auto root = Node::Make(name);
  auto* w = root->AddComponent<wall>();
  w->wallType = static_cast<WallType>(type);
  w->record.ObjName = name;
  w->record.WallType = type;
  w->spriteRenderer = root->AddComponent<SpriteRenderer>();
  for (int c = 1; c <= kColourCount; ++c) w->spritesimg.push_back("door/" + std::to_string(c));
  // No member refers to this part: wall::ReflushSprite finds it by this exact name, as it does
  // "xingzuo" and "jixie".
  Part(*root, "GameObject");
  w->uiXingZuo = Part(*root, "xingzuo");
  w->uiJiXie = Part(*root, "jixie");
  w->uiChild = Part(*root, "child");
  w->uiBing = Part(*root, "ice");
  w->uishuliang = Part(*w->uiBing, "iceCount");
  w->uLock = Part(*root, "lock");
  return root;
}

const Template* Load(const Resources& r, const std::string& path) { return r.LoadTemplate(path); }

}  // namespace

std::string ShapeTemplate(int shapeId) { return "authoring/Shape" + std::to_string(shapeId); }
std::string WallTemplate(const std::string& pieceName) { return "authoring/wall/" + pieceName; }

std::string PieceName(int t, int length) {
  const std::string n = std::to_string(length);
  if (t >= 1 && t <= 4) return std::string("wall-") + kSideNames[t - 1] + "_" + n;
  if (t >= 5 && t <= 8) return std::string("wall-") + kCornerNames[t - 5];
  // The remainder folds the three door kinds onto one name per side: types 9, 13 and 17 all give
  // "door-left_2" for length 2. The number after the underscore is what wall::ReflushPoint reads
  // back as the door length, so the format must stay.
  if (wall::IsDoorType(t)) return std::string("door-") + kSideNames[(t - 9) % 4] + "_" + n;
  if (t >= 21 && t <= 64) return "bend_" + std::to_string(t);
  return "";
}

void RegisterAuthoringTemplates(Resources& resources) {
  // The tile is registered first and stands for the whole set, so a second scene on the same
  // Resources skips everything below.
  if (resources.LoadTemplate("authoring/tile")) return;
  resources.RegisterTemplate("authoring/tile", [] {
    auto tile = Node::Make("tile");
    auto* t = tile->AddComponent<Tarrin>();
    t->child = Part(*tile, "cell");
    return tile;
  });
  resources.RegisterTemplate("authoring/ring", [] { return Node::Make("BlueTile"); });
  for (int id = kFirstPlainShape; id <= kLastCoverShape; ++id)
    resources.RegisterTemplate(ShapeTemplate(id), [id] { return ShapeNode(id); });
  for (int id = 1; id <= kObstacleKinds; ++id)
    resources.RegisterTemplate("authoring/Obs" + std::to_string(id), [id] {
      auto n = Node::Make("Obs" + std::to_string(id));
      n->AddComponent<Obs>()->wallType = static_cast<ObsType>(id);
      return n;
    });
  for (int id = 1; id <= kFloorKinds; ++id)
    resources.RegisterTemplate("authoring/terrain" + std::to_string(id), [id] {
      auto n = Node::Make("terrain" + std::to_string(id));
      n->AddComponent<terrainwalk>()->walk = static_cast<WalkEnum>(id);
      return n;
    });
  for (int t = 1; t <= 64; ++t) {
    // Straight walls get one template per length up to 12 and doors up to kWidestDoor; corners and
    // bends exist in a single size.
    const int lengths = (t >= 1 && t <= 4) ? kLongestPiece : wall::IsDoorType(t) ? kWidestDoor : 1;
    for (int n = 1; n <= lengths; ++n) {
      const std::string name = PieceName(t, n);
      // Door types 13 to 20 produce names already taken by 9 to 12, so the first registration
      // stays and the shared template carries the lower type. walltouch::CreaterDoorOrWall sets
      // the real type on the copy.
      if (!resources.LoadTemplate(WallTemplate(name)))
        resources.RegisterTemplate(WallTemplate(name), [name, t] { return WallNode(name, t); });
    }
  }
}

AuthoringScene BuildAuthoringScene(Scene& scene, const std::string& name) {
  Resources& r = scene.Resources();
  RegisterAuthoringTemplates(r);
  AuthoringScene a;
  a.root = scene.CreateNode(name);
  // The tree is handed back inactive; nothing in this function switches it on.
  a.root->SetActive(false);
  Node* map = a.root->CreateChild("Map");
  a.map = map->AddComponent<mapchild>();
  for (int i = 0; i < kTileCount; ++i) Resources::Instantiate(*Load(r, "authoring/tile"), map);
  Node* walls = a.root->CreateChild("Wall");
  a.ring = walls->AddComponent<textall>();
  // Both GenerateWalls and the search for door cells reach the map through this reference and do
  // nothing without it.
  a.ring->uMap = map;
  a.ring->wallMap = Load(r, "authoring/ring");
  // wallJiao holds top-left, bottom-left, top-right, bottom-right.
  a.ring->wallJiao = {Load(r, WallTemplate("wall-leftUp")), Load(r, WallTemplate("wall-leftDown")),
                      Load(r, WallTemplate("wall-RightUp")), Load(r, WallTemplate("wall-RightDown"))};
  // Pushed in order of length, since PieceTemplate looks up index length - 1.
  for (int n = 1; n <= kLongestPiece; ++n) {
    a.ring->LeftWall.push_back(Load(r, WallTemplate(PieceName(1, n))));
    a.ring->RightWall.push_back(Load(r, WallTemplate(PieceName(2, n))));
    a.ring->UpWall.push_back(Load(r, WallTemplate(PieceName(3, n))));
    a.ring->DownWall.push_back(Load(r, WallTemplate(PieceName(4, n))));
  }
  // Types 9 to 12 are enough here, because the other door kinds resolve to the same templates.
  for (int n = 1; n <= kWidestDoor; ++n) {
    a.ring->LeftDoor.push_back(Load(r, WallTemplate(PieceName(9, n))));
    a.ring->RightDoor.push_back(Load(r, WallTemplate(PieceName(10, n))));
    a.ring->UpDoor.push_back(Load(r, WallTemplate(PieceName(11, n))));
    a.ring->DownDoor.push_back(Load(r, WallTemplate(PieceName(12, n))));
  }
  // Must list the groups in the same order as textall::PieceTemplate, which finds a bend by the
  // same arithmetic; swapping two here would make the cursor place the wrong pieces.
  textall::Group* groups[] = {&a.ring->GuaiXIao, &a.ring->GuaiDa,   &a.ring->GuaiU,    &a.ring->GuaiLianJie,
                              &a.ring->GuaiU2x3, &a.ring->Guaiu2x2, &a.ring->GuaiU3x3, &a.ring->Guaiu3x2,
                              &a.ring->GuaiL2x2, &a.ring->Guai73x1, &a.ring->Guaiu1x3};
  // Types 21 to 64 are 44 bends, filling 11 groups of 4 exactly: type 64 lands in group 10, entry
  // 3.
  for (int t = 21; t <= 64; ++t)
    (*groups[(t - 21) / 4])[static_cast<std::size_t>((t - 21) % 4)] = Load(r, WallTemplate(PieceName(t, 1)));
  // The cursor has to be a direct child of the wall root, because it looks for the textall on its
  // parent and adds new pieces there.
  Node* cursor = walls->CreateChild("walltouch");
  a.cursor = cursor->AddComponent<walltouch>();
  a.cursor->uChild = Part(*cursor, "cursor");

  a.shapes = a.root->CreateChild("Shape");
  auto* shapes = a.shapes->AddComponent<shaperoot>();
  // The palette starts at kFirstPlainShape, so a shape's index is its id minus that value.
  for (int id = kFirstPlainShape; id <= kLastCoverShape; ++id) shapes->uShape.push_back(Load(r, ShapeTemplate(id)));
  a.obstacles = a.root->CreateChild("Obs");
  auto* obstacles = a.obstacles->AddComponent<Obsroot>();
  for (int id = 1; id <= kObstacleKinds; ++id) obstacles->uObs.push_back(Load(r, "authoring/Obs" + std::to_string(id)));
  a.walks = a.root->CreateChild("Walk");
  auto* floors = a.walks->AddComponent<walk>();
  for (int id = 1; id <= kFloorKinds; ++id) floors->gameObjs.push_back(Load(r, "authoring/terrain" + std::to_string(id)));
  // Set last, once all four roots exist, so that the map can reach the walls, shapes, obstacles
  // and floors around it.
  a.map->uWall = walls;
  a.map->uShape = a.shapes;
  a.map->uObs = a.obstacles;
  a.map->uWalk = a.walks;
  return a;
}

}  // namespace sg::authoring
