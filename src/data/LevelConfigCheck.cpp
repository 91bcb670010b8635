#include "data/LevelConfigCheck.h"

#include <cmath>
#include <cstdint>

#include "data/GameLevelConfigVorn.h"
#include "data/WallType.h"

namespace sg {
namespace {

/// Hazard counts (ice, locks, bomb seconds) a level may carry: three digits on the label.
constexpr int kMostHazardCount = 999;
constexpr int kFirstColour = 1;
constexpr int kLastColour = 13;
/// A shape has six rope pictures.
constexpr std::size_t kMostRopes = 6;
/// A level's clock, in seconds: it must run, and stay far from the int's end when boosters add to it.
constexpr int kMostRunTime = 99999;
constexpr int kGluedGroup = 2;  // Embedded: 1 carries embedded children, 2 is a glued group
constexpr int kFirstCover = 24;
constexpr int kLastCover = 65;
// Sizes far beyond any level the game ships (9 x 12 cells, 17 pieces, 30 walls) that still keep
// the physics' pair buffer and the board's memory small.
constexpr int kMostSide = 64;
constexpr std::size_t kMostShapes = 512;  // members of glued and embedded groups included
constexpr std::size_t kMostWalls = 1024;
constexpr std::size_t kMostTiles = 4096;  // obstacles, and floor tiles: one per cell of the largest board
constexpr std::size_t kMostDoorCells = 64;
/// Positions in cells, and the camera anchor: a board is at most 64 cells wide.
constexpr float kMostCoordinate = 1000.f;
/// A shape's scale, either sign (mirrored), never zero.
constexpr float kLeastScale = 0.01f;
constexpr float kMostScale = 100.f;

// A field's place in the tree, rendered only when something is wrong: the check of a good
// level builds no text at all.
struct Where {
  const Where* parent = nullptr;
  const char* key = nullptr;  // null for a list item
  std::size_t index = 0;

  Where Field(const char* k) const { return {this, k, 0}; }
  Where Item(std::size_t i) const { return {this, nullptr, i}; }

  std::string Render() const {
    std::string out = parent ? parent->Render() : std::string();
    if (!key) {
      out += '[';
      out += std::to_string(index);
      out += ']';
    } else if (*key) {
      if (!out.empty()) out += '.';
      out += key;
    }
    return out;
  }
};

class Checker {
 public:
  explicit Checker(std::string& error) : error_(error) {}

  bool Level(const LevelConfig& level) {
    const Where root{nullptr, "", 0};
    if (!Coordinate(level.CreameraPoint.y, root.Field("CreameraPoint").Field("y"))) return false;
    if (!Map(level, root) || !Sizes(level, root)) return false;
    if (level.RunTime < 1 || level.RunTime > kMostRunTime)
      return Fail(root.Field("RunTime"), "is not a time of 1.." + std::to_string(kMostRunTime) + " seconds");
    level_ = &level;
    const Where walls = root.Field("wallDatas");
    for (std::size_t i = 0; i < level.wallDatas.size(); ++i) {
      if (!Wall(level.wallDatas[i], walls.Item(i))) return false;
    }
    const Where shapes = root.Field("shapeDatas");
    for (std::size_t i = 0; i < level.shapeDatas.size(); ++i) {
      if (!Shape(level.shapeDatas[i], shapes.Item(i), true)) return false;
    }
    const Where obstacles = root.Field("obstacles");
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
      if (!CoordinateXY(level.obstacles[i].Point, obstacles.Item(i).Field("Point"))) return false;
    }
    const Where walks = root.Field("walkDatas");
    for (std::size_t i = 0; i < level.walkDatas.size(); ++i) {
      if (!CoordinateXY(level.walkDatas[i].Point, walks.Item(i).Field("Point"))) return false;
    }
    if (level.bGuide != 0) {
      if (!Guide(level.startPoint, root.Field("startPoint")) || !Guide(level.endPoint, root.Field("endPoint"))) {
        return false;
      }
    }
    return true;
  }

 private:
  bool Map(const LevelConfig& level, const Where& root) {
    if (level.Width < 0) return Fail(root.Field("Width"), "is negative");
    if (level.Height < 0) return Fail(root.Field("Height"), "is negative");
    if (level.Width > kMostSide) return Fail(root.Field("Width"), "is above " + std::to_string(kMostSide));
    if (level.Height > kMostSide) return Fail(root.Field("Height"), "is above " + std::to_string(kMostSide));
    const auto cells = static_cast<std::int64_t>(level.Width) * level.Height;
    if (static_cast<std::int64_t>(level.MapData.size()) < cells) {
      return Fail(root.Field("MapData"), "is shorter than Width x Height (" + std::to_string(cells) + ")");
    }
    return true;
  }

  bool Sizes(const LevelConfig& level, const Where& root) {
    if (level.wallDatas.size() > kMostWalls) return Most(root.Field("wallDatas"), kMostWalls, "walls");
    if (level.obstacles.size() > kMostTiles) return Most(root.Field("obstacles"), kMostTiles, "obstacles");
    if (level.walkDatas.size() > kMostTiles) return Most(root.Field("walkDatas"), kMostTiles, "floor tiles");
    if (CountShapes(level.shapeDatas) > kMostShapes) return Most(root.Field("shapeDatas"), kMostShapes, "shapes");
    return true;
  }

  static std::size_t CountShapes(const std::vector<CTreeData>& shapes) {
    std::size_t n = shapes.size();
    for (const CTreeData& shape : shapes) n += CountShapes(shape.Children);
    return n;
  }

  bool Most(const Where& at, std::size_t most, const char* what) {
    return Fail(at, "has more than " + std::to_string(most) + " " + what);
  }

  bool Wall(const CWallData& wall, const Where& at) {
    if (!CoordinateXY(wall.point, at.Field("point"))) return false;
    if (!IsDoor(wall.WallType)) return true;
    if (!Colour(wall.ColorID, at.Field("ColorID"))) return false;
    if (wall.DoorPoint.size() > kMostDoorCells) return Most(at.Field("DoorPoint"), kMostDoorCells, "cells");
    if (!Count(wall.bFreeze, at.Field("bFreeze"))) return false;
    if (wall.bLock < 0) return Fail(at.Field("bLock"), "is negative");
    const Where cells = at.Field("DoorPoint");
    for (std::size_t i = 0; i < wall.DoorPoint.size(); ++i) {
      if (!ReadInt(wall.DoorPoint[i].x)) return Fail(cells.Item(i).Field("x"), "is absent or not an integer");
      if (!ReadInt(wall.DoorPoint[i].y)) return Fail(cells.Item(i).Field("y"), "is absent or not an integer");
    }
    return true;
  }

  // Children are read when Embedded is non-zero, except below an embedded child.
  bool Shape(const CTreeData& shape, const Where& at, bool childrenRead, bool topLevel = true) {
    if (!CoordinateXY(shape.point, at.Field("point")) || !Scale(shape.ShapeScale.x, at.Field("ShapeScale").Field("x")) ||
        !Scale(shape.ShapeScale.y, at.Field("ShapeScale").Field("y"))) {
      return false;
    }
    if (!Colour(shape.ColorID, at.Field("ColorID")) || !Hazards(shape, at) || !Marks(shape, at)) return false;
    if (topLevel && !CoverOnBoard(shape, at)) return false;
    if (!childrenRead) return true;
    if (shape.Embedded < 0 || shape.Embedded > kGluedGroup)
      return Fail(at.Field("Embedded"), "is " + std::to_string(shape.Embedded) +
                                            ", not 0 (no children), 1 (embedded children) or 2 (a glued group)");
    if (shape.Embedded == 0) return true;
    const Where children = at.Field("Children");
    for (std::size_t i = 0; i < shape.Children.size(); ++i) {
      if (!Shape(shape.Children[i], children.Item(i), shape.Embedded != 1, false)) return false;
    }
    return true;
  }

  bool Hazards(const CTreeData& shape, const Where& at) {
    if (!Count(shape.Freeze, at.Field("Freeze")) || !Count(shape.Lock, at.Field("Lock")) ||
        !Count(shape.Boom, at.Field("Boom"))) {
      return false;
    }
    if (shape.Scissors != 0 && !Colour(shape.Scissors, at.Field("Scissors"))) return false;
    const Where ropes = at.Field("eRope");
    if (shape.eRope.size() > kMostRopes) return Fail(ropes, "has more than 6 ropes");
    for (std::size_t i = 0; i < shape.eRope.size(); ++i) {
      if (!Colour(shape.eRope[i], ropes.Item(i))) return false;
      for (std::size_t j = 0; j < i; ++j) {
        if (shape.eRope[j] == shape.eRope[i]) return Fail(ropes.Item(i), "repeats colour " + std::to_string(shape.eRope[i]));
      }
    }
    return true;
  }

  // The marks a shape carries, and a cover's layers.
  bool Marks(const CTreeData& shape, const Where& at) {
    if (shape.Key != 0 && shape.Key != 1) return Fail(at.Field("Key"), "is not 0 (none) or 1 (a key)");
    if (shape.Starsign != 0 && shape.Starsign != 1) return Fail(at.Field("Starsign"), "is not 0 (plain) or 1 (a star)");
    // Fewer than one layer on a cover is the group check's to say, with the cover's other rules.
    if (shape.CoverCount > kMostHazardCount)
      return Fail(at.Field("CoverCount"), "is above " + std::to_string(kMostHazardCount));
    return true;
  }

  // A cover lies on board cells only: the layers of one standing off the board could never go.
  bool CoverOnBoard(const CTreeData& shape, const Where& at) {
    if (shape.ShapeID < kFirstCover || shape.ShapeID > kLastCover) return true;
    const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(shape.ShapeID);
    const std::optional<float> x = ReadFloat(shape.point.x), y = ReadFloat(shape.point.y);
    if (!entry || !x || !y) return true;  // an unknown shape is the board's to report
    const LevelConfig& level = *level_;
    const int ax = static_cast<int>(std::nearbyint(*x)), ay = static_cast<int>(std::nearbyint(*y));
    for (const Vec2i d : entry->lisPos) {
      const int cx = ax + d.x, cy = ay + d.y;
      const bool cell = cx >= 0 && cy >= 0 && cx < level.Width && cy < level.Height &&
                        level.MapData[static_cast<std::size_t>(cx) * static_cast<std::size_t>(level.Height) +
                                      static_cast<std::size_t>(cy)] != '0';
      if (!cell)
        return Fail(at.Field("point"), "puts a cover on (" + std::to_string(cx) + ", " + std::to_string(cy) +
                                           "), which is not a board cell");
    }
    return true;
  }

  bool Count(int value, const Where& at) {
    if (value < 0) return Fail(at, "is negative");
    if (value > kMostHazardCount) return Fail(at, "is above " + std::to_string(kMostHazardCount));
    return true;
  }

  bool Colour(int value, const Where& at) {
    if (value >= kFirstColour && value <= kLastColour) return true;
    return Fail(at, "is not a colour (1..13)");
  }

  bool Guide(const std::optional<PointVer3>& point, const Where& at) {
    if (!point) return Fail(at, "is absent and bGuide is set");
    return CoordinateXY(*point, at);
  }

  bool CoordinateXY(const PointVer3& p, const Where& at) {
    return Coordinate(p.x, at.Field("x")) && Coordinate(p.y, at.Field("y"));
  }

  bool Coordinate(const std::string& text, const Where& at) {
    const std::optional<float> v = ReadFloat(text);
    if (!v) return Fail(at, "is absent or not a number");
    if (std::fabs(*v) > kMostCoordinate) return Fail(at, "is outside -1000..1000");
    return true;
  }

  bool Scale(const std::string& text, const Where& at) {
    const std::optional<float> v = ReadFloat(text);
    if (!v) return Fail(at, "is absent or not a number");
    if (std::fabs(*v) < kLeastScale || std::fabs(*v) > kMostScale) return Fail(at, "is not a scale of 0.01..100 either way");
    return true;
  }

  bool Fail(const Where& at, const std::string& what) {
    error_ = at.Render() + ": " + what;
    return false;
  }

  std::string& error_;
  const LevelConfig* level_ = nullptr;
};

}  // namespace

bool CheckLevelConfig(const LevelConfig& level, std::string& error) { return Checker(error).Level(level); }

}  // namespace sg
