// Board cells, obstacles and floor tiles.

#include <memory>
#include <string>

#include "art/Art.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "data/BoardMetrics.h"
#include "data/GameLevelConfigVorn.h"
#include "platform/BoxCollider2D.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace sg {
namespace {

constexpr int kObstacleKinds = 14;
constexpr int kWalkKinds = 10;
constexpr int kCellSortingOrder = -10;
constexpr int kWalkSortingOrder = -5;
constexpr float kHoleFill = 1.04f;

// A hole in the board's outline, drawn in the walls' colour under the wall pieces around it.
std::unique_ptr<Node> Hole() {
  auto node = Node::Make("hole");
  auto* r = node->AddComponent<SpriteRenderer>();
  // A little over a cell, so two holes side by side leave no seam of the backdrop between them.
  r->sprite = {"wall/side", {kHoleFill, kHoleFill}};
  r->sortingOrder = kCellSortingOrder;
  return node;
}

std::unique_ptr<Node> Cell() {
  auto node = Node::Make("map");
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite = {"cell", {1, 1}};
  r->sortingOrder = kCellSortingOrder;
  return node;
}

// One solid box per catalogue cell, offset from the obstacle's first cell.
std::unique_ptr<Node> Obstacle(int id) {
  auto node = Node::Make("Obs" + std::to_string(id));
  node->AddComponent<ObsEntity>();
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite = {"obstacle/" + std::to_string(id), {1, 1}};
  if (const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindObstacle(id)) {
    for (Vec2i cell : entry->lisPos) {
      auto* box = node->AddComponent<BoxCollider2D>();
      box->SetSize({kFixedCellBox, kFixedCellBox});
      box->SetOffset({static_cast<float>(cell.x), static_cast<float>(cell.y)});
    }
  }
  return node;
}

std::unique_ptr<Node> FloorTile(int id) {
  auto node = Node::Make("terrain" + std::to_string(id));
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite = {"walk/" + std::to_string(id), {1, 1}};
  r->sortingOrder = kWalkSortingOrder;
  node->AddComponent<BoxCollider2D>()->SetSize({kFixedCellBox, kFixedCellBox});
  // The tile finds its own collider at set-up.
  node->AddComponent<WalkEntity>();
  return node;
}

}  // namespace

void RegisterBoardArt(Resources& resources) {
  resources.RegisterTemplate("shapebf/map", Cell);
  resources.RegisterTemplate("shapebf/hole", Hole);
  for (int id = 1; id <= kObstacleKinds; ++id)
    resources.RegisterTemplate("Obstacl/Obs" + std::to_string(id), [id] { return Obstacle(id); });
  for (int id = 1; id <= kWalkKinds; ++id)
    resources.RegisterTemplate("walk/terrain" + std::to_string(id), [id] { return FloorTile(id); });
}

}  // namespace sg
