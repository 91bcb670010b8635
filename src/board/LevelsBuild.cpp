// The board's builders: cells, walls and doors, floor tiles, shapes with their cover relations,
// obstacles, the hairdryer prop and the drag hint.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "board/LevelHint.h"
#include "board/LevelsEntity.h"
#include "data/LevelGroupCheck.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "board/WallEntity.h"
#include "data/PointVer3.h"
#include "data/WallType.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "shapes/CellMath.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

constexpr float kSideOffset = 0.82f;
constexpr float kCornerOffset = 0.83f;
constexpr float kWalkDepth = 0.01f;
constexpr Vec3 kHairdryerLocal{0, -2.5f, -6.f};

bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

std::string Indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Side pieces keep the border line beyond the board; corners sit diagonally off the last cell.
Vec3 WallPosition(std::string_view name, Vec3 p) {
  // For a side piece only the axis across the border is truncated and offset; the other keeps its
  // fraction, so a piece centred between two cells stays centred. "wall-down" at (3.5, 0) lands at
  // (3.5, -0.82).
  const float ix = std::trunc(p.x), iy = std::trunc(p.y);
  Vec3 at = p;
  if (Has(name, "wall-down") || Has(name, "door-down"))
    at = {p.x, iy - kSideOffset, p.z};
  else if (Has(name, "wall-left") || Has(name, "door-left"))
    at = {ix - kSideOffset, p.y, p.z};
  else if (Has(name, "wall-right") || Has(name, "door-right"))
    at = {ix + kSideOffset, p.y, p.z};
  else if (Has(name, "wall-up") || Has(name, "door-up"))
    at = {p.x, iy + kSideOffset, p.z};

  // This second chain must follow the first, because "wall-leftDown" also contains "wall-left" and
  // has already been placed as a side piece. At (0, 0) it gets (-0.82, 0) there and (-0.83, -0.83)
  // here. "wall-RightDown" misses the first chain, as the match is case-sensitive.
  if (Has(name, "wall-leftDown"))
    at = {ix - kCornerOffset, iy - kCornerOffset, p.z};
  else if (Has(name, "wall-leftUp"))
    at = {ix - kCornerOffset, iy + kCornerOffset, p.z};
  else if (Has(name, "wall-RightDown"))
    at = {ix + kCornerOffset, iy - kCornerOffset, p.z};
  else if (Has(name, "wall-RightUp"))
    at = {ix + kCornerOffset, iy + kCornerOffset, p.z};
  return at;
}

const Template* Load(const Scene* scene, const std::string& path) {
  return scene ? scene->Resources().LoadTemplate(path) : nullptr;
}

}  // namespace

// Fills iMapArray, the grid of kFreeCell and kNoCell, along with the visible tiles. A size of zero
// or less, or empty data, leaves the grid empty and still counts as success; only data too short
// for the grid stops the build.
bool LevelsEntity::CreateMap(int width, int height, const std::string& mapData) {
  Node* map = Layer("Map");
  MapWidth = width;
  MapHeight = height;
  iMapArray.clear();
  if (width <= 0 || height <= 0 || mapData.empty()) return true;
  // The product is taken in 64 bits, so huge sizes cannot wrap round to a small number and pass.
  // The loop below reads one character per cell unchecked and relies on this test; surplus
  // characters are ignored.
  if (static_cast<std::int64_t>(width) * height > static_cast<std::int64_t>(mapData.size())) {
    BuildFault("MapData holds fewer than Width x Height cells");
    return false;
  }
  const Template* tile = Load(GetScene(), "shapebf/map");
  // A hole is filled as the walls are, so a shaped board reads as one frame around its cells
  // instead of walls with slits of the backdrop between them.
  const Template* hole = Load(GetScene(), "shapebf/hole");
  Node* holes = hole ? Layer("Holes") : nullptr;
  iMapArray.assign(static_cast<std::size_t>(width), std::vector<int>(static_cast<std::size_t>(height), kNoCell));
  std::size_t next = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // Characters run column by column: with height 12, cell (2, 3) is character 27. The position
      // advances for holes too, or later cells would shift. Anything but '0' makes a cell.
      if (mapData[next++] == '0') {
        if (holes) Resources::Instantiate(*hole, holes)->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
        continue;
      }
      // Recorded before the tile check, so the grid is complete even when the tile template is
      // absent.
      iMapArray[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = kFreeCell;
      if (!tile) continue;
      Node* cell = Resources::Instantiate(*tile, map);
      cell->name = std::to_string(x) + "-" + std::to_string(y);
      cell->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    }
  }
  if (!tile) Log::Error("load map path shapebf/map is null");
  return true;
}

// A record whose template is missing is logged and skipped, while a point or field that cannot be
// read ends the build with false. Both lists are emptied first, so a level without walls keeps no
// doors or locks from an earlier build.
bool LevelsEntity::CreateWall(const std::vector<CWallData>& wallDatas) {
  cDoorObject.clear();
  cLockObject.clear();
  Node* layer = Layer("Wall");
  if (wallDatas.empty()) {
    Log::Error("wallDatas data is null,level id " + std::to_string(StoredLevelId()));
    return true;
  }
  for (std::size_t i = 0; i < wallDatas.size(); ++i) {
    const CWallData& record = wallDatas[i];
    const std::string folder = Has(record.ObjName, "door") ? "door/" : "wall/";
    const Template* tpl = Load(GetScene(), folder + record.ObjName);
    if (!tpl) {
      Log::Error("load wall path " + folder + record.ObjName + " fail");
      continue;
    }
    Node* piece = Resources::Instantiate(*tpl, layer);
    auto p = ReadFloatXYZ(record.point);
    if (!p) {
      BuildFault(Indexed("wallDatas", i) + ".point is not a number");
      return false;
    }
    piece->SetLocalPosition(WallPosition(record.ObjName, *p));
    if (auto* wall = piece->GetComponent<WallEntity>()) {
      std::string fault;
      // The fault text comes back without its place in the list, so the record's index is put in
      // front, as in "wallDatas[3].".
      if (!wall->InitWall(record, &fault)) {
        BuildFault(Indexed("wallDatas", i) + "." + fault);
        return false;
      }
    }
    // Pieces whose type has no door side stay out of cDoorObject; the others are grouped by side.
    // The lock list is filled independently and needs both a positive bLock and a type that can
    // carry one.
    const ExitShapeDirection side = DoorSide(record.WallType);
    if (side != ExitShapeDirection::None) cDoorObject[static_cast<int>(side)].emplace_back(piece);
    if (record.bLock > 0 && CanCarryLock(record.WallType)) cLockObject.emplace_back(piece);
  }
  return true;
}

bool LevelsEntity::CreaterWalk(const std::vector<CWalkData>& walkDatas) {
  cWalkObject.clear();
  Node* layer = Layer("Walk");
  for (std::size_t i = 0; i < walkDatas.size(); ++i) {
    const CWalkData& record = walkDatas[i];
    const std::string path = "walk/terrain" + std::to_string(record.walkID);
    const Template* tpl = Load(GetScene(), path);
    if (!tpl) {
      Log::Error("load walk path " + path + " is null");
      continue;
    }
    // The point is read before the tile is created, so a bad record adds no node.
    auto p = ReadFloatXY(record.Point);
    if (!p) {
      BuildFault(Indexed("walkDatas", i) + ".Point is not a number");
      return false;
    }
    Node* tile = Resources::Instantiate(*tpl, layer);
    tile->SetLocalPosition({p->x, std::trunc(p->y), kWalkDepth});
    if (auto* walk = tile->GetComponent<WalkEntity>()) walk->InitWalk(record.walkID);
    cWalkObject.emplace_back(tile);
  }
  return true;
}

bool LevelsEntity::CreateShape(const std::vector<CTreeData>& shapeDatas) {
  cShapeObject.clear();
  Node* layer = Layer("Shape");
  if (shapeDatas.empty()) {
    Log::Error("shapeDatas data is null,level id " + std::to_string(StoredLevelId()));
    return true;
  }
  // Runs over the whole list before the first node is created, so a level with a group fault puts
  // no shapes on the board.
  if (std::string fault; !CheckLevelGroups(shapeDatas, fault)) {
    BuildFault(fault);
    return false;
  }
  std::vector<Ref<Node>> covers;
  for (std::size_t i = 0; i < shapeDatas.size(); ++i) {
    const CTreeData& record = shapeDatas[i];
    const Template* tpl = Load(GetScene(), "shapebf/Shape" + std::to_string(record.ShapeID));
    if (!tpl) {
      Log::Error("load wall path shapebf/Shape/" + std::to_string(record.ShapeID) + " is null");
      continue;
    }
    Node* node = Resources::Instantiate(*tpl, layer);
    auto p = ReadFloatXYZ(record.point);
    if (!p) {
      BuildFault(Indexed("shapeDatas", i) + ".point is not a number");
      return false;
    }
    node->SetLocalPosition(*p);
    // Shapes stand at z 0 whatever depth the record gives, and the position is settled before
    // InitShape runs on the node.
    node->SetLocalPosition({RoundHalfEven(p->x), RoundHalfEven(p->y), 0});
    auto* shape = node->GetComponent<ShapeEntity>();
    std::string fault;
    if (shape && !shape->InitShape(&record, true, &fault)) {
      BuildFault(Indexed("shapeDatas", i) + "." + fault);
      return false;
    }
    // Skipped records leave no gap, so a position in cShapeObject can differ from the record's
    // index.
    cShapeObject.emplace_back(node);
    if (record.ShapeID > ShapeEntity::kLastPlainShape) covers.emplace_back(node);
  }
  // Waits until the loop is done, since a cover may be listed before the shapes beneath it.
  if (!covers.empty()) LinkCovers(covers);
  return true;
}

// Links covers and shapes in both directions. One shared cell is enough: a cover on (2, 3) and (2,
// 4) takes in a shape on (2, 4) and (3, 4). A shape can lie under several covers, and a cover over
// several shapes.
void LevelsEntity::LinkCovers(const std::vector<Ref<Node>>& covers) {
  std::vector<std::pair<ShapeEntity*, std::vector<Vec2i>>> lids;
  for (const Ref<Node>& c : covers)
    if (auto* cover = c ? c->GetComponent<ShapeEntity>() : nullptr) lids.emplace_back(cover, cover->GetOtherVector());
  for (const Ref<Node>& s : cShapeObject) {
    auto* shape = s ? s->GetComponent<ShapeEntity>() : nullptr;
    // Covers are in cShapeObject too; without this test a cover would match its own cells and be
    // linked to itself.
    if (!shape || shape->IsCoverShape()) continue;
    const std::vector<Vec2i> cells = shape->GetOtherVector();
    for (auto& lid : lids) {
      ShapeEntity* cover = lid.first;
      const std::vector<Vec2i>& lidCells = lid.second;
      const bool overlaps = std::any_of(cells.begin(), cells.end(), [&](Vec2i c) {
        return std::find(lidCells.begin(), lidCells.end(), c) != lidCells.end();
      });
      if (!overlaps) continue;
      cover->mCoverList.emplace_back(s);
      shape->mCoverParent.emplace_back(cover->GetNode());
      // Reached once per overlapping cover, so a shape under two covers gets this call twice.
      shape->HideRestrict();
    }
  }
}

bool LevelsEntity::CreateObs(const std::vector<CObstacles>& obstacles) {
  cObstaclesObject.clear();
  Node* layer = Layer("Obstacles");
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const CObstacles& record = obstacles[i];
    const Template* tpl = Load(GetScene(), "Obstacl/Obs" + std::to_string(record.ObstacleID));
    if (!tpl) {
      Log::Error("load obs path Obstacl/Obs" + std::to_string(record.ObstacleID) + " is null");
      continue;
    }
    auto p = ReadFloatXYZ(record.Point);
    if (!p) {
      BuildFault(Indexed("obstacles", i) + ".Point is not a number");
      return false;
    }
    Node* node = Resources::Instantiate(*tpl, layer);
    // Unlike shapes, obstacles keep the point exactly as read, fractions and z included.
    node->SetLocalPosition(*p);
    if (auto* obs = node->GetComponent<ObsEntity>()) obs->InitObs(&record);
    cObstaclesObject.emplace_back(node);
  }
  return true;
}

// Also called at the end of a hairdryer pass, after the used prop has been destroyed, so the next
// use finds a fresh one. The prop stays hidden until UseItem shows it.
void LevelsEntity::CreaterHairdrye() {
  const Template* tpl = Load(GetScene(), "guide/Hairdrye");
  if (!tpl) {
    Log::Error("load Guide path guide/Hairdrye is null");
    return;
  }
  Node* prop = Resources::Instantiate(*tpl, GetNode());
  prop->name = "Hairdrye";
  prop->SetLocalPosition({0, 0, 0});
  uHairdrye = prop;
  if (Node* haird = prop->Find("Haird")) {
    // Half the width centres the part: 9 columns give x 4.5. Without a level config the value
    // comes from MapWidth, which CreateMap must have set by then.
    const float width = levelCfg ? static_cast<float>(levelCfg->Width) : static_cast<float>(MapWidth);
    haird->SetLocalPosition({width * 0.5f, kHairdryerLocal.y, kHairdryerLocal.z});
  }
  prop->SetActive(false);
}

// A missing template only means a level without a hint, but an unreadable point fails the build.
// HideHand is reset ahead of both, and uiHand is set only after the points were accepted.
bool LevelsEntity::CreateGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint) {
  HideHand = false;
  const Template* tpl = Load(GetScene(), "guide/Guide");
  if (!tpl) {
    Log::Error("load Guide path guide/Guide is null");
    return true;
  }
  Node* hint = Resources::Instantiate(*tpl, GetNode());
  hint->name = "Guide";
  hint->SetLocalPosition({0, 0, 0});
  if (auto* guide = hint->GetComponent<LevelHint>()) {
    std::string fault;
    if (!guide->InitGuide(startPoint, endPoint, &fault)) {
      BuildFault(fault);
      return false;
    }
  }
  uiHand = hint;
  return true;
}

}  // namespace sg
