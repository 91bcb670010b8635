/*
 * Rebuilds each wall record's collider as a box in cell units and compares the boxes with the
 * level's board cells. A first pass over the records refuses a piece that gets no box, stands on a
 * board cell or, being a door, misses a cell it names. The boxes gathered there feed a second
 * pass, which probes the open sides of the board cells. The first fault found ends the check, so
 * later ones stay unreported until it is gone.
 */
#include "WallCheck.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "data/BoardMetrics.h"
#include "data/WallType.h"

namespace sg::levels {
namespace {

// Where the board puts a side piece or corner: beyond the cell its point truncates to.
constexpr float kSideOffset = 0.82f;
constexpr float kCornerOffset = 0.83f;
// How far past a cell's centre its side is probed for a wall (inside the wall's thickness).
constexpr float kProbe = 0.7f;
// The part of a cell a wall piece must keep out of; the edge band belongs to the walls.
constexpr float kCellCore = 0.3f;

// Both tests exclude the edges: a probe exactly on the rim is outside, and a box that only touches
// a cell's core does not overlap it.
struct Box {
  float x0, y0, x1, y1;
  bool Contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
  bool Overlaps(float cx, float cy, float half) const {
    return x0 < cx + half && x1 > cx - half && y0 < cy + half && y1 > cy - half;
  }
};

bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// The cell count of "<kind>-<side>_N", or nothing when the name does not end so.
std::optional<int> Cells(std::string_view name) {
  // The number after the last underscore must run to the end of the name: "wall-left_3" gives 3,
  // while "_3x", "_0" and a bare "_" give nothing.
  const auto bar = name.rfind('_');
  if (bar == std::string_view::npos) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data() + bar + 1, name.data() + name.size(), n);
  if (ec != std::errc{} || end != name.data() + name.size() || n < 1) return std::nullopt;
  return n;
}

// The piece's collider on the board, by its template name, as the board places and sizes it.
std::optional<Box> PieceBox(const CWallData& w, std::string& why) {
  const auto p = ReadFloatXY(w.point);
  if (!p) {
    why = "point is not a number";
    return std::nullopt;
  }
  const std::string_view name = w.ObjName;
  // Truncation goes toward zero. Side pieces use the whole number only across the wall and keep
  // the raw value along it: "wall-down_2" at x 2.5 spans 1.5 to 3.5, covering cells 2 and 3.
  const float ix = std::trunc(p->x), iy = std::trunc(p->y);
  const float t = kWallThickness * 0.5f, c = kCornerSize * 0.5f;
  const struct {
    const char* name;
    float dx, dy;
  } corners[] = {{"wall-leftDown", -1, -1}, {"wall-leftUp", -1, 1}, {"wall-RightDown", 1, -1}, {"wall-RightUp", 1, 1}};
  // Corners are matched by full name before the sides, because "wall-leftDown" also contains
  // "wall-left" and would be refused there for having no cell count.
  for (const auto& k : corners) {
    if (name != k.name) continue;
    const float x = ix + k.dx * kCornerOffset, y = iy + k.dy * kCornerOffset;
    return Box{x - c, y - c, x + c, y + c};
  }
  const struct {
    const char* prefix;
    bool vertical;
    float dx, dy;
  } sides[] = {{"down", false, 0, -1}, {"left", true, -1, 0}, {"right", true, 1, 0}, {"up", false, 0, 1}};
  for (const auto& s : sides) {
    const bool door = Has(name, std::string("door-") + s.prefix);
    if (!door && !Has(name, std::string("wall-") + s.prefix)) continue;
    const auto n = Cells(name);
    if (!n || *n > (door ? kWidestDoor : kLongestWall)) {
      why = "no wall piece is named " + w.ObjName;
      return std::nullopt;
    }
    const float half = static_cast<float>(*n) * 0.5f;
    if (s.vertical) {
      const float x = ix + s.dx * kSideOffset;
      return Box{x - t, p->y - half, x + t, p->y + half};
    }
    const float y = iy + s.dy * kSideOffset;
    return Box{p->x - half, y - t, p->x + half, y + t};
  }
  // A bend is centred on its raw point, with neither truncation nor offset.
  if (name.starts_with("bend_")) return Box{p->x - c, p->y - c, p->x + c, p->y + c};
  why = "no wall piece is named " + w.ObjName;
  return std::nullopt;
}

std::string At(std::size_t i) { return "wallDatas[" + std::to_string(i) + "]"; }
std::string CellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::string CheckWalls(const LevelConfig& level) {
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < level.wallDatas.size(); ++i) {
    const CWallData& w = level.wallDatas[i];
    std::string why;
    const auto box = PieceBox(w, why);
    if (!box) return At(i) + ": " + why;
    for (int x = 0; x < level.Width; ++x) {
      for (int y = 0; y < level.Height; ++y) {
        // A side piece centred 0.82 out clears the core, which reaches 0.3, as long as half its
        // thickness is at most 0.52.
        if (IsBoardCell(level, x, y) && box->Overlaps(static_cast<float>(x), static_cast<float>(y), kCellCore))
          return At(i) + " (" + w.ObjName + ") stands on the board cell " + CellText(x, y);
      }
    }
    if (IsDoor(w.WallType)) {
      const int side = static_cast<int>(DoorSide(w.WallType));
      // These codes must match what DoorSide returns; a value other than 1, 2 or 3 is taken as
      // facing +x.
      const Vec2i out = side == 1 ? Vec2i{0, 1} : side == 2 ? Vec2i{0, -1} : side == 3 ? Vec2i{-1, 0} : Vec2i{1, 0};
      for (const PointVer3& point : w.DoorPoint) {
        const auto cell = ReadDoorCell(point);
        if (!cell) return At(i) + ".DoorPoint: not a number";
        const float px = static_cast<float>(cell->x) + kProbe * static_cast<float>(out.x);
        const float py = static_cast<float>(cell->y) + kProbe * static_cast<float>(out.y);
        // For a door facing +y that names cell (2, 4), that cell must be on the board, (2, 5) off
        // it, and the point (2, 4.7) inside the door's box.
        if (!IsBoardCell(level, cell->x, cell->y) || IsBoardCell(level, cell->x + out.x, cell->y + out.y) ||
            !box->Contains(px, py))
          return At(i) + " (" + w.ObjName + ") does not stand in front of its cell " + CellText(cell->x, cell->y);
      }
    }
    // Doors are stored beside walls, since either closes a side in the pass below.
    boxes.push_back(*box);
  }
  const Vec2i dirs[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < level.Width; ++x) {
    for (int y = 0; y < level.Height; ++y) {
      if (!IsBoardCell(level, x, y)) continue;
      for (Vec2i d : dirs) {
        // Neighbours of edge cells lie at -1, Width or Height, so IsBoardCell has to accept
        // coordinates outside the grid.
        if (IsBoardCell(level, x + d.x, y + d.y)) continue;
        const float px = static_cast<float>(x) + kProbe * static_cast<float>(d.x);
        const float py = static_cast<float>(y) + kProbe * static_cast<float>(d.y);
        bool closed = false;
        for (const Box& b : boxes) closed = closed || b.Contains(px, py);
        if (!closed)
          return "the board cell " + CellText(x, y) + " has no wall toward (" + std::to_string(x + d.x) + ", " +
                 std::to_string(y + d.y) + ")";
      }
    }
  }
  return {};
}

}  // namespace sg::levels
