/*
 * Converts a LevelSketch into the game's level record and that record into JSON text.
 * ToLevelConfig adds the walls in a fixed order (corners, the four outer sides, then hole walls),
 * followed by tiles, pieces, obstacles and the drag hint. Coordinates pass through Point and
 * PointText, so the record already holds them as rounded text. LevelJson then only copies fields,
 * with ordered JSON keeping the keys in the order they are written.
 */
#include "LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "data/WallType.h"

namespace sg::levels {
namespace {

using Json = nlohmann::ordered_json;

// Side pieces sit 0.82 beyond the cell they border, corners 0.83 beyond both edges.
constexpr float kSideOffset = 0.82f;
constexpr float kCornerOffset = 0.83f;

PointVer3 Point(float x, float y, float z = 0.f) { return {PointText(x), PointText(y), PointText(z)}; }

const char* SideName(int side) {
  switch (side) {
    case 1: return "up";
    case 2: return "down";
    case 3: return "left";
    default: return "right";
  }
}

int SideWallType(int side) {
  switch (side) {
    case 1: return static_cast<int>(WallType::TopWall);
    case 2: return static_cast<int>(WallType::BottomWall);
    case 3: return static_cast<int>(WallType::LeftWall);
    default: return static_cast<int>(WallType::RightWall);
  }
}

// Relies on each door family in WallType being four consecutive values in the order left, right,
// up, down. A mechanical door on side 1 is therefore JiXieLeftDoor + 2. A door that is both star
// and mechanical gets the star type.
int DoorWallType(int side, bool star, bool mechanical) {
  const int first = star         ? static_cast<int>(WallType::StarLeftDoor)
                    : mechanical ? static_cast<int>(WallType::JiXieLeftDoor)
                                 : static_cast<int>(WallType::LeftDoor);
  switch (side) {
    case 3: return first;
    case 4: return first + 1;
    case 1: return first + 2;
    default: return first + 3;
  }
}

// The point of a piece bordering cells `from`..`to` of a side. The board truncates the
// coordinate across the side and adds the offset, so the point is chosen to truncate to the
// bordering cell: left and bottom pieces of cell c > 0 use c + 0.18, which truncates to c and
// ends at c - 0.82.
PointVer3 SidePoint(int side, Vec2i cell, float along) {
  // Truncation goes towards zero, so -0.82 still gives cell 0. For cell 3 the value is 3.18, which
  // gives 3; writing the final position 2.18 directly would give cell 2.
  auto inward = [](int c) { return c == 0 ? -kSideOffset : static_cast<float>(c) + (1.f - kSideOffset); };
  switch (side) {
    case 1: return Point(along, static_cast<float>(cell.y) + kSideOffset);
    case 2: return Point(along, inward(cell.y));
    case 3: return Point(inward(cell.x), along);
    default: return Point(static_cast<float>(cell.x) + kSideOffset, along);
  }
}

// The cell supplies only the coordinate across the side; along is the middle of the piece and may
// fall between two cells, as 1.5 does for cells 1 and 2.
CWallData SideWall(int side, Vec2i cell, float along, int length) {
  CWallData w;
  w.point = SidePoint(side, cell, along);
  w.WallType = SideWallType(side);
  w.ObjName = std::string("wall-") + SideName(side) + "_" + std::to_string(length);
  return w;
}

Vec2i AlongCell(int side, int i, int width, int height) {
  switch (side) {
    case 1: return {i, height - 1};
    case 2: return {i, 0};
    case 3: return {0, i};
    default: return {width - 1, i};
  }
}

// Marks which door covers each cell of the side, then emits one piece per run of equal marks. On a
// side of 5 with a door at first 1, length 2, the runs are cells 0, 1..2 and 3..4: a wall of
// length 1 centred at 0, the door centred at 1.5 and a wall of length 2 centred at 3.5.
void AddOuterSide(const LevelSketch& s, int side, std::vector<CWallData>& out) {
  const bool vertical = side >= 3;
  const int count = vertical ? s.height : s.width;
  std::vector<const SketchDoor*> at(static_cast<std::size_t>(count), nullptr);
  for (const SketchDoor& d : s.doors) {
    if (d.side != side) continue;
    // Cells past the end of the side are dropped, but first itself must not be negative. Where
    // doors overlap, the later one in the list takes the cell.
    for (int i = d.first; i < d.first + d.length && i < count; ++i) at[i] = &d;
  }
  int i = 0;
  while (i < count) {
    // Runs are compared by door address, so two touching doors stay separate pieces even when
    // their colours match.
    const SketchDoor* door = at[i];
    int j = i;
    while (j + 1 < count && at[j + 1] == door) ++j;
    const float mid = static_cast<float>(i + j) * 0.5f;
    CWallData w = SideWall(side, AlongCell(side, i, s.width, s.height), mid, j - i + 1);
    if (door) {
      w.ObjName = std::string("door-") + SideName(side) + "_" + std::to_string(j - i + 1);
      w.WallType = DoorWallType(side, door->star, door->mechanical);
      w.ColorID = door->colour;
      w.bOpen = door->mechanical && door->open ? 1 : 0;
      w.bFreeze = door->freeze;
      // A mechanical door is written without a lock, whatever the sketch says.
      w.bLock = door->mechanical ? 0 : door->lock;
      // Unlike the wall point, these are whole cell coordinates, one for each cell the door
      // covers: (1, 4) and (2, 4) for an up door over cells 1..2 of a board 5 high.
      for (int k = i; k <= j; ++k) {
        const Vec2i c = AlongCell(side, k, s.width, s.height);
        w.DoorPoint.push_back(Point(static_cast<float>(c.x), static_cast<float>(c.y)));
      }
    }
    out.push_back(std::move(w));
    i = j + 1;
  }
}

// Corners lie outside the outermost cells on both axes: on a board 5 wide the left ones are at x
// -0.83 and the right ones at 4.83.
void AddCorners(const LevelSketch& s, std::vector<CWallData>& out) {
  const float left = -kCornerOffset, down = -kCornerOffset;
  const float right = static_cast<float>(s.width - 1) + kCornerOffset;
  const float up = static_cast<float>(s.height - 1) + kCornerOffset;
  const struct { const char* name; WallType type; float x, y; } corners[] = {
      {"wall-leftDown", WallType::CornerBottomLeft, left, down},
      {"wall-leftUp", WallType::CornerTopLeft, left, up},
      {"wall-RightDown", WallType::CornerBottomRight, right, down},
      {"wall-RightUp", WallType::CornerTopRight, right, up},
  };
  for (const auto& c : corners) {
    CWallData w;
    w.point = Point(c.x, c.y);
    w.WallType = static_cast<int>(c.type);
    w.ObjName = c.name;
    out.push_back(std::move(w));
  }
}

// A hole is closed by a one-cell side piece on every board cell next to it, facing the hole.
void AddHoleWalls(const LevelSketch& s, std::vector<CWallData>& out) {
  auto isHole = [&](Vec2i c) { return std::find(s.holes.begin(), s.holes.end(), c) != s.holes.end(); };
  auto isCell = [&](Vec2i c) { return c.x >= 0 && c.y >= 0 && c.x < s.width && c.y < s.height && !isHole(c); };
  for (Vec2i h : s.holes) {
    // The side is named from the neighbour's view, so the cell below a hole gets an up wall. For a
    // hole at (2, 2), cell (2, 1) gets one at y 1.82 and cell (3, 2) a left wall written as x
    // 3.18.
    const struct { Vec2i n; int side; } faces[] = {
        {{h.x, h.y - 1}, 1}, {{h.x, h.y + 1}, 2}, {{h.x - 1, h.y}, 4}, {{h.x + 1, h.y}, 3}};
    for (const auto& f : faces) {
      // Neighbours that are holes or off the board get no wall, so adjoining holes form one
      // opening with walls only around its rim.
      if (!isCell(f.n)) continue;
      const float along = static_cast<float>(f.side >= 3 ? f.n.y : f.n.x);
      out.push_back(SideWall(f.side, f.n, along, 1));
    }
  }
}

// Recurses through the children, so nested pieces keep their tree in the record.
CTreeData Shape(const SketchPiece& p) {
  CTreeData t;
  t.point = Point(static_cast<float>(p.anchor.x), static_cast<float>(p.anchor.y));
  t.ColorID = p.colour;
  t.ShapeID = p.shapeId;
  t.ShapeScale = Point(1.f, 1.f, 1.f);
  t.Arrow = p.arrow;
  t.Starsign = p.star ? 1 : 0;
  t.Freeze = p.freeze;
  t.Lock = p.lock;
  t.Key = p.key ? 1 : 0;
  t.Scissors = p.scissors;
  t.eRope = p.ropes;
  t.Boom = p.boom;
  t.Embedded = p.embedded;
  t.CoverCount = p.coverCount;
  // The carrier's own embedded value decides, not the child's. The point is overwritten after the
  // recursive call because Shape has just filled it from the child's anchor; children of a glued
  // group keep that anchor.
  for (const SketchPiece& c : p.children) {
    t.Children.push_back(Shape(c));
    // An embedded child sits in its carrier's holder, at the holder's origin.
    if (p.embedded == 1) t.Children.back().point = Point(0.f, 0.f);
  }
  return t;
}

Json PointJson(const PointVer3& p) { return Json{{"x", p.x}, {"y", p.y}, {"z", p.z}}; }

Json PointList(const std::vector<PointVer3>& points) {
  // Starting from an explicit array makes an empty list come out as [] and not null; the other
  // lists here are begun the same way.
  Json list = Json::array();
  for (const PointVer3& p : points) list.push_back(PointJson(p));
  return list;
}

Json WallJson(const CWallData& w) {
  return Json{{"point", PointJson(w.point)}, {"ColorID", w.ColorID}, {"WallType", w.WallType},
              {"bOpen", w.bOpen},            {"ObjName", w.ObjName}, {"DoorPoint", PointList(w.DoorPoint)},
              {"bFreeze", w.bFreeze},        {"bLock", w.bLock}};
}

Json ShapeJson(const CTreeData& t) {
  Json children = Json::array();
  for (const CTreeData& c : t.Children) children.push_back(ShapeJson(c));
  return Json{{"point", PointJson(t.point)},   {"ColorID", t.ColorID},   {"ShapeID", t.ShapeID},
              {"ShapeScale", PointJson(t.ShapeScale)},                   {"Arrow", t.Arrow},
              {"Freeze", t.Freeze},             {"Starsign", t.Starsign}, {"Key", t.Key},
              {"Lock", t.Lock},                 {"Scissors", t.Scissors}, {"eRope", t.eRope},
              {"Boom", t.Boom},                 {"UpExits", PointList(t.UpExits)},
              {"DownExits", PointList(t.DownExits)},                     {"LiftExits", PointList(t.LiftExits)},
              {"RightExits", PointList(t.RightExits)},                   {"Embedded", t.Embedded},
              {"Children", children},           {"CoverCount", t.CoverCount}};
}

}  // namespace

// The format always prints two decimals, so stripping zeros stops at the point at the latest: 100
// goes from "100.00" to "100." to "100", keeping its own zeros. Rounding also hides float noise
// from sums such as 1 - 0.82.
std::string PointText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and would otherwise end up as "-0".
  if (s == "-0") s = "0";
  return s;
}

LevelConfig ToLevelConfig(const LevelSketch& s) {
  LevelConfig level;
  level.ID = s.id;
  level.Width = s.width;
  level.Height = s.height;
  level.RunTime = s.runTime;
  level.CreameraSize = PointText(static_cast<float>(std::max(s.width, s.height)));
  // The camera is centred between the first and last cell: a 5 by 8 board gives (2, 3.5), with
  // size "8" from the longer side.
  level.CreameraPoint = Point(static_cast<float>(s.width - 1) * 0.5f, static_cast<float>(s.height - 1) * 0.5f, -10.f);
  level.MapData.assign(static_cast<std::size_t>(s.width * s.height), '1');
  // MapData runs column by column, y fastest: on a board 4 high, hole (2, 1) is character 2 * 4 +
  // 1 = 9. Holes must lie on the board, as the index is not checked.
  for (Vec2i h : s.holes) level.MapData[static_cast<std::size_t>(h.x * s.height + h.y)] = '0';
  AddCorners(s, level.wallDatas);
  for (int side = 1; side <= 4; ++side) AddOuterSide(s, side, level.wallDatas);
  AddHoleWalls(s, level.wallDatas);
  for (const SketchTile& t : s.tiles) {
    level.walkDatas.push_back({t.colour, Point(static_cast<float>(t.cell.x), static_cast<float>(t.cell.y))});
  }
  for (const SketchPiece& p : s.pieces) level.shapeDatas.push_back(Shape(p));
  for (const SketchObstacle& o : s.obstacles) {
    level.obstacles.push_back({o.obstacleId, 0, Point(static_cast<float>(o.cell.x), static_cast<float>(o.cell.y))});
  }
  // A hint with only one end is left out entirely, so bGuide is set here only along with both
  // points.
  if (s.hintFrom && s.hintTo) {
    level.bGuide = 1;
    level.startPoint = Point(static_cast<float>(s.hintFrom->x), static_cast<float>(s.hintFrom->y));
    level.endPoint = Point(static_cast<float>(s.hintTo->x), static_cast<float>(s.hintTo->y));
  }
  return level;
}

std::string LevelJson(const LevelConfig& l) {
  Json j;
  j["ID"] = l.ID;
  // Optional values that are absent leave their key out and are not written as null; the hint
  // points below follow the same rule.
  if (l.CreameraSize) j["CreameraSize"] = *l.CreameraSize;
  j["CreameraPoint"] = PointJson(l.CreameraPoint);
  j["RunTime"] = l.RunTime;
  j["Width"] = l.Width;
  j["Height"] = l.Height;
  j["MapData"] = l.MapData;
  j["wallDatas"] = Json::array();
  for (const CWallData& w : l.wallDatas) j["wallDatas"].push_back(WallJson(w));
  j["walkDatas"] = Json::array();
  for (const CWalkData& w : l.walkDatas) j["walkDatas"].push_back(Json{{"walkID", w.walkID}, {"Point", PointJson(w.Point)}});
  j["shapeDatas"] = Json::array();
  for (const CTreeData& t : l.shapeDatas) j["shapeDatas"].push_back(ShapeJson(t));
  j["obstacles"] = Json::array();
  for (const CObstacles& o : l.obstacles) {
    j["obstacles"].push_back(Json{{"ObstacleID", o.ObstacleID}, {"ColorID", o.ColorID}, {"Point", PointJson(o.Point)}});
  }
  j["bGuide"] = l.bGuide;
  if (l.startPoint) j["startPoint"] = PointJson(*l.startPoint);
  if (l.endPoint) j["endPoint"] = PointJson(*l.endPoint);
  return j.dump(1) + "\n";
}

}  // namespace sg::levels
