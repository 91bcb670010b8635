#pragma once
// The authoring map: `mapchild` on the map root lays out its 108 tiles (9 columns of 12, in
// column order) for the map size and keeps the cell mask; each tile (`Tarrin`) knows whether it
// belongs to the board and drops a shape, obstacle or floor tile from the palettes onto itself.
// These components run in the level editor only; each acts when a designer changes a value
// (OnValueChanged), and a tick box that triggers an action is cleared again once it has run.

#include <string>
#include <vector>

#include "data/LevelEnums.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace sg {
struct Template;
}

namespace sg::authoring {

inline constexpr int kMaxMapWidth = 9;
inline constexpr int kMaxMapHeight = 12;
inline constexpr int kTileCount = kMaxMapWidth * kMaxMapHeight;
/// Tiles outside the map are moved this far away, out of sight.
inline constexpr float kAwayOffset = 999;

/// Removes every space of the node's name and cuts it before the first "(", so that copies keep
/// their template's plain name.
void ReflushName(Node& node);
/// "3-7" for column 3, row 7.
std::string TileName(int column, int row);

class mapchild final : public Component {
 public:
  bool regenerate = false;  // 重新生成, one-shot
  int Width = 0;
  int Height = 0;
  int gameDuration = 0;  // 游戏时长: the level time the designer enters
  /// "1"/"0" per cell, column order; the layout of the level file's MapData.
  std::string MapString;
  Ref<Node> uWall, uShape, uObs, uWalk;
  /// gameObjects[c][r]: the tile of each cell inside the map.
  std::vector<std::vector<Ref<Node>>> gameObjects;

  void OnValueChanged();
  /// The mask from each tile's walkable flag.
  void ReflushMapData();

 private:
  void CollectTiles();
};

class Tarrin final : public Component {
 public:
  bool walkable = false;  // 可行走
  ShapeType shapeType = ShapeType::None;
  ObsType obsType = ObsType::None;
  WalkEnum walkType = WalkEnum::Kong;
  bool createPiece = false;  // 生成图形或障碍物, one-shot
  Ref<Node> child;

  void OnValueChanged();
  void ReflushTarrin();
  /// Drops the chosen piece; answers the copy (null when nothing was dropped).
  Node* ReflushShapeState();
};

/// The palettes: templates by kind (entry kind - 1).
class shaperoot final : public Component {
 public:
  std::vector<const Template*> uShape;
};
class Obsroot final : public Component {
 public:
  std::vector<const Template*> uObs;
};
class walk final : public Component {
 public:
  std::vector<const Template*> gameObjs;
};
/// Marks a floor-tile template with its kind.
class terrainwalk final : public Component {
 public:
  WalkEnum walk = WalkEnum::Kong;
};
/// On an obstacle template.
class Obs final : public Component {
 public:
  ObsType wallType = ObsType::None;
  ColorType colorType = ColorType::Wall;

  void OnValueChanged() { ReflushName(*GetNode()); }
};

}  // namespace sg::authoring
