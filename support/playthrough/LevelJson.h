#pragma once
// LevelJson: writes small level records the way the shipped level files are written (numbers of
// points as JSON strings, wall runs split around the doors), so a test states only the board,
// its doors and its pieces.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace sg::play {

class LevelJson final {
 public:
  enum Side { Up = 1, Down = 2, Left = 3, Right = 4 };
  enum class DoorKind { Plain, Mechanical, Star };

  /// A w x h board of full cells ringed by walls, with a 120 s clock and no doors or pieces.
  LevelJson(int width, int height, int id = 1) : width_(width), height_(height), id_(id) {
    map_.assign(static_cast<std::size_t>(width * height), '1');
  }

  /// A door on `cells` of the board's outer row or column on `side`, in the order given;
  /// `extra` adds fields such as bLock, bFreeze or bOpen.
  LevelJson& Door(Side side, std::vector<Vec2i> cells, int colour, DoorKind kind = DoorKind::Plain,
                  const nlohmann::ordered_json& extra = {}) {
    doors_.push_back({side, std::move(cells), colour, kind, extra});
    return *this;
  }

  /// A shape record at `at`; `extra` adds fields such as Arrow or Starsign.
  LevelJson& Piece(int shapeId, int colour, Vec2i at, const nlohmann::ordered_json& extra = {}) {
    nlohmann::ordered_json s = ShapeRecord(shapeId, colour, at);
    if (extra.is_object())
      for (const auto& [key, value] : extra.items()) s[key] = value;
    shapes_.push_back(std::move(s));
    return *this;
  }

  /// One member of a glued group: its catalogue id, colour and board cell.
  struct Member {
    int shapeId;
    int colour;
    Vec2i at;
  };

  /// A glued group: `main` is the shape record, `members` its Children, placed at their board
  /// cells (a glued member's point is a world position). `embedded` is the record's Embedded.
  LevelJson& Glued(Member main, const std::vector<Member>& members, int embedded = 2) {
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const Member& m : members) children.push_back(ShapeRecord(m.shapeId, m.colour, m.at));
    return Piece(main.shapeId, main.colour, main.at, {{"Embedded", embedded}, {"Children", std::move(children)}});
  }

  LevelJson& Obstacle(int obstacleId, Vec2i at) {
    obstacles_.push_back({{"ObstacleID", obstacleId}, {"ColorID", 0}, {"Point", Point(at.x, at.y)}});
    return *this;
  }

  /// A floor tile that lets only shapes of `colour` through.
  LevelJson& Tile(int colour, Vec2i at) {
    walks_.push_back({{"walkID", colour}, {"Point", Point(at.x, at.y)}});
    return *this;
  }

  LevelJson& RunTime(int seconds) {
    runTime_ = seconds;
    return *this;
  }

  nlohmann::ordered_json Json() const {
    nlohmann::ordered_json level = {{"ID", id_},
                                    {"CreameraPoint", Point(0, (height_ - 1) * 0.5f)},
                                    {"RunTime", runTime_},
                                    {"Width", width_},
                                    {"Height", height_},
                                    {"MapData", map_},
                                    {"wallDatas", Walls()},
                                    {"shapeDatas", shapes_}};
    if (!walks_.empty()) level["walkDatas"] = walks_;
    if (!obstacles_.empty()) level["obstacles"] = obstacles_;
    return level;
  }
  std::string Text() const { return Json().dump(); }

 private:
  struct DoorPlan {
    Side side;
    std::vector<Vec2i> cells;
    int colour;
    DoorKind kind;
    nlohmann::ordered_json extra;
  };

  static std::string Num(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }
  static nlohmann::ordered_json Point(float x, float y) { return {{"x", Num(x)}, {"y", Num(y)}, {"z", "0"}}; }

  static nlohmann::ordered_json ShapeRecord(int shapeId, int colour, Vec2i at) {
    return {{"point", Point(static_cast<float>(at.x), static_cast<float>(at.y))},
            {"ColorID", colour},
            {"ShapeID", shapeId},
            {"ShapeScale", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}};
  }

  static const char* SideName(Side side) {
    switch (side) {
      case Up: return "up";
      case Down: return "down";
      case Left: return "left";
      case Right: return "right";
    }
    return "up";
  }

  /// Wall types of the plain side walls and of the three door kinds, by side.
  static int WallType(Side side, bool door, DoorKind kind) {
    constexpr int kWall[] = {0, 3, 4, 1, 2};
    constexpr int kPlainDoor[] = {0, 11, 12, 9, 10};
    if (!door) return kWall[side];
    const int offset = kind == DoorKind::Mechanical ? 4 : kind == DoorKind::Star ? 8 : 0;
    return kPlainDoor[side] + offset;
  }

  /// The centre of a run of `length` cells starting at `first` along `side`, on the line beyond
  /// the board.
  nlohmann::ordered_json RunPoint(Side side, float first, int length) const {
    const float mid = first + (length - 1) * 0.5f;
    switch (side) {
      case Up: return Point(mid, height_ - 0.18f);
      case Down: return Point(mid, -0.82f);
      case Left: return Point(-0.82f, mid);
      case Right: return Point(width_ - 0.18f, mid);
    }
    return Point(0, 0);
  }

  nlohmann::ordered_json Walls() const {
    nlohmann::ordered_json walls = nlohmann::ordered_json::array();
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    walls.push_back(Wall("wall-leftDown", Point(-0.83f, -0.83f), 7));
    walls.push_back(Wall("wall-leftUp", Point(-0.83f, H - 0.17f), 5));
    walls.push_back(Wall("wall-RightDown", Point(W - 0.17f, -0.83f), 8));
    walls.push_back(Wall("wall-RightUp", Point(W - 0.17f, H - 0.17f), 6));
    for (Side side : {Up, Down, Left, Right}) AddSideWalls(walls, side);
    for (const DoorPlan& d : doors_) {
      const bool vertical = d.side == Left || d.side == Right;
      int first = vertical ? d.cells.front().y : d.cells.front().x;
      for (const Vec2i c : d.cells) first = std::min(first, vertical ? c.y : c.x);
      nlohmann::ordered_json door = Wall(std::string("door-") + SideName(d.side) + "_" + std::to_string(d.cells.size()),
                                         RunPoint(d.side, static_cast<float>(first), static_cast<int>(d.cells.size())),
                                         WallType(d.side, true, d.kind));
      door["ColorID"] = d.colour;
      door["DoorPoint"] = nlohmann::ordered_json::array();
      for (const Vec2i c : d.cells) door["DoorPoint"].push_back(Point(c.x, c.y));
      if (d.extra.is_object())
        for (const auto& [key, value] : d.extra.items()) door[key] = value;
      walls.push_back(std::move(door));
    }
    return walls;
  }

  static nlohmann::ordered_json Wall(const std::string& name, nlohmann::ordered_json point, int wallType) {
    return {{"point", std::move(point)}, {"ObjName", name}, {"WallType", wallType}};
  }

  /// Plain wall runs over the cells of `side` that no door covers.
  void AddSideWalls(nlohmann::ordered_json& walls, Side side) const {
    const bool vertical = side == Left || side == Right;
    const int length = vertical ? height_ : width_;
    std::vector<bool> door(static_cast<std::size_t>(length), false);
    for (const DoorPlan& d : doors_)
      if (d.side == side)
        for (const Vec2i c : d.cells) door[static_cast<std::size_t>(vertical ? c.y : c.x)] = true;
    for (int i = 0; i < length;) {
      if (door[static_cast<std::size_t>(i)]) {
        ++i;
        continue;
      }
      int j = i;
      while (j < length && !door[static_cast<std::size_t>(j)]) ++j;
      walls.push_back(Wall(std::string("wall-") + SideName(side) + "_" + std::to_string(j - i),
                           RunPoint(side, static_cast<float>(i), j - i), WallType(side, false, DoorKind::Plain)));
      i = j;
    }
  }

  int width_;
  int height_;
  int id_;
  int runTime_ = 120;
  std::string map_;
  std::vector<DoorPlan> doors_;
  nlohmann::ordered_json shapes_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json obstacles_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json walks_ = nlohmann::ordered_json::array();
};

}  // namespace sg::play
