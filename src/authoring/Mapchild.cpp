/*
 * Keeps the authoring map's layout, cell mask and dropped pieces in step with the values a
 * designer edits. A change on the map positions its child tiles, then rebuilds gameObjects and
 * MapString; a change on a tile toggles its child node, asks the map for a new mask and may copy a
 * palette template. The walkable flags are the source and MapString is derived from them. A tile
 * reaches its map through its parent node, and child order decides which cell a tile stands for.
 */
#include "authoring/Mapchild.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace sg::authoring {

void ReflushName(Node& node) {
  std::string name;
  for (char c : node.name)
    if (c != ' ') name += c;
  // Runs once the spaces are gone: "Shape3 (1)" has become "Shape3(1)" and ends as "Shape3".
  if (const std::size_t paren = name.find('('); paren != std::string::npos) name.resize(paren);
  node.name = name;
}

std::string TileName(int column, int row) { return std::to_string(column) + "-" + std::to_string(row); }

void mapchild::OnValueChanged() {
  Node* root = GetNode();
  Log::Error(fmt::format("地图 宽： {0},高：{1},地图块数量：{2}", Width, Height, root->ChildCount()));
  Width = std::clamp(Width, 0, kMaxMapWidth);
  Height = std::clamp(Height, 0, kMaxMapHeight);
  gameObjects.assign(static_cast<std::size_t>(Width), std::vector<Ref<Node>>(static_cast<std::size_t>(Height)));
  for (int c = 0; c < kMaxMapWidth; ++c) {
    for (int r = 0; r < kMaxMapHeight; ++r) {
      // The stride is kMaxMapHeight whatever Height is: column 2, row 3 is child 27 even on a map
      // 5 rows high, so a resize does not hand a cell to another tile.
      const std::size_t index = static_cast<std::size_t>(c * kMaxMapHeight + r);
      if (index >= root->ChildCount()) continue;
      Node* tile = root->Child(index);
      Tarrin* tarrin = tile->GetComponent<Tarrin>();
      const bool inside = c < Width && r < Height;
      if (inside) {
        tile->SetLocalPosition({static_cast<float>(c), static_cast<float>(r), 0});
        tile->name = TileName(c, r);
        gameObjects[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = tile;
      } else {
        tile->SetLocalPosition({c + kAwayOffset, r + kAwayOffset, 0});
      }
      if (tarrin) {
        // Without regenerate the flag stays as it was, also on tiles moved away, so shrinking and
        // then enlarging the map brings the old holes back.
        if (regenerate) tarrin->walkable = inside;
        tarrin->ReflushTarrin();
      }
    }
  }
  regenerate = false;
  // The mask follows what each tile shows (its walkable cell), so holes survive a resize.
  ReflushMapData();
}

void mapchild::CollectTiles() {
  const Node* root = GetNode();
  gameObjects.assign(static_cast<std::size_t>(std::max(Width, 0)), std::vector<Ref<Node>>(static_cast<std::size_t>(std::max(Height, 0))));
  for (int c = 0; c < Width; ++c)
    for (int r = 0; r < Height; ++r) {
      const std::size_t index = static_cast<std::size_t>(c * kMaxMapHeight + r);
      if (index < root->ChildCount()) gameObjects[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = root->Child(index);
    }
}

void mapchild::ReflushMapData() {
  CollectTiles();
  MapString.clear();
  // Unlike the child index, the text is packed by Height: with Width 2 and Height 3 it has 6
  // characters and cell 1-2 is the last. A missing tile counts as 0.
  for (const auto& column : gameObjects)
    for (const Ref<Node>& tile : column) {
      const Tarrin* t = tile ? tile->GetComponent<Tarrin>() : nullptr;
      MapString += t && t->walkable ? '1' : '0';
    }
}

void Tarrin::OnValueChanged() {
  ReflushTarrin();
  ReflushShapeState();
}

void Tarrin::ReflushTarrin() {
  if (Node* c = child.get()) c->SetActive(walkable);
  Node* parent = GetNode()->Parent();
  if (parent && parent->name == "Map")
    if (auto* map = parent->GetComponent<mapchild>()) map->ReflushMapData();
}

namespace {

// Copies palette entry `kind` - 1 under the palette root at the tile's x and y.
Node* Drop(Node* root, const std::vector<const Template*>& palette, int kind, Vec3 at) {
  if (!root || kind < 1 || kind > static_cast<int>(palette.size()) || !palette[static_cast<std::size_t>(kind - 1)]) return nullptr;
  Node* copy = Resources::Instantiate(*palette[static_cast<std::size_t>(kind - 1)], root);
  copy->SetLocalPosition(at);
  ReflushName(*copy);
  return copy;
}

}  // namespace

Node* Tarrin::ReflushShapeState() {
  if (!createPiece) return nullptr;
  // Cleared before the map and palettes are looked up, so a drop that fails uses up the tick as
  // well.
  createPiece = false;
  Node* parent = GetNode()->Parent();
  const mapchild* map = parent ? parent->GetComponent<mapchild>() : nullptr;
  if (!map) return nullptr;
  const Vec3 p = GetNode()->LocalPosition();
  // One piece per tick: a shape goes before an obstacle and an obstacle before a floor tile. A
  // shape drop that fails does not fall through to the next kind.
  if (shapeType != ShapeType::None) {
    const auto* palette = map->uShape ? map->uShape->GetComponent<shaperoot>() : nullptr;
    return palette ? Drop(map->uShape.get(), palette->uShape, static_cast<int>(shapeType), {p.x, p.y, 0}) : nullptr;
  }
  if (obsType != ObsType::None) {
    const auto* palette = map->uObs ? map->uObs->GetComponent<Obsroot>() : nullptr;
    return palette ? Drop(map->uObs.get(), palette->uObs, static_cast<int>(obsType), {p.x, p.y, 0}) : nullptr;
  }
  if (walkType != WalkEnum::Kong && map->uWalk) {
    const auto* palette = map->uWalk->GetComponent<walk>();
    constexpr float kFloorDepth = 0.01f;
    return palette ? Drop(map->uWalk.get(), palette->gameObjs, static_cast<int>(walkType), {p.x, p.y, kFloorDepth}) : nullptr;
  }
  return nullptr;
}

}  // namespace sg::authoring
