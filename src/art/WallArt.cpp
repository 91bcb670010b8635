// Wall, corner, bend and door pieces. A side piece or door "<kind>-<side>_N" spans N cells; its
// collider runs along the whole piece, with its inner face on the board's edge.

#include <memory>
#include <string>

#include "art/Art.h"
#include "board/WallEntity.h"
#include "data/BoardMetrics.h"
#include "platform/BoxCollider2D.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"

namespace sg {
namespace {

constexpr int kFirstBend = 21;
constexpr int kLastBend = 64;
constexpr int kWallSortingOrder = 5;
constexpr int kDoorPartSortingOrder = 6;
constexpr const char* kSides[] = {"left", "right", "up", "down"};

bool Vertical(std::string_view side) { return side == "left" || side == "right"; }

// One cell is one unit along the edge: "left" with 3 cells gives {kWallThickness, 3}, "up" with 3
// gives {3, kWallThickness}. A name other than left or right counts as horizontal.
Vec2 PieceSize(std::string_view side, int cells) {
  const float n = static_cast<float>(cells);
  return Vertical(side) ? Vec2{kWallThickness, n} : Vec2{n, kWallThickness};
}

// Picture and collider take the same size, so the drawn area and the collision area agree. The
// caller owns the node.
std::unique_ptr<Node> Piece(const std::string& name, const std::string& sprite, Vec2 size) {
  auto node = Node::Make(name);
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite = {sprite, size};
  r->sortingOrder = kWallSortingOrder;
  node->AddComponent<BoxCollider2D>()->SetSize(size);
  node->AddComponent<WallEntity>();
  return node;
}

// Gets no collider, so the root's alone gives the door its shape.
Node* Part(Node& parent, const char* name, const std::string& sprite, Vec2 size) {
  Node* part = parent.CreateChild(name);
  auto* r = part->AddComponent<SpriteRenderer>();
  r->sprite = {sprite, size};
  r->sortingOrder = kDoorPartSortingOrder;
  return part;
}

// Starts as a Piece showing "door/0", then links the WallEntity to parts inside the same tree.
std::unique_ptr<Node> Door(const std::string& side, int cells) {
  const Vec2 size = PieceSize(side, cells);
  auto node = Piece("door-" + side + "_" + std::to_string(cells), "door/0", size);
  auto* wall = node->GetComponent<WallEntity>();
  wall->spriteRenderer = node->GetComponent<SpriteRenderer>();
  // Added in colour order from 1, with no entry for "door/0", so colour 3 is the third one added.
  for (int c = 1; c <= kColourCount; ++c) wall->spritesimg.push_back({"door/" + std::to_string(c), size});
  wall->uiDoor = Part(*node, "doorBody", "door/frame", size);
  wall->uiStar = Part(*node, "star", "icon/star-door", {0.5f, 0.5f});
  wall->uiSpecialOn = Part(*node, "leaf", "door/leaf", size);
  Node* lock = Part(*node, "lock", "icon/lock-right", {0.56f, 0.56f});
  // The lock shares its sorting order with the other parts, so depth is what sets it apart.
  lock->SetLocalPosition({0, 0, -0.05f});
  wall->uiSpecialOff = lock;
  // Both pictures have the size the lock part starts with, so swapping them does not resize it.
  wall->uRightLock = {"icon/lock-right", {0.56f, 0.56f}};
  wall->uLeftLock = {"icon/lock-left", {0.56f, 0.56f}};
  Node* ice = Part(*node, "ice", "door/ice", size);
  wall->uiBing = ice;
  Node* count = ice->CreateChild("iceCount");
  count->AddComponent<Text>();
  wall->uishuliang = count;
  wall->uEffect = node->CreateChild("effect");
  return node;
}

}  // namespace

void RegisterWallArt(Resources& resources) {
  for (const std::string side : kSides) {
    for (int n = 1; n <= kLongestWall; ++n) {
      const std::string name = "wall-" + side + "_" + std::to_string(n);
      // The builder captures copies, since the loop's variables are gone if it runs later. Side
      // "left" with n = 2 registers "wall/wall-left_2".
      resources.RegisterTemplate("wall/" + name,
                                 [name, side, n] { return Piece(name, "wall/side", PieceSize(side, n)); });
    }
    // Door composes the node's own name, such as "door-up_2", by the same pattern, so the two must
    // change together.
    for (int n = 1; n <= kWidestDoor; ++n)
      resources.RegisterTemplate("door/door-" + side + "_" + std::to_string(n), [side, n] { return Door(side, n); });
  }
  // Each outer corner has its own picture, rounded on the side that faces out.
  for (const std::string corner : {"leftDown", "leftUp", "RightDown", "RightUp"}) {
    resources.RegisterTemplate("wall/wall-" + corner, [corner] {
      return Piece("wall-" + corner, "wall/corner-" + corner, {kCornerSize, kCornerSize});
    });
  }
  // Bends and connectors fill a corner square of the outline; their art is centred on it.
  for (int t = kFirstBend; t <= kLastBend; ++t) {
    // Both bounds are included, giving 44 templates: 21 becomes "wall/bend_21" with the picture
    // "bend/21".
    const std::string name = "bend_" + std::to_string(t);
    resources.RegisterTemplate("wall/" + name, [name, t] {
      return Piece(name, "bend/" + std::to_string(t), {kCornerSize, kCornerSize});
    });
  }
}

}  // namespace sg
