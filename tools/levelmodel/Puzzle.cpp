/*
 * Turns a level's records into a checked board, or stops at the first problem with a reason in the
 * error string. FromLevel runs the readers in a fixed order: the board first, since doors and
 * pieces are tested against its cells, obstacles and tiles, then doors, then pieces, with covers
 * linked last once every piece has its place. Piece indices are handed out as pieces_ grows, and
 * glue, carrier, embedded and covers all refer to them, so the list must not be reordered
 * afterwards.
 */
#include "Puzzle.h"

#include <algorithm>
#include <cmath>

#include "Cells.h"
#include "data/GameLevelConfigVorn.h"
#include "data/LevelGroupCheck.h"
#include "data/PointVer3.h"
#include "WallCheck.h"
#include "data/WallType.h"

namespace sg::levels {
namespace {

// Shape ids above this one may be covers; at or below it a record's CoverCount is ignored.
constexpr int kLastPlainShape = 23;
constexpr int kLastColour = 13;
constexpr int kLastTileColour = 10;
constexpr int kWidestDoor = 3;
constexpr std::size_t kMostLockDoors = 127;
// One less than the 127 at which ice counters are capped: with at most 126 pieces to leave, a
// capped count cannot reach 0.
constexpr std::size_t kMostPieces = 126;

// Answers false so that a reader, or the place lambda, can record the reason and give up in one
// statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

std::string Where(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

int SideOf(int wallType) { return static_cast<int>(DoorSide(wallType)); }

// y grows upwards, so the up side is the last row. Any side number other than the first three is
// taken as right.
bool OnSide(Vec2i c, int side, int width, int height) {
  switch (side) {
    case kSideUp: return c.y == height - 1;
    case kSideDown: return c.y == 0;
    case kSideLeft: return c.x == 0;
    default: return c.x == width - 1;
  }
}

}  // namespace

// nearbyint follows the current rounding mode, which is half to even unless the program changes
// it: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

std::optional<Puzzle> Puzzle::FromLevel(const LevelConfig& level, std::string& error) {
  Puzzle p;
  if (!p.ReadBoard(level, error) || !p.ReadDoors(level, error) || !p.ReadPieces(level, error)) return std::nullopt;
  // An empty answer means the walls passed; the assignment also leaves error empty in that case.
  if (error = CheckWalls(level); !error.empty()) return std::nullopt;
  // Ice counts are kept in bytes, capped where no level has the departures to melt them.
  if (p.pieces_.size() > kMostPieces) {
    error = "unsupported: more than " + std::to_string(kMostPieces) + " pieces";
    return std::nullopt;
  }
  // The win is tested when a piece leaves, so a board of grey blocks only is never won.
  if (std::none_of(p.pieces_.begin(), p.pieces_.end(), [](const PuzzlePiece& q) { return q.colour != kNeutralColor; })) {
    error = "no coloured piece: a board of grey blocks only is never won";
    return std::nullopt;
  }
  return p;
}

bool Puzzle::ReadBoard(const LevelConfig& level, std::string& error) {
  // Together with the limit on each side tested next, this keeps the product at 128 x 128 or less,
  // so it cannot overflow before it is compared.
  if (level.Width <= 0 || level.Height <= 0) return Fail(error, "Width and Height must be positive");
  // The solver keeps a board's cells in one 128-bit word; the game's boards have at most 9 x 12.
  if (level.Width > kMostCells || level.Height > kMostCells || level.Width * level.Height > kMostCells)
    return Fail(error, "board is too large: more than 128 cells");
  width_ = level.Width;
  height_ = level.Height;
  const auto count = static_cast<std::size_t>(width_ * height_);
  if (level.MapData.size() < count) return Fail(error, "MapData is shorter than Width x Height");
  cells_.assign(count, 0);
  obstacles_.assign(count, 0);
  tiles_.assign(count, 0);
  // MapData runs in the order of Index, column by column from the bottom: with a height of 12,
  // character 25 is x = 2, y = 1. Any character but '0' is a cell, and characters past the count
  // are ignored.
  for (std::size_t i = 0; i < count; ++i) cells_[i] = level.MapData[i] != '0';
  if (std::none_of(cells_.begin(), cells_.end(), [](char c) { return c != 0; })) return Fail(error, "board has no cells");

  for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
    const CObstacles& o = level.obstacles[i];
    const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindObstacle(o.ObstacleID);
    if (!entry) return Fail(error, Where("obstacles", i) + ": unknown ObstacleID " + std::to_string(o.ObstacleID));
    const auto at = ReadFloatXY(o.Point);
    if (!at) return Fail(error, Where("obstacles", i) + ".Point: not a number");
    // floor rather than a cast, so that -0.5 becomes -1, off the board, and not 0.
    const Vec2i base{static_cast<int>(std::floor(at->x)), static_cast<int>(std::floor(at->y))};
    for (Vec2i d : entry->lisPos) {
      // Parts of an obstacle that fall outside the board are dropped without an error.
      if (Inside(base + d)) obstacles_[Index(base + d)] = 1;
    }
    hasObstacles_ = true;
  }
  for (std::size_t i = 0; i < level.walkDatas.size(); ++i) {
    const CWalkData& w = level.walkDatas[i];
    if (w.walkID < 1 || w.walkID > kLastTileColour) return Fail(error, Where("walkDatas", i) + ": walkID must be 1..10");
    const auto at = ReadFloatXY(w.Point);
    if (!at) return Fail(error, Where("walkDatas", i) + ".Point: not a number");
    // x is rounded but y is cut: (2.5, 3.9) lands on (2, 3). When two records name one cell, the
    // later colour stays.
    const Vec2i c{RoundHalfEven(at->x), static_cast<int>(at->y)};
    if (Inside(c)) tiles_[Index(c)] = w.walkID;
    hasTiles_ = true;
  }
  return true;
}

bool Puzzle::ReadDoors(const LevelConfig& level, std::string& error) {
  if (level.wallDatas.empty()) return Fail(error, "wallDatas is empty");
  // Sides are numbered from 1, so list 0 stays empty.
  std::array<std::vector<PuzzleDoor>, kSideCount + 1> bySide;
  for (std::size_t i = 0; i < level.wallDatas.size(); ++i) {
    const CWallData& w = level.wallDatas[i];
    if (!IsDoor(w.WallType)) continue;
    PuzzleDoor d;
    // Walls that are not doors are skipped, so this index into wallDatas can differ from the
    // door's place in doors_.
    d.wall = static_cast<int>(i);
    d.side = SideOf(w.WallType);
    d.colour = w.ColorID;
    d.wallType = w.WallType;
    if (d.colour < 1 || d.colour > kLastColour) return Fail(error, Where("wallDatas", i) + ": door colour must be 1..13");
    const int n = static_cast<int>(w.DoorPoint.size());
    if (n < 1 || n > kWidestDoor) return Fail(error, Where("wallDatas", i) + ": a door spans 1 to 3 cells");
    if (w.bFreeze < 0 || w.bLock < 0) return Fail(error, Where("wallDatas", i) + ": door ice and lock cannot be negative");
    const auto at = ReadFloatXY(w.point);
    if (!at) return Fail(error, Where("wallDatas", i) + ".point: not a number");
    // bOpen has a say on mechanical doors only; any other door is recorded as not open.
    d.open = IsMechanicalDoor(w.WallType) && w.bOpen != 0;
    d.freeze = w.bFreeze;
    // The board never puts a lock on a mechanical door.
    d.lock = CanCarryLock(w.WallType) ? w.bLock : 0;
    for (const PointVer3& point : w.DoorPoint) {
      const auto c = ReadDoorCell(point);
      if (!c || !IsCell(*c) || !OnSide(*c, d.side, width_, height_)) {
        return Fail(error, Where("wallDatas", i) + ": door cells must be board cells along its side");
      }
      d.cells.push_back(*c);
    }
    const bool vertical = d.side == kSideLeft || d.side == kSideRight;
    auto along = [vertical](Vec2i c) { return vertical ? c.y : c.x; };
    // The list holds at least one cell after the width check, so both iterators can be read. They
    // point into d.cells and must be used before d is moved away. Cells (4, 0), (3, 0), (5, 0) on
    // the down side give a span of 3 to 5.
    const auto [lo, hi] = std::minmax_element(d.cells.begin(), d.cells.end(),
                                              [&](Vec2i a, Vec2i b) { return along(a) < along(b); });
    d.spanMin = along(*lo);
    d.spanMax = along(*hi);
    d.along = vertical ? at->y : at->x;
    // Taken before the push, so the list's size is this door's own position.
    d.sideIndex = static_cast<int>(bySide[d.side].size());
    bySide[d.side].push_back(std::move(d));
  }
  // Joining the lists side by side gives the order Doors() promises, whatever order the file mixes
  // the sides in.
  for (int side = kSideUp; side <= kSideCount; ++side) {
    for (PuzzleDoor& d : bySide[side]) doors_.push_back(std::move(d));
  }
  // Travelling locks keep the door they are on in a byte.
  const bool locks = std::any_of(doors_.begin(), doors_.end(), [](const PuzzleDoor& d) { return d.lock > 0; });
  if (locks && doors_.size() > kMostLockDoors) return Fail(error, "more than 127 doors on a board with door locks");
  return true;
}

// Reads what top-level records and children have in common. Placing the piece and setting record,
// child and the links to other pieces is left to ReadPieces, which treats the two kinds
// differently.
bool Puzzle::ReadPiece(const CTreeData& s, const std::string& at, PuzzlePiece& piece, std::string& error) const {
  const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(s.ShapeID);
  if (!entry) return Fail(error, at + ": unknown ShapeID " + std::to_string(s.ShapeID));
  if (s.ColorID < 1 || s.ColorID > kLastColour) return Fail(error, at + ": colour must be 1..13");
  const auto point = ReadFloatXY(s.point);
  if (!point) return Fail(error, at + ".point: not a number");
  piece = PuzzlePiece{};
  piece.shapeId = s.ShapeID;
  piece.colour = s.ColorID;
  piece.offsets = entry->lisPos;
  piece.width = entry->width;
  piece.height = entry->height;
  piece.start = {RoundHalfEven(point->x), RoundHalfEven(point->y)};
  piece.arrow = s.Arrow;
  piece.star = s.Starsign != 0;
  if (s.Freeze < 0 || s.Lock < 0 || s.Boom < 0) return Fail(error, at + ": ice, lock and bomb counts cannot be negative");
  piece.boom = s.Boom;
  piece.freeze = s.Freeze;
  piece.lock = s.Lock;
  piece.key = s.Key != 0;
  if (s.Scissors < 0 || s.Scissors > kLastColour) return Fail(error, at + ": scissors colour must be 0..13");
  piece.scissors = s.Scissors;
  for (int colour : s.eRope) {
    if (colour < 1 || colour > kLastColour) return Fail(error, at + ": rope colours must be 1..13");
    // Repeated colours are dropped: 3, 3, 5 becomes 3, 5.
    if (std::find(piece.ropes.begin(), piece.ropes.end(), colour) == piece.ropes.end()) piece.ropes.push_back(colour);
  }
  if (s.ShapeID > kLastPlainShape) piece.coverCount = s.CoverCount;
  return true;
}

// Works in two passes: top-level records first, then the children they queued in `later`. With
// three records of which record 1 glues two children, the children become pieces 3 and 4, both
// with glue 1 and record 1.
bool Puzzle::ReadPieces(const LevelConfig& level, std::string& error) {
  if (level.shapeDatas.empty()) return Fail(error, "shapeDatas is empty");
  // The game's own refusals of broken groups, carriers and covers, word for word.
  if (!CheckLevelGroups(level.shapeDatas, error)) return false;
  // Piece index per cell, -1 while free; it catches overlaps between pieces, glued members
  // included.
  std::vector<int> owner(cells_.size(), -1);
  auto place = [&](const PuzzlePiece& piece, const std::string& at, int index) {
    for (Vec2i d : piece.offsets) {
      const Vec2i c = piece.start + d;
      // Must come first: Index is meaningful only for a cell inside the board, and the tests below
      // use it.
      if (!IsCell(c)) return Fail(error, at + ": covers a cell that is not on the board");
      if (IsObstacle(c)) return Fail(error, at + ": lies on an obstacle");
      if (owner[Index(c)] >= 0) return Fail(error, at + ": overlaps shapeDatas[" + std::to_string(pieces_[owner[Index(c)]].record) + "]");
      if (TileColour(c) != 0 && TileColour(c) != piece.colour) return Fail(error, at + ": lies on a floor tile of another colour");
      owner[Index(c)] = index;
    }
    return true;
  };
  // Members and children come after every record, so a record's piece index is its own.
  struct Later {
    std::size_t record;
    std::size_t child;
    int owner;
  };
  std::vector<Later> later;
  for (std::size_t i = 0; i < level.shapeDatas.size(); ++i) {
    const CTreeData& s = level.shapeDatas[i];
    const std::string at = Where("shapeDatas", i);
    PuzzlePiece piece;
    if (!ReadPiece(s, at, piece, error)) return false;
    piece.record = static_cast<int>(i);
    const int index = static_cast<int>(pieces_.size());
    // Covers are not placed here, so pieces may lie beneath them; LinkCovers checks their cells
    // instead.
    if (piece.coverCount == 0 && !place(piece, at, index)) return false;
    if (s.Embedded != 0 && !s.Children.empty() && piece.coverCount == 0) {
      hasComposites_ = true;
      if (s.Embedded == 1) {
        later.push_back({i, 0, index});  // only the first child ever comes out
      } else {
        // The main points at itself, which is how the second pass tells a glued group from a
        // carrier, whose glue stays -1.
        piece.glue = index;
        for (std::size_t j = 0; j < s.Children.size(); ++j) later.push_back({i, j, index});
      }
    }
    if (piece.coverCount > 0) hasComposites_ = true;
    pieces_.push_back(std::move(piece));
  }
  for (const Later& l : later) {
    const CTreeData& s = level.shapeDatas[l.record].Children[l.child];
    const std::string at = Where("shapeDatas", l.record) + "." + Where("Children", l.child);
    PuzzlePiece piece;
    if (!ReadPiece(s, at, piece, error)) return false;
    piece.record = static_cast<int>(l.record);
    piece.child = static_cast<int>(l.child);
    const int index = static_cast<int>(pieces_.size());
    // A reference into pieces_, which the push at the end of the round may move in memory, so
    // every write through it has to happen before that.
    PuzzlePiece& owner_ = pieces_[l.owner];
    if (owner_.glue >= 0) {
      // Only the board's list is reached by the steps that melt ice and open locks, and a glued
      // member is not on it until it becomes a main; the solver does not follow that.
      if (piece.freeze > 0 || piece.lock > 0 || !piece.ropes.empty() || piece.boom > 0)
        return Fail(error, "unsupported: " + at + " uses ice, locks, ropes or a bomb on a glued member");
      piece.glue = l.owner;
      if (!place(piece, at, index)) return false;
    } else {
      // The child takes the carrier's place: it must fit the cells the carrier leaves from.
      for (Vec2i d : piece.offsets)
        if (std::find(owner_.offsets.begin(), owner_.offsets.end(), d) == owner_.offsets.end())
          return Fail(error, "unsupported: " + at + " is an embedded child that does not fit inside its carrier");
      // The start cells were checked against the carrier's colour, and the child is never run
      // through place itself.
      if (hasTiles_ && piece.colour != owner_.colour)
        return Fail(error, "unsupported: " + at + " is an embedded child of another colour on a board with floor tiles");
      // Its bomb would start when it comes out, not at the first touch.
      if (piece.boom > 0) return Fail(error, "unsupported: " + at + " is an embedded child with a bomb");
      piece.carrier = l.owner;
      // Replaces the point read from the child's own record. Its cells are not entered in the
      // owner grid, where the carrier already holds them.
      piece.start = owner_.start;
      owner_.embedded = index;
    }
    pieces_.push_back(std::move(piece));
  }
  return LinkCovers(error);
}

// Every top-level piece sharing a cell with a cover lies under it, as the board links them.
bool Puzzle::LinkCovers(std::string& error) {
  std::vector<int> lid(cells_.size(), -1);
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const PuzzlePiece& cover = pieces_[i];
    if (cover.coverCount == 0) continue;
    const std::string at = Where("shapeDatas", static_cast<std::size_t>(cover.record));
    for (Vec2i d : cover.offsets) {
      const Vec2i c = cover.start + d;
      if (!IsCell(c)) return Fail(error, at + ": covers a cell that is not on the board");
      // One cover per cell at most, so the map needs a single index for each.
      if (lid[Index(c)] >= 0) return Fail(error, at + ": overlaps another cover");
      lid[Index(c)] = static_cast<int>(i);
    }
  }
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    PuzzlePiece& p = pieces_[i];
    // Embedded children are passed over: they are not on the board yet. Glued members do go
    // through, so a cover over any part of a group is noticed.
    if (p.coverCount > 0 || p.carrier >= 0) continue;
    bool outside = false;
    for (Vec2i d : p.offsets) {
      // No bounds test is needed, as place has already found these cells on the board.
      const int c = lid[Index(p.start + d)];
      // A piece with one cell under cover 4 and another under cover 5 lists both and stays hidden
      // until both are gone; with one cell under cover 4 and the other free, it is refused below.
      if (c < 0) outside = true;
      else if (std::find(p.covers.begin(), p.covers.end(), c) == p.covers.end()) p.covers.push_back(c);
    }
    // Leaves before the refusals, since a piece under no cover has `outside` set as well.
    if (p.covers.empty()) continue;
    const std::string at = Where("shapeDatas", static_cast<std::size_t>(p.record));
    // A hidden piece's cells outside its covers let others through but still stand in their way
    // out; the solver keeps to pieces wholly under their covers.
    if (outside) return Fail(error, "unsupported: " + at + " reaches out from under its cover");
    if (p.glue >= 0) return Fail(error, "unsupported: " + at + " puts a cover over a glued group");
    // Its bomb would start at the reveal, not at the first touch.
    if (p.boom > 0) return Fail(error, "unsupported: " + at + " has a bomb under a cover");
  }
  return true;
}

}  // namespace sg::levels
