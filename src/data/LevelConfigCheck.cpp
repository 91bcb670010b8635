#include "data/LevelConfigCheck.h"

#include <cstdint>

#include "data/WallType.h"

namespace sg {
namespace {

class Checker {
 public:
  explicit Checker(std::string& error) : error_(error) {}

  bool Level(const LevelConfig& level) {
    if (!Float(level.CreameraPoint.y, "CreameraPoint.y")) return false;
    if (!Map(level)) return false;
    for (std::size_t i = 0; i < level.wallDatas.size(); ++i) {
      if (!Wall(level.wallDatas[i], "wallDatas[" + std::to_string(i) + "]")) return false;
    }
    for (std::size_t i = 0; i < level.shapeDatas.size(); ++i) {
      if (!Shape(level.shapeDatas[i], "shapeDatas[" + std::to_string(i) + "]", true)) return false;
    }
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
      if (!FloatXY(level.obstacles[i].Point, "obstacles[" + std::to_string(i) + "].Point")) return false;
    }
    for (std::size_t i = 0; i < level.walkDatas.size(); ++i) {
      if (!FloatXY(level.walkDatas[i].Point, "walkDatas[" + std::to_string(i) + "].Point")) return false;
    }
    if (level.bGuide != 0) {
      if (!Guide(level.startPoint, "startPoint") || !Guide(level.endPoint, "endPoint")) return false;
    }
    return true;
  }

 private:
  bool Map(const LevelConfig& level) {
    if (level.Width < 0) return Fail("Width", "is negative");
    if (level.Height < 0) return Fail("Height", "is negative");
    const auto cells = static_cast<std::int64_t>(level.Width) * level.Height;
    if (static_cast<std::int64_t>(level.MapData.size()) < cells) {
      return Fail("MapData", "is shorter than Width x Height (" + std::to_string(cells) + ")");
    }
    return true;
  }

  bool Wall(const CWallData& wall, const std::string& at) {
    if (!FloatXY(wall.point, at + ".point")) return false;
    if (!IsDoor(wall.WallType)) return true;
    for (std::size_t i = 0; i < wall.DoorPoint.size(); ++i) {
      const std::string cell = at + ".DoorPoint[" + std::to_string(i) + "]";
      if (!ReadInt(wall.DoorPoint[i].x)) return Fail(cell + ".x", "is absent or not an integer");
      if (!ReadInt(wall.DoorPoint[i].y)) return Fail(cell + ".y", "is absent or not an integer");
    }
    return true;
  }

  // Children are read when Embedded is non-zero, except below an embedded child.
  bool Shape(const CTreeData& shape, const std::string& at, bool childrenRead) {
    if (!FloatXY(shape.point, at + ".point") || !FloatXY(shape.ShapeScale, at + ".ShapeScale")) return false;
    if (!childrenRead || shape.Embedded == 0) return true;
    for (std::size_t i = 0; i < shape.Children.size(); ++i) {
      const std::string child = at + ".Children[" + std::to_string(i) + "]";
      if (!Shape(shape.Children[i], child, shape.Embedded != 1)) return false;
    }
    return true;
  }

  bool Guide(const std::optional<PointVer3>& point, const std::string& at) {
    if (!point) return Fail(at, "is absent and bGuide is set");
    return FloatXY(*point, at);
  }

  bool FloatXY(const PointVer3& p, const std::string& at) {
    return Float(p.x, at + ".x") && Float(p.y, at + ".y");
  }

  bool Float(const std::string& text, const std::string& at) {
    return ReadFloat(text).has_value() || Fail(at, "is absent or not a number");
  }

  bool Fail(const std::string& at, const std::string& what) {
    error_ = at + ": " + what;
    return false;
  }

  std::string& error_;
};

}  // namespace

bool CheckLevelConfig(const LevelConfig& level, std::string& error) { return Checker(error).Level(level); }

}  // namespace sg
