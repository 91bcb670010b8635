/*
 * Searches for a board that suits a recipe: it grows a random sketch, then improves it step by
 * step and keeps the best one scored. Grower fills a LevelSketch, Mutate and Retrograde alter
 * copies of it, and Climber solves each copy, scores it and decides whether to go on from there.
 * Scores are cached by the level's JSON text, so a board met twice is solved once. One Rng serves
 * growing and climbing alike, so adding or reordering a draw changes every board that follows for
 * the same seed.
 */
#include "Designer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "ColourDistance.h"
#include "GuideRules.h"
#include "LevelFile.h"
#include "LevelWriter.h"
#include "Reach.h"
#include "Retrograde.h"
#include "Rng.h"
#include "Solver.h"
#include "data/GameLevelConfigVorn.h"
#include "data/LevelConfigReader.h"

namespace sg::levels {
namespace {

constexpr int kGrey = kNeutralColor;
// Pieces draw their shapes from ids 1 to 23, and CoverFor searches 24 to 65. The ranges must stay
// apart, or a lid could be handed out as a piece.
constexpr int kLastPlainShape = 23;
constexpr int kFirstCover = 24;
constexpr int kLastCover = 65;
// Random placement gives up after this many draws, so a full board ends in a refusal and not in an
// endless loop.
constexpr int kPlacementTries = 120;
constexpr int kUntimedBomb = 999;  // a bomb before its fuse is set: never limits the search
constexpr int kFuseStep = 5;
constexpr int kMostFuseCut = 4;  // drags below its free departure tried for a fuse that adds depth
constexpr std::size_t kRetrogradeStates = 150'000;
// Scored tries in a row without a better score before the climb attempts a retrograde jump.
constexpr int kStaleBeforeJump = 20;
constexpr int kPolishSteps = 60;
constexpr double kStartTemperature = 6.0;
// Colours a board may use: every tint but grey (11, the blocks') and the deep ink (13), which
// would vanish against the walls as a door.
constexpr int kPaletteColours[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

// Score weights: depth first, then the other quick figures, then the full guide.
constexpr int kReject = 1'000'000;
// One step of missing depth costs as much as two missing coloured repositions, so the climb gains
// most by mending depth.
constexpr int kDepthWeight = 20;
constexpr int kColouredWeight = 10;
constexpr int kOpeningWeight = 10;
constexpr int kHeadlineWeight = 15;
constexpr int kFaultWeight = 6;
constexpr int kLooseWeight = 2;  // per board cell left free beyond the recipe's few, so the board stays tight
constexpr int kLooseSlack = 3;

// The id must be in the shape table, because the lookup's result is dereferenced at once.
const std::vector<Vec2i>& Cells(int shapeId) { return GameLevelConfigVorn::FindShape(shapeId)->lisPos; }
Vec2i Extent(int shapeId) {
  const auto* e = GameLevelConfigVorn::FindShape(shapeId);
  return {e->width, e->height};
}
const std::vector<Vec2i>& ObstacleCells(int id) { return GameLevelConfigVorn::FindObstacle(id)->lisPos; }

// The cover shape with exactly the cells of plain shape `id`, 0 for none.
int CoverFor(int id) {
  // The cells are compared as a set, since two shapes may list the same offsets in a different
  // order. The lowest matching id wins.
  const auto& cells = Cells(id);
  for (int lid = kFirstCover; lid <= kLastCover; ++lid) {
    const auto& c = Cells(lid);
    if (c.size() == cells.size() && std::is_permutation(c.begin(), c.end(), cells.begin())) return lid;
  }
  return 0;
}

// Shapes weighted towards the middle sizes: single cells are few, so that each piece is worth
// a look.
int ShapeWeight(int id) {
  switch (Cells(id).size()) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 6;
    default: return 3;
  }
}

// ---------------------------------------------------------------------------------------------
// The board of a sketch: which cells are live and what stands on them.

class Board final {
 public:
  // Owner values are -1 for free, -2 for an obstacle and otherwise the index of the piece record.
  // The grid is a snapshot taken here, while tiles and size are read from the sketch on each call.
  // So the sketch must outlive the board, and a new Board is needed after a piece or obstacle
  // changes.
  explicit Board(const LevelSketch& s) : s_(s), owner_(static_cast<std::size_t>(s.width * s.height), -1) {
    for (Vec2i h : s.holes) hole_.insert(Index(h));
    for (const SketchObstacle& o : s.obstacles)
      for (Vec2i d : ObstacleCells(o.obstacleId)) Mark(o.cell + d, -2);
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
      const SketchPiece& p = s.pieces[i];
      if (p.coverCount > 0) continue;  // a lid lies over a piece, on the same cells
      for (Vec2i d : Cells(p.shapeId)) Mark(p.anchor + d, static_cast<int>(i));
      // Glued members (embedded 2) stand on cells of their own, which count as the main piece's. A
      // carried child (embedded 1) takes no cell.
      if (p.embedded == 2)
        for (const SketchPiece& m : p.children)
          for (Vec2i d : Cells(m.shapeId)) Mark(m.anchor + d, static_cast<int>(i));
    }
  }

  bool Inside(Vec2i c) const { return c.x >= 0 && c.y >= 0 && c.x < s_.width && c.y < s_.height; }
  bool Live(Vec2i c) const { return Inside(c) && !hole_.count(Index(c)); }
  // Off the board reads as blocked, but a hole reads -1 like a free cell, so a test for free space
  // needs Live as well.
  int Owner(Vec2i c) const { return Inside(c) ? owner_[Index(c)] : -2; }
  // 0 stands for no tile, so a tile's colour must not be 0.
  int TileColour(Vec2i c) const {
    for (const SketchTile& t : s_.tiles)
      if (t.cell == c) return t.colour;
    return 0;
  }
  /// The piece's cells at `anchor` are live, free (or `self`'s own) and no floor tile: a piece
  /// never starts on one, where it would hide it.
  bool Fits(int shapeId, int colour, Vec2i anchor, int self = -1) const {
    for (Vec2i d : Cells(shapeId)) {
      const Vec2i c = anchor + d;
      if (!Live(c)) return false;
      const int o = Owner(c);
      if (o != -1 && o != self) return false;
      if (TileColour(c) != 0) return false;
    }
    (void)colour;
    return true;
  }
  /// Some piece covers a floor tile.
  bool HidesATile() const {
    // An obstacle on a tile counts too, since its -2 also differs from -1.
    return std::any_of(s_.tiles.begin(), s_.tiles.end(), [&](const SketchTile& t) { return Owner(t.cell) != -1; });
  }
  // Holes are left out, but a bare floor tile counts as free because nothing stands on it.
  int FreeCells() const {
    int n = 0;
    for (int x = 0; x < s_.width; ++x)
      for (int y = 0; y < s_.height; ++y) n += Live({x, y}) && Owner({x, y}) == -1 ? 1 : 0;
    return n;
  }
  // The cells come column by column in a fixed order, so a random pick from them repeats for the
  // same seed.
  std::vector<Vec2i> Free() const {
    std::vector<Vec2i> out;
    for (int x = 0; x < s_.width; ++x)
      for (int y = 0; y < s_.height; ++y)
        if (Live({x, y}) && Owner({x, y}) == -1) out.push_back({x, y});
    return out;
  }

 private:
  // Columns lie one after another: on a board 8 high, cell (2, 3) is 19. The cell must be inside,
  // because (0, 8) would give the same index as (1, 0). That is why Live tests Inside first.
  int Index(Vec2i c) const { return c.x * s_.height + c.y; }
  void Mark(Vec2i c, int who) {
    if (Inside(c)) owner_[static_cast<std::size_t>(Index(c))] = who;
  }
  const LevelSketch& s_;
  std::set<int> hole_;
  std::vector<int> owner_;
};

// The board cell a door's `i`-th cell along its side borders.
Vec2i DoorCell(const LevelSketch& s, int side, int i) {
  // Sides 1 and 2 are the rows y = height - 1 and y = 0, and sides 3 and 4 the columns x = 0 and x
  // = width - 1. The tests for side <= 2 throughout the code rest on this numbering.
  switch (side) {
    case 1: return {i, s.height - 1};
    case 2: return {i, 0};
    case 3: return {0, i};
    default: return {s.width - 1, i};
  }
}
int SideLength(const LevelSketch& s, int side) { return side <= 2 ? s.width : s.height; }

// `self` is the index of a door being moved, so that it does not clash with its own old place;
// pass -1 for a new door. Every cell behind the door must be live, so none opens onto a hole.
bool DoorFitsSide(const LevelSketch& s, const SketchDoor& d, int self) {
  const Board board(s);
  if (d.first < 0 || d.first + d.length > SideLength(s, d.side)) return false;
  for (int i = d.first; i < d.first + d.length; ++i)
    if (!board.Live(DoorCell(s, d.side, i))) return false;
  for (int k = 0; k < static_cast<int>(s.doors.size()); ++k) {
    const SketchDoor& o = s.doors[static_cast<std::size_t>(k)];
    if (k == self || o.side != d.side) continue;
    // A door at 2 with length 2 covers cells 2 and 3. The next one on that side may start at 5 but
    // not at 4.
    if (d.first <= o.first + o.length && o.first <= d.first + d.length) return false;  // a cell apart at least
  }
  return true;
}

// A piece can leave by the door when it is no wider across it than the door.
bool ShapeFitsDoor(int shapeId, const SketchDoor& d) {
  const Vec2i e = Extent(shapeId);
  // The bounding box decides, so a bent piece is judged by its full extent even where it is
  // narrower. On sides 1 and 2 its width counts, on the others its height.
  return (d.side <= 2 ? e.x : e.y) <= d.length;
}

std::vector<int> ShapesFor(const SketchDoor& d) {
  std::vector<int> out;
  for (int id = 1; id <= kLastPlainShape; ++id)
    if (ShapeFitsDoor(id, d)) out.push_back(id);
  return out;
}

// Draws a ticket up to the sum of the weights and walks the list until it is used up. With weights
// 1 and 6, ticket 1 takes the first shape and tickets 2 to 7 the second. The list must not be
// empty, as its last entry is the fallback.
int WeightedShape(Rng& rng, const std::vector<int>& ids) {
  int total = 0;
  for (int id : ids) total += ShapeWeight(id);
  int pick = rng.Between(1, std::max(1, total));
  for (int id : ids) {
    pick -= ShapeWeight(id);
    if (pick <= 0) return id;
  }
  return ids.back();
}

// Each door of the colour is equally likely, and null means there is none. The pointer leads into
// s.doors, so it must not be used after a door is added or removed.
const SketchDoor* DoorOfColour(const LevelSketch& s, int colour, Rng& rng) {
  std::vector<const SketchDoor*> doors;
  for (const SketchDoor& d : s.doors)
    if (d.colour == colour) doors.push_back(&d);
  return doors.empty() ? nullptr : doors[static_cast<std::size_t>(rng.Between(0, static_cast<int>(doors.size()) - 1))];
}

// Some door of the piece's colour admits its shape.
bool CanLeaveSomewhere(const LevelSketch& s, const SketchPiece& p) {
  // Grey blocks and covers are not matched to a door and pass untested.
  if (p.colour == kGrey || p.coverCount > 0) return true;
  for (const SketchDoor& d : s.doors)
    if (d.colour == p.colour && ShapeFitsDoor(p.shapeId, d) && (!p.star || d.star)) {
      // Arrow 2 goes with sides 1 and 2 and any other arrow with sides 3 and 4, the same pairing
      // that AddMechanic uses when it sets one.
      if (p.arrow == 0 || (p.arrow == 2) == (d.side <= 2)) return true;
    }
  return false;
}

// Floods the live cells from the first one and compares how many were reached with how many there
// are. Only holes divide the board here; pieces and obstacles are ignored. A board with no live
// cell is refused.
bool Connected(const LevelSketch& s) {
  const Board board(s);
  std::vector<Vec2i> live;
  for (int x = 0; x < s.width; ++x)
    for (int y = 0; y < s.height; ++y)
      if (board.Live({x, y})) live.push_back({x, y});
  if (live.empty()) return false;
  std::set<std::pair<int, int>> seen{{live[0].x, live[0].y}};
  std::vector<Vec2i> queue{live[0]};
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (Vec2i d : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
      const Vec2i n = queue[i] + d;
      if (board.Live(n) && seen.insert({n.x, n.y}).second) queue.push_back(n);
    }
  return queue.size() == live.size();
}

// ---------------------------------------------------------------------------------------------
// Growing a board from a recipe.

class Grower final {
 public:
  Grower(const Recipe& r, Rng& rng) : r_(r), rng_(rng) {}

  // The order matters: doors take their colours from Colours, pieces take shapes that fit those
  // doors, and mechanics need pieces and doors to sit on. An empty result is one failed try, and
  // the caller may simply call again, since the generator has moved on.
  std::optional<LevelSketch> Grow() {
    s_ = {};
    s_.id = r_.level;
    s_.width = r_.width;
    s_.height = r_.height;
    Outline();
    if (!Connected(s_)) return std::nullopt;
    if (!Colours() || !Doors()) return std::nullopt;
    if (!Pieces()) return std::nullopt;
    Mechanics();
    return s_;
  }

 private:
  // Clips the rectangle to the board and skips cells already cut, so overlapping cuts leave no
  // duplicate holes.
  void Cut(int x0, int y0, int w, int h) {
    for (int x = x0; x < x0 + w; ++x)
      for (int y = y0; y < y0 + h; ++y)
        if (x >= 0 && y >= 0 && x < s_.width && y < s_.height &&
            std::find(s_.holes.begin(), s_.holes.end(), Vec2i{x, y}) == s_.holes.end())
          s_.holes.push_back({x, y});
  }

  void Outline() {
    const int w = s_.width, h = s_.height;
    switch (r_.outline) {
      case Outline::Rectangle: break;
      case Outline::Notched:
        // An odd corner is at high x, and corners 2 and 3 are at high y. Adding 2 for the second
        // notch therefore keeps x and flips y: corner 1 is followed by 3.
        for (int corner = rng_.Between(0, 3), n = rng_.Between(1, 2); n > 0; --n, corner = (corner + 2) % 4) {
          const int cw = rng_.Between(1, 2), ch = rng_.Between(1, 2);
          Cut(corner % 2 ? w - cw : 0, corner / 2 ? h - ch : 0, cw, ch);
        }
        break;
      case Outline::L: {
        const int cw = rng_.Between(2, std::max(2, w / 2)), ch = rng_.Between(2, std::max(2, h / 2));
        const int corner = rng_.Between(0, 3);
        Cut(corner % 2 ? w - cw : 0, corner / 2 ? h - ch : 0, cw, ch);
        break;
      }
      case Outline::T: {
        // On a board at least 4 wide, two columns or more stay between the cuts: width 7 loses at
        // most 2 on either side and keeps 3. The inner max keeps the range valid on narrower
        // boards.
        const int cw = rng_.Between(1, std::max(1, (w - 2) / 2)), ch = rng_.Between(2, std::max(2, h / 2));
        const bool top = rng_.Chance(50);
        Cut(0, top ? h - ch : 0, cw, ch);
        Cut(w - cw, top ? h - ch : 0, cw, ch);
        break;
      }
      case Outline::U: {
        // The gap is centred and at most w - 4 wide, so each arm keeps two columns on a board 5 or
        // more wide.
        const int cw = rng_.Between(1, std::max(1, w - 4)), ch = rng_.Between(2, std::max(2, h / 2));
        const bool top = rng_.Chance(50);
        Cut((w - cw) / 2, top ? h - ch : 0, cw, ch);
        break;
      }
      case Outline::Plus: {
        // The corners take at most a third of the shorter side, capped at 2, so a 5 by 8 board
        // loses single cells. The shorter side must be at least 3 for the range to be valid.
        const int c = rng_.Between(1, std::min(2, std::min(w, h) / 3));
        Cut(0, 0, c, c), Cut(w - c, 0, c, c), Cut(0, h - c, c, c), Cut(w - c, h - c, c, c);
        break;
      }
      case Outline::Corridor: {
        const int cw = rng_.Between(1, std::max(1, (w - 2) / 2)), ch = rng_.Between(1, std::max(1, h / 3));
        // Starting at row 2 keeps two full rows below the cuts, and the upper bound keeps two
        // above them where the height allows.
        const int y = rng_.Between(2, std::max(2, h - ch - 2));
        Cut(0, y, cw, ch);
        Cut(w - cw, y, cw, ch);
        break;
      }
    }
    // Now and then a one-cell hole inside.
    if (rng_.Chance(25)) {
      // The hole stays off the outer ring and is dropped when it would touch another hole, even
      // diagonally, so it does not merge with the outline's cuts.
      const Vec2i c{rng_.Between(1, w - 2), rng_.Between(1, h - 2)};
      bool near = false;
      for (Vec2i o : s_.holes) near = near || (std::abs(o.x - c.x) <= 1 && std::abs(o.y - c.y) <= 1);
      if (!near) s_.holes.push_back(c);
    }
  }

  bool Colours() {
    std::vector<int> palette(std::begin(kPaletteColours), std::end(kPaletteColours));
    for (int i = static_cast<int>(palette.size()) - 1; i > 0; --i) std::swap(palette[i], palette[rng_.Between(0, i)]);
    // Covers are grey too, so a board that may get one counts grey as a colour in use even when it
    // has no grey blocks.
    const bool grey = r_.greyBlocks > 0 || r_.headline == "covers" ||
                      std::find(r_.extras.begin(), r_.extras.end(), "covers") != r_.extras.end();
    for (int c : palette) {
      if (static_cast<int>(colours_.size()) >= r_.colours) break;
      if (grey && !TellApart(c, kGrey)) continue;
      if (std::all_of(colours_.begin(), colours_.end(), [c](int o) { return TellApart(c, o); })) colours_.push_back(c);
    }
    // The greedy choice above can run out of distinct colours. A recipe for 6 is content with 3,
    // while a recipe for 2 needs both.
    return static_cast<int>(colours_.size()) >= std::min(r_.colours, 3);
  }

  // Only the position along the side is varied; side and length stay as given. The caller draws
  // those again when no position fits.
  bool PlaceDoor(SketchDoor d) {
    for (int t = 0; t < kPlacementTries; ++t) {
      d.first = rng_.Between(0, SideLength(s_, d.side) - d.length);
      if (!DoorFitsSide(s_, d, -1)) continue;
      s_.doors.push_back(d);
      return true;
    }
    return false;
  }

  bool Doors() {
    std::vector<int> sides{1, 2, 3, 4};
    for (int i = 3; i > 0; --i) std::swap(sides[i], sides[rng_.Between(0, i)]);
    // The shuffled list is cut to the recipe's number of sides, and every door placed below draws
    // its side from what is left.
    sides.resize(static_cast<std::size_t>(std::clamp(r_.doorSides, 1, 4)));
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      SketchDoor d;
      d.colour = colours_[i];
      bool placed = false;
      for (int t = 0; t < 12 && !placed; ++t) {
        // The first doors each try a side of their own, so that the chosen sides get used. With
        // two sides, colours 0 and 1 begin on one each and colour 2 draws freely. After four
        // failed tries any chosen side will do.
        d.side = i < sides.size() && t < 4 ? sides[i] : rng_.Pick(sides);
        const int roll = rng_.Between(1, 100);
        // A quarter of the draws are one cell long, 40 percent two and 35 percent three. The
        // length is drawn anew on each try, so a crowded side can still take a shorter door.
        d.length = roll <= 25 ? 1 : roll <= 65 ? 2 : 3;
        placed = PlaceDoor(d);
      }
      // Pieces are dealt from the same colours, so one without a door would strand its pieces. The
      // extra door below is optional, and its failure is ignored.
      if (!placed) return false;
    }
    // A second door for one colour now and then.
    if (rng_.Chance(25)) {
      SketchDoor d;
      d.colour = rng_.Pick(colours_);
      d.side = rng_.Pick(sides);
      d.length = rng_.Between(1, 3);
      PlaceDoor(d);
    }
    return true;
  }

  // The shape is drawn again together with each spot, so a crowded board tends to end up with
  // smaller pieces. False leaves the sketch unchanged.
  bool Place(SketchPiece p, const std::vector<int>& shapes) {
    for (int t = 0; t < kPlacementTries; ++t) {
      p.shapeId = WeightedShape(rng_, shapes);
      const Vec2i a{rng_.Between(0, s_.width - 1), rng_.Between(0, s_.height - 1)};
      if (!Board(s_).Fits(p.shapeId, p.colour, a)) continue;
      p.anchor = a;
      s_.pieces.push_back(p);
      return true;
    }
    return false;
  }

  bool PlacePiece(int colour) {
    const SketchDoor* d = DoorOfColour(s_, colour, rng_);
    if (!d) return false;
    // Shape 1 and the empty anchor only fill the record until Place overwrites them. The shapes
    // come from one door of the colour, so the piece fits through at least that door.
    return Place({1, colour, {}}, ShapesFor(*d));
  }

  // The board filled but for the recipe's free cells: the pieces first, then bigger shapes,
  // more pieces, and fixed blocks where the board is still too roomy.
  bool Pieces() {
    // Colours are dealt in turn, so with four colours pieces 0 to 3 are one of each. Failing to
    // place one of the first three gives up the board; a later piece without room is just left
    // out.
    for (int i = 0; i < r_.pieces; ++i)
      if (!PlacePiece(colours_[static_cast<std::size_t>(i) % colours_.size()]) && i < 3) return false;
    for (int i = 0; i < r_.greyBlocks; ++i) Place({1, kGrey, {}}, {1, 2, 3, 4, 5, 6});
    // Rounds are capped because Grow1 may change nothing, in which case waiting for the free cells
    // to drop would not end.
    for (int round = 0; round < 4 * r_.pieces && Board(s_).FreeCells() > r_.freeCells; ++round) Grow1();
    const int extra = std::max(1, r_.pieces / 3);
    for (int i = 0; i < extra && Board(s_).FreeCells() > r_.freeCells + 2; ++i) PlacePiece(rng_.Pick(colours_));
    for (int i = 0; i < r_.obstacles + 4 && Board(s_).FreeCells() > r_.freeCells + 1; ++i) Obstacle();
    for (int round = 0; round < 2 * r_.pieces && Board(s_).FreeCells() > r_.freeCells; ++round) Grow1();
    return !s_.pieces.empty();
  }

  // One piece swapped for a bigger shape where it stands, if one fits its door and the board.
  void Grow1() {
    SketchPiece& p = s_.pieces[static_cast<std::size_t>(rng_.Between(0, static_cast<int>(s_.pieces.size()) - 1))];
    if (p.colour == kGrey) return;
    const SketchDoor* d = DoorOfColour(s_, p.colour, rng_);
    if (!d) return;
    // The index lets Fits treat the piece's present cells as free, so the bigger shape may overlap
    // them.
    const std::size_t self = static_cast<std::size_t>(&p - s_.pieces.data());
    for (int t = 0; t < 8; ++t) {
      const int id = WeightedShape(rng_, ShapesFor(*d));
      // Only a shape with more cells is taken, so each successful call leaves less free space.
      if (Cells(id).size() <= Cells(p.shapeId).size()) continue;
      // The anchor may move by one cell, so a shape blocked on one side can still find room on the
      // other.
      const Vec2i a = p.anchor + Vec2i{rng_.Between(-1, 1), rng_.Between(-1, 1)};
      if (!Board(s_).Fits(id, p.colour, a, static_cast<int>(self))) continue;
      p.shapeId = id;
      p.anchor = a;
      return;
    }
  }

  void Obstacle() {
    // Unlike a piece's shape, the obstacle is drawn once and kept for every try. If no spot is
    // found, the board goes without it.
    const int id = r_.shapedObstacles && rng_.Chance(50) ? rng_.Between(11, 14) : rng_.Between(1, 5);
    for (int t = 0; t < kPlacementTries; ++t) {
      const Vec2i a{rng_.Between(0, s_.width - 1), rng_.Between(0, s_.height - 1)};
      const Board board(s_);
      bool ok = true;
      for (Vec2i d : ObstacleCells(id)) {
        const Vec2i c = a + d;
        // Off the outer ring, so that no door is walled in.
        ok = ok && board.Live(c) && board.Owner(c) == -1 && c.x > 0 && c.y > 0 && c.x < s_.width - 1 && c.y < s_.height - 1;
      }
      if (!ok) continue;
      s_.obstacles.push_back({id, a});
      return;
    }
  }

  void Mechanics() {
    std::vector<std::string> all = r_.extras;
    // The headline is put last, and the stable sort keeps it last within its rank. A mechanic that
    // finds no place is left out without notice; for the headline, Measured charges for that
    // later.
    if (!r_.headline.empty()) all.push_back(r_.headline);
    // Glued groups and carriers first: hazards may not sit on glued members.
    std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
      auto rank = [](const std::string& m) { return m == "glued groups" || m == "embedded pieces" ? 0 : 1; };
      return rank(a) < rank(b);
    });
    for (const std::string& m : all) AddMechanic(s_, m, rng_);
  }

 public:
  // Static because Mutate also calls it, on a sketch that no grower owns.
  static void AddMechanic(LevelSketch& s, const std::string& m, Rng& rng);

 private:
  const Recipe& r_;
  Rng& rng_;
  LevelSketch s_;
  std::vector<int> colours_;
};

// Colours are taken from the doors and not from the pieces, so whatever is recoloured or added
// from this list has a door to leave by.
std::vector<int> BoardColours(const LevelSketch& s) {
  std::vector<int> out;
  for (const SketchDoor& d : s.doors)
    if (std::find(out.begin(), out.end(), d.colour) == out.end()) out.push_back(d.colour);
  return out;
}

// The pointer leads into s.pieces and goes stale once a piece is added or removed. Without a
// candidate it returns null and draws no random number.
SketchPiece* PickPiece(LevelSketch& s, Rng& rng, bool (*ok)(const LevelSketch&, const SketchPiece&)) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < s.pieces.size(); ++i)
    if (ok(s, s.pieces[i])) candidates.push_back(i);
  if (candidates.empty()) return nullptr;
  return &s.pieces[candidates[static_cast<std::size_t>(rng.Between(0, static_cast<int>(candidates.size()) - 1))]];
}

// A cover is tied to its piece only by the shared anchor, so moving one alone would part them.
// MovableRecord refuses both for that reason.
bool CoveredPiece(const LevelSketch& s, const SketchPiece& p) {
  return std::any_of(s.pieces.begin(), s.pieces.end(), [&](const SketchPiece& c) { return c.coverCount > 0 && c.anchor == p.anchor && &c != &p; });
}

bool Plain(const LevelSketch& s, const SketchPiece& p) {
  return p.colour != kGrey && p.coverCount == 0 && !CoveredPiece(s, p) && !p.freeze && !p.lock && !p.key && !p.scissors &&
         p.ropes.empty() && !p.boom && !p.star && !p.arrow && p.embedded == 0;
}
// Looser than Plain: a piece with ice, a star or an arrow may still hold a key or scissors, but
// not a second one of either.
bool Carries(const LevelSketch& s, const SketchPiece& p) {
  return p.colour != kGrey && p.coverCount == 0 && !CoveredPiece(s, p) && !p.key && !p.scissors && p.embedded == 0;
}

// Mechanics are matched by their exact names. An unknown name, or a board with no room or no
// suitable piece, leaves the sketch as it was, and the caller is not told.
void Grower::AddMechanic(LevelSketch& s, const std::string& m, Rng& rng) {
  const std::vector<int> colours = BoardColours(s);
  const int others = static_cast<int>(s.pieces.size()) - 1;
  if (m == "floor tiles") {
    const int colour = rng.Pick(colours);
    const Board board(s);
    for (int t = 0; t < kPlacementTries; ++t) {
      const bool row = rng.Chance(50);
      const int len = rng.Between(2, 4);
      const Vec2i a{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)};
      std::vector<SketchTile> run;
      for (int k = 0; k < len; ++k) {
        const Vec2i c = row ? Vec2i{a.x + k, a.y} : Vec2i{a.x, a.y + k};
        if (!board.Live(c) || board.Owner(c) != -1 || board.TileColour(c) != 0) break;
        run.push_back({c, colour});
      }
      // A run cut short by a blocked cell is dropped whole, so a board gets 2 to 4 tiles in a line
      // or none from this try.
      if (static_cast<int>(run.size()) != len) continue;
      s.tiles.insert(s.tiles.end(), run.begin(), run.end());
      return;
    }
  } else if (m == "arrows") {
    if (SketchPiece* p = PickPiece(s, rng, Plain)) {
      // The arrow is taken from a door the piece already fits, so it does not bar that way out. If
      // several doors fit, the last one decides.
      for (const SketchDoor& d : s.doors)
        if (d.colour == p->colour && ShapeFitsDoor(p->shapeId, d)) p->arrow = d.side <= 2 ? 2 : 1;
    }
  } else if (m == "ice") {
    // The count depends on the other pieces: with 3 pieces in all it is 1, with 5 or more it is 1
    // or 2.
    if (SketchPiece* p = PickPiece(s, rng, Plain)) p->freeze = rng.Between(1, std::clamp(others / 2, 1, 2));
  } else if (m == "locks and keys") {
    SketchPiece* locked = PickPiece(s, rng, Plain);
    if (!locked) return;
    locked->lock = 1;
    if (SketchPiece* key = PickPiece(s, rng, Carries)) key->key = true;
    else locked->lock = 0;
  } else if (m == "ropes and scissors") {
    SketchPiece* roped = PickPiece(s, rng, Plain);
    if (!roped) return;
    const int colour = rng.Pick(colours);
    roped->ropes = {colour};
    // The cutter must not be roped, which also rules out the piece roped just above. Without a
    // cutter the rope is taken off again, so no rope is left without scissors.
    if (SketchPiece* cutter = PickPiece(s, rng, [](const LevelSketch& l, const SketchPiece& p) { return Carries(l, p) && p.ropes.empty(); }))
      cutter->scissors = colour;
    else
      roped->ropes.clear();
  } else if (m == "glued groups") {
    SketchPiece* main = PickPiece(s, rng, Plain);
    if (!main) return;
    std::vector<int> otherColours;
    for (int c : colours)
      if (c != main->colour) otherColours.push_back(c);
    if (otherColours.empty()) return;
    SketchPiece member{1, rng.Pick(otherColours), {}};
    // The list may name a cell twice or include the main piece's own cells; Fits turns the
    // occupied ones down.
    std::vector<Vec2i> beside;
    for (Vec2i o : Cells(main->shapeId))
      for (Vec2i d : {Vec2i{0, 1}, Vec2i{0, -1}, Vec2i{-1, 0}, Vec2i{1, 0}}) beside.push_back(main->anchor + o + d);
    for (int k = static_cast<int>(beside.size()) - 1; k > 0; --k) std::swap(beside[k], beside[rng.Between(0, k)]);
    const Board board(s);
    for (Vec2i at : beside) {
      if (!board.Fits(member.shapeId, member.colour, at)) continue;
      member.anchor = at;
      main->embedded = 2;
      main->children = {member};
      return;
    }
  } else if (m == "star doors") {
    // A star piece beside a plain door of its colour that it may not use: it has to make its way
    // to the star door, which the plain pieces of its colour may take too.
    SketchPiece* p = PickPiece(s, rng, Plain);
    if (!p) return;
    std::vector<int> sides;
    for (const SketchDoor& d : s.doors)
      if (std::find(sides.begin(), sides.end(), d.side) == sides.end()) sides.push_back(d.side);
    for (int t = 0; t < kPlacementTries; ++t) {
      SketchDoor star;
      // On a side that has doors already; where those are full, on any side.
      star.side = t < kPlacementTries / 2 ? rng.Pick(sides) : rng.Between(1, 4);
      star.colour = p->colour;
      star.star = true;
      const Vec2i e = Extent(p->shapeId);
      // The door is as long as the piece is wide across it, but at most 3. A wider piece is then
      // refused by ShapeFitsDoor below.
      star.length = std::clamp(star.side <= 2 ? e.x : e.y, 1, 3);
      star.first = rng.Between(0, SideLength(s, star.side) - star.length);
      if (!ShapeFitsDoor(p->shapeId, star) || !DoorFitsSide(s, star, -1)) continue;
      s.doors.push_back(star);
      p->star = true;
      return;
    }
  } else if (m == "bombs") {
    // The fuse can only be set once the board has been solved without it, so TimeBombs replaces
    // this value in the written copy.
    if (SketchPiece* p = PickPiece(s, rng, Plain)) p->boom = kUntimedBomb;
  } else if (m == "embedded pieces") {
    SketchPiece* carrier = PickPiece(s, rng, Plain);
    if (!carrier) return;
    std::vector<int> otherColours;
    for (int c : colours)
      if (c != carrier->colour) otherColours.push_back(c);
    const int colour = !s.tiles.empty() || otherColours.empty() ? carrier->colour : rng.Pick(otherColours);
    // 1 marks a carrier, whose child has no place of its own on the board; 2 marks a glued group,
    // whose children have real anchors. Board and Shift treat them differently.
    carrier->embedded = 1;
    carrier->children = {SketchPiece{1, colour, {}}};
  } else if (m == "mechanical doors") {
    std::vector<SketchDoor*> doors;
    for (SketchDoor& d : s.doors)
      if (!d.star && !d.lock && !d.mechanical) doors.push_back(&d);
    if (doors.empty()) return;
    SketchDoor* d = doors[static_cast<std::size_t>(rng.Between(0, static_cast<int>(doors.size()) - 1))];
    d->mechanical = true;
    d->open = rng.Chance(50);
  } else if (m == "door ice") {
    if (s.doors.empty()) return;
    SketchDoor& d = s.doors[static_cast<std::size_t>(rng.Between(0, static_cast<int>(s.doors.size()) - 1))];
    d.freeze = rng.Between(1, std::clamp(others / 2, 1, 3));
  } else if (m == "door locks") {
    std::vector<SketchDoor*> doors;
    // Switching doors are passed over here, and locked ones are passed over when a switching door
    // is chosen, so this function does not put both on one door.
    for (SketchDoor& d : s.doors)
      if (!d.mechanical) doors.push_back(&d);
    std::set<int> sides;
    for (const SketchDoor& d : s.doors) sides.insert(d.side);
    if (doors.empty() || sides.size() < 2) return;
    doors[static_cast<std::size_t>(rng.Between(0, static_cast<int>(doors.size()) - 1))]->lock = rng.Between(1, 2);
  } else if (m == "covers") {
    SketchPiece* p = PickPiece(s, rng, Plain);
    if (!p) return;
    const int lid = CoverFor(p->shapeId);
    if (lid == 0) return;
    // Built completely before the push_back, which may move the vector and leave p dangling.
    SketchPiece cover{lid, kGrey, p->anchor};
    cover.coverCount = rng.Between(1, std::clamp(others - 1, 1, 3));
    s.pieces.push_back(cover);
  }
}

// ---------------------------------------------------------------------------------------------
// Small changes.

bool MovableRecord(const LevelSketch& s, std::size_t i) {
  const SketchPiece& p = s.pieces[i];
  return p.coverCount == 0 && !CoveredPiece(s, p);
}

// Moves piece i (with its glued members) by `delta` if the board has room.
bool Shift(LevelSketch& s, std::size_t i, Vec2i anchor) {
  // `anchor` is the main piece's new place, and the members' shift is worked out from it.
  // Everything is checked before anything is written, so false leaves the sketch untouched.
  SketchPiece& p = s.pieces[i];
  const Vec2i delta = anchor - p.anchor;
  const Board board(s);
  if (!board.Fits(p.shapeId, p.colour, anchor, static_cast<int>(i))) return false;
  if (p.embedded == 2)
    for (const SketchPiece& m : p.children)
      if (!board.Fits(m.shapeId, m.colour, m.anchor + delta, static_cast<int>(i))) return false;
  // Members must not land on the main's new cells either.
  if (p.embedded == 2) {
    std::set<std::pair<int, int>> mine;
    for (Vec2i d : Cells(p.shapeId)) mine.insert({anchor.x + d.x, anchor.y + d.y});
    for (const SketchPiece& m : p.children)
      for (Vec2i d : Cells(m.shapeId))
        if (!mine.insert({m.anchor.x + delta.x + d.x, m.anchor.y + delta.y + d.y}).second) return false;
  }
  p.anchor = anchor;
  for (SketchPiece& m : p.children)
    if (p.embedded == 2) m.anchor = m.anchor + delta;
  return true;
}

// Takes every trace of a mechanic off the sketch (a glued group's members become pieces of their
// own where they stand, a carrier's child goes).
void Strip(LevelSketch& s, const std::string& m) {
  if (m == "floor tiles") s.tiles.clear();
  if (m == "covers") std::erase_if(s.pieces, [](const SketchPiece& p) { return p.coverCount > 0; });
  // Freed members are collected apart, because adding them to s.pieces inside the loop would
  // invalidate it.
  std::vector<SketchPiece> loose;
  for (SketchPiece& p : s.pieces) {
    if (m == "arrows") p.arrow = 0;
    if (m == "ice") p.freeze = 0;
    if (m == "locks and keys") p.lock = 0, p.key = false;
    if (m == "ropes and scissors") p.ropes.clear(), p.scissors = 0;
    if (m == "star doors") p.star = false;
    if (m == "bombs") p.boom = 0;
    if ((m == "embedded pieces" && p.embedded == 1) || (m == "glued groups" && p.embedded == 2)) {
      if (p.embedded == 2) loose.insert(loose.end(), p.children.begin(), p.children.end());
      p.embedded = 0;
      p.children.clear();
    }
  }
  s.pieces.insert(s.pieces.end(), loose.begin(), loose.end());
  for (SketchDoor& d : s.doors) {
    // The door itself stays, as a plain door of its colour.
    if (m == "star doors") d.star = false;
    if (m == "mechanical doors") d.mechanical = d.open = false;
    if (m == "door ice") d.freeze = 0;
    if (m == "door locks") d.lock = 0;
  }
}

// Tries one random change and tells whether to score the result. Out of 100 rolls, 42 move a
// piece, 14 reshape, 8 recolour, 12 move a door, 10 hand on a hazard, 5 change a count, 2 change
// the coloured pieces, 3 the grey ones and 4 the obstacles. Where the recipe has no grey blocks,
// their 3 go to the obstacles.
bool Mutate(LevelSketch& s, const Recipe& r, Rng& rng) {
  if (s.pieces.empty()) return false;
  const int roll = rng.Between(1, 100);
  // The recipe's older mechanics are offered, not imposed: one that changes nothing may go, and
  // come back later.
  if (!r.extras.empty() && rng.Chance(4)) {
    const std::string& m = rng.Pick(r.extras);
    const std::vector<std::string> present = MechanicsOf(ToLevelConfig(s));
    if (std::find(present.begin(), present.end(), m) != present.end()) Strip(s, m);
    else Grower::AddMechanic(s, m, rng);
    return true;
  }
  const std::size_t i = static_cast<std::size_t>(rng.Between(0, static_cast<int>(s.pieces.size()) - 1));
  SketchPiece& p = s.pieces[i];
  if (roll <= 42) {  // move a piece
    if (!MovableRecord(s, i)) return false;
    for (int t = 0; t < kPlacementTries; ++t) {
      // Six draws in ten stay within two cells of the old place, and the rest may land anywhere,
      // so a piece boxed in can still get away.
      const bool near = rng.Chance(60);
      const Vec2i a = near ? p.anchor + Vec2i{rng.Between(-2, 2), rng.Between(-2, 2)}
                           : Vec2i{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)};
      if (a != p.anchor && Shift(s, i, a)) return true;
    }
    return false;
  }
  if (roll <= 56) {  // reshape
    if (!MovableRecord(s, i) || p.colour == kGrey) return false;
    const SketchDoor* d = DoorOfColour(s, p.colour, rng);
    if (!d) return false;
    const std::vector<int> shapes = ShapesFor(*d);
    for (int t = 0; t < 12; ++t) {
      SketchPiece q = p;
      q.shapeId = WeightedShape(rng, shapes);
      q.anchor = p.anchor + Vec2i{rng.Between(-1, 1), rng.Between(-1, 1)};
      // Members do not move with the main piece here, so a glued group may change shape only where
      // it stands.
      if (q.shapeId == p.shapeId || (p.embedded == 2 && q.anchor != p.anchor)) continue;
      // The new shape is tried on a copy, so the sketch changes only after every test has passed.
      LevelSketch copy = s;
      copy.pieces[i].shapeId = q.shapeId;
      if (!Board(copy).Fits(q.shapeId, q.colour, q.anchor, static_cast<int>(i)) || !CanLeaveSomewhere(copy, copy.pieces[i])) continue;
      if (p.embedded == 2) {
        bool clash = false;
        // Fits takes the members' cells for the piece's own and would allow an overlap, so the new
        // shape is compared with them separately.
        for (const SketchPiece& m : p.children)
          for (Vec2i dm : Cells(m.shapeId))
            for (Vec2i dq : Cells(q.shapeId)) clash = clash || m.anchor + dm == q.anchor + dq;
        if (clash) continue;
      }
      p.shapeId = q.shapeId;
      p.anchor = q.anchor;
      return true;
    }
    return false;
  }
  if (roll <= 64) {  // recolour
    if (p.colour == kGrey || p.coverCount > 0 || p.star) return false;
    const std::vector<int> colours = BoardColours(s);
    const int c = rng.Pick(colours);
    if (c == p.colour) return false;
    // The last piece of a colour keeps its door in use.
    if (std::none_of(s.pieces.begin(), s.pieces.end(), [&](const SketchPiece& x) { return &x != &p && x.colour == p.colour; }))
      return false;
    SketchPiece q = p;
    q.colour = c;
    if (!CanLeaveSomewhere(s, q) || !Board(s).Fits(q.shapeId, c, q.anchor, static_cast<int>(i))) return false;
    p.colour = c;
    return true;
  }
  if (roll <= 76) {  // move a door
    SketchDoor& d = s.doors[static_cast<std::size_t>(rng.Between(0, static_cast<int>(s.doors.size()) - 1))];
    SketchDoor q = d;
    if (rng.Chance(30)) q.length = rng.Between(1, 3);
    // Only sides that already have a door are offered, so moving doors does not spread them over
    // more sides than the board had.
    if (rng.Chance(20)) {
      std::vector<int> sides;
      for (const SketchDoor& o : s.doors)
        if (std::find(sides.begin(), sides.end(), o.side) == sides.end()) sides.push_back(o.side);
      q.side = rng.Pick(sides);
    }
    q.first = rng.Between(0, SideLength(s, q.side) - q.length);
    const int self = static_cast<int>(&d - s.doors.data());
    if (!DoorFitsSide(s, q, self)) return false;
    // CanLeaveSomewhere reads the sketch's doors, so the new door has to be in place while each
    // piece is checked. The old one is put back as soon as a piece has no way out.
    const SketchDoor old = d;
    d = q;
    for (const SketchPiece& x : s.pieces)
      if (!CanLeaveSomewhere(s, x)) {
        d = old;
        return false;
      }
    return true;
  }
  if (roll <= 86) {  // hand a hazard to another piece
    SketchPiece& q = s.pieces[static_cast<std::size_t>(rng.Between(0, static_cast<int>(s.pieces.size()) - 1))];
    if (&q == &p || !Plain(s, q) || p.colour == kGrey || p.coverCount > 0 || p.embedded) return false;
    // q carries nothing, so a swap moves the hazard over and leaves p clear of it. Only the first
    // hazard found moves; any other p has stays with it.
    if (p.freeze) std::swap(p.freeze, q.freeze);
    else if (p.lock) std::swap(p.lock, q.lock);
    else if (p.key) std::swap(p.key, q.key);
    else if (p.scissors) std::swap(p.scissors, q.scissors);
    else if (!p.ropes.empty()) std::swap(p.ropes, q.ropes);
    else if (p.boom) std::swap(p.boom, q.boom);
    else if (p.arrow) {
      // An arrow can cut a piece off from its doors, so it goes back to p when q could not leave
      // with it.
      q.arrow = p.arrow;
      p.arrow = 0;
      if (!CanLeaveSomewhere(s, q)) std::swap(p.arrow, q.arrow);
    } else {
      return false;
    }
    return true;
  }
  if (roll <= 91) {  // a count one up or down
    // Counts stay between 1 and 3, so a hazard does not vanish here. A door's lock only
    // alternates: 3 - lock turns 1 into 2 and 2 into 1.
    if (p.freeze) p.freeze = std::clamp(p.freeze + (rng.Chance(50) ? 1 : -1), 1, 3);
    else if (p.coverCount) p.coverCount = std::clamp(p.coverCount + (rng.Chance(50) ? 1 : -1), 1, 3);
    else {
      SketchDoor& d = s.doors[static_cast<std::size_t>(rng.Between(0, static_cast<int>(s.doors.size()) - 1))];
      if (d.freeze) d.freeze = std::clamp(d.freeze + (rng.Chance(50) ? 1 : -1), 1, 3);
      else if (d.mechanical) d.open = !d.open;
      else if (d.lock) d.lock = 3 - d.lock;
      else return false;
    }
    return true;
  }
  if (roll <= 93) {  // a coloured piece more or less, within two of the recipe's count
    const int coloured = static_cast<int>(std::count_if(s.pieces.begin(), s.pieces.end(), [&](const SketchPiece& x) { return x.colour != kGrey && x.coverCount == 0; }));
    // With a recipe of 7, a board of 5 can only gain a piece and a board of 9 can only lose one.
    // Between them either may happen, with removal likelier above 7.
    if (coloured > r.pieces - 2 && rng.Chance(coloured > r.pieces ? 70 : 35)) {
      // Only a plain piece may go, since removing one with a key or scissors would leave its lock
      // or rope without a partner.
      if (!Plain(s, p)) return false;
      for (const SketchPiece& x : s.pieces)
        if (x.colour == p.colour && &x != &p) {
          // The erase makes p and x invalid, so the function has to return right after it.
          s.pieces.erase(s.pieces.begin() + static_cast<std::ptrdiff_t>(i));
          return true;
        }
      return false;  // the last piece of its colour keeps its door in use
    }
    if (coloured >= r.pieces + 2) return false;
    const std::vector<int> colours = BoardColours(s);
    const int colour = rng.Pick(colours);
    const SketchDoor* d = DoorOfColour(s, colour, rng);
    if (!d) return false;
    const std::vector<Vec2i> free = Board(s).Free();
    if (free.empty()) return false;
    for (int t = 0; t < 16; ++t) {
      // The anchor is a free cell, but the shape's other cells may not be, so Fits still has to
      // check them.
      const SketchPiece q{WeightedShape(rng, ShapesFor(*d)), colour, rng.Pick(free)};
      if (!Board(s).Fits(q.shapeId, q.colour, q.anchor)) continue;
      s.pieces.push_back(q);
      return true;
    }
    return false;
  }
  if (roll <= 96 && r.greyBlocks > 0) {  // a grey block more or less
    const int greys = static_cast<int>(std::count_if(s.pieces.begin(), s.pieces.end(), [](const SketchPiece& x) { return x.colour == kGrey && x.coverCount == 0; }));
    // Above the recipe's count a block is always due to go, otherwise in 40 percent of cases.
    // Additions made here thus pass the recipe by one at most.
    if (greys > 0 && (greys > r.greyBlocks || rng.Chance(40))) {
      for (std::size_t k = 0; k < s.pieces.size(); ++k)
        if (s.pieces[k].colour == kGrey && s.pieces[k].coverCount == 0 && s.pieces[k].boom == 0) {
          s.pieces.erase(s.pieces.begin() + static_cast<std::ptrdiff_t>(k));
          return true;
        }
      return false;
    }
    const std::vector<Vec2i> free = Board(s).Free();
    if (free.empty()) return false;
    const SketchPiece g{rng.Between(1, 4), kGrey, rng.Pick(free)};
    if (!Board(s).Fits(g.shapeId, g.colour, g.anchor)) return false;
    s.pieces.push_back(g);
    return true;
  }
  // an obstacle more or less
  if (!s.obstacles.empty() && rng.Chance(50)) {
    s.obstacles.erase(s.obstacles.begin() + rng.Between(0, static_cast<int>(s.obstacles.size()) - 1));
    return true;
  }
  const std::vector<Vec2i> free = Board(s).Free();
  if (free.empty()) return false;
  const SketchObstacle o{r.shapedObstacles && rng.Chance(50) ? rng.Between(11, 14) : rng.Between(1, 3), rng.Pick(free)};
  const Board board(s);
  // The same rule as in Grower::Obstacle: off the outer ring, on live cells that nothing occupies.
  for (Vec2i d : ObstacleCells(o.obstacleId)) {
    const Vec2i c = o.cell + d;
    if (!board.Live(c) || board.Owner(c) != -1 || c.x == 0 || c.y == 0 || c.x == s.width - 1 || c.y == s.height - 1) return false;
  }
  s.obstacles.push_back(o);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Measuring.

struct Quick {
  // The board parses and passes EveryPieceCanLeaveAlone. While this is false, nothing has been
  // solved and the figures below are still 0.
  bool valid = false;
  bool solved = false;
  int depth = 0;
  int coloured = 0;
  int opening = 0;
  SolveResult solution;
};

int Coloured(const Puzzle& puzzle, const SolveResult& r) {
  int n = 0;
  for (const SolutionMove& m : r.moves) n += m.reposition && puzzle.Pieces()[static_cast<std::size_t>(m.piece)].colour != kGrey ? 1 : 0;
  return n;
}

// First repositions after which some piece can leave at once: a tempting wrong first move is one
// of them, so a hard level needs some.
int LeavingFirstMoves(const Puzzle& puzzle) {
  const RuleSet rules = RuleSet::For(puzzle);
  const DoorFit fit(puzzle, rules);
  Reach reach(puzzle, rules, fit);
  const BoardState start = rules.InitialState(puzzle);
  const int pieces = static_cast<int>(puzzle.Pieces().size());
  auto pickable = [&](const BoardState& s, int p) {
    // A piece can be picked only when every rule agrees, so a single refusal is enough to hold it.
    return s.Present(p) && std::all_of(rules.Rules().begin(), rules.Rules().end(),
                                       [&](const auto& rule) { return rule->CanPick(puzzle, s, p); });
  };
  int count = 0;
  const Occupancy owner = BuildOccupancy(puzzle, start);
  for (int p = 0; p < pieces; ++p) {
    if (!pickable(start, p)) continue;
    reach.Explore(start, owner, p);
    // Taken as a copy, because the inner loop runs Explore on the same Reach again.
    const std::vector<Vec2i> targets = reach.Resting();
    for (Vec2i t : targets) {
      BoardState moved = start;
      moved.Place(p, t);
      const Occupancy after = BuildOccupancy(puzzle, moved);
      bool leaves = false;
      for (int q = 0; q < pieces && !leaves; ++q) {
        // Only another piece's way out counts, not that of the piece just moved. A resting place
        // adds one however many pieces it frees.
        if (q == p || !pickable(moved, q)) continue;
        reach.Explore(moved, after, q);
        leaves = !reach.Exits().empty();
      }
      count += leaves ? 1 : 0;
    }
  }
  return count;
}

bool HasBombs(const LevelSketch& s) {
  return std::any_of(s.pieces.begin(), s.pieces.end(), [](const SketchPiece& p) { return p.boom > 0; });
}

class Climber final {
 public:
  // The level is mixed into the seed, so levels designed with one seed get different random
  // sequences, and the same seed and level repeat theirs.
  Climber(const Recipe& r, const DesignOptions& o) : r_(r), o_(o), rng_(o.seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(r.level))) {
    trace_ = std::getenv("LEVELGEN_TRACE") != nullptr;
    // The accepted depths run from lo_ to hi_: a recipe depth of 5 gives 5 to 5, a hard level 5 to
    // 6, and a level after a hard one 4 to 5.
    lo_ = r.depth;
    hi_ = r.hard ? r.depth + 1 : r.depth;
    if (r.afterHard) lo_ = std::max(1, r.depth - 1);
  }

  // Restarts until a board reached by the climb meets the guide, the restarts are used up or the
  // evaluations are spent. The best board so far is returned even when it has faults. An empty
  // result means that no board could be solved.
  std::optional<Design> Run(std::string& error) {
    std::optional<Design> best;
    int bestScore = kReject;
    bool bestMet = false;
    for (int restart = 0; restart < o_.restarts && !bestMet && !Spent(); ++restart) {
      Grower grower(r_, rng_);
      std::optional<LevelSketch> grown;
      for (int t = 0; t < 40 && !grown; ++t) grown = grower.Grow();
      if (!grown) continue;
      LevelSketch current = *grown;
      int score = Score(current);
      std::string how = "grown";
      int stale = 0;
      // Once the guide is met, a few more changes may only make the board tighter.
      int polish = -1;
      // With climbing off there are no steps, and each grown board is only scored.
      const int steps = o_.climb ? o_.stepsPerBoard : 0;
      for (int step = 0; step < steps && score > 0 && polish < kPolishSteps && !Spent(); ++step) {
        if (polish >= 0) ++polish;
        LevelSketch next = current;
        bool jump = false;
        if (o_.retrograde && (stale >= kStaleBeforeJump || step == 0)) {
          // Reset even if the jump fails, so that small changes get another stretch before the
          // next attempt.
          stale = 0;
          jump = Retrograde(next);
          if (!jump) continue;
        } else if (!Mutate(next, r_, rng_)) {
          continue;
        }
        const int tried = Score(next);
        // Once the guide is met, a change that loses it is dropped whatever its score. Score has
        // just recorded this key, so the lookup finds an entry and does not add one.
        if (polish >= 0 && !met_[LevelJson(ToLevelConfig(next))]) continue;
        const double temperature = kStartTemperature * (1.0 - static_cast<double>(step) / o_.stepsPerBoard);
        // Ties are accepted, which lets the climb drift over level ground. A change worse by 6
        // passes in about 37 percent of cases at temperature 6 and in about 14 percent at 3,
        // halfway through. A rejected board is accepted only from another rejected one.
        const bool accept = tried <= score ||
                            (tried < kReject && temperature > 0 &&
                             rng_.Between(0, 999) < 1000.0 * std::exp(-(tried - score) / std::max(0.1, temperature)));
        if (tried < score) stale = 0;
        else ++stale;
        if (!accept) continue;
        if (tried < score) how = jump ? "retrograde" : "climbed";
        if (trace_ && tried < score)
          std::fprintf(stderr, "  restart %d step %d: %d -> %d%s (%d evaluations)\n", restart, step, score, tried, jump ? " by a jump" : "", evaluations_);
        if (jump) ++jumps_;
        current = std::move(next);
        score = tried;
        const bool met = met_[LevelJson(ToLevelConfig(current))];
        if (met && polish < 0) polish = 0;
        // A board that meets the guide replaces one that does not, even at a higher score. Between
        // two of the same kind the lower score wins.
        if ((met && !bestMet) || (met == bestMet && score < bestScore)) {
          bestScore = score;
          bestMet = met;
          best = Finish(current, how);
        }
      }
      // The loop above records boards only after an accepted step. Without this, a run with
      // climbing off would solve boards and still return none.
      if (!best && score < kReject) {
        bestScore = score;
        best = Finish(current, how);
      }
    }
    if (!best) {
      error = "no board solved";
      return std::nullopt;
    }
    best->evaluations = evaluations_;
    best->retrogradeJumps = jumps_;
    return best;
  }

 private:
  // The level as it would be written, bombs timed and the clock set.
  std::optional<LevelSketch> Written(LevelSketch s, Quick& quick) {
    // s is a copy, so the board being climbed keeps its bombs untimed and its cache key stable.
    // `quick` ends up with the figures of the timed board when there are bombs.
    quick = Measure(s);
    if (!quick.solved) return std::nullopt;
    if (HasBombs(s)) {
      if (!TimeBombs(s, quick)) return std::nullopt;
    }
    s.runTime = RunTimeFor(r_.hard, static_cast<int>(quick.solution.moves.size()), static_cast<int>(s.pieces.size()));
    return s;
  }

  Quick Measure(const LevelSketch& s) {
    Quick q;
    // Counted before anything can fail, so boards that do not parse also use up maxEvaluations.
    ++evaluations_;
    std::string error;
    const auto puzzle = PuzzleFromText(LevelJson(ToLevelConfig(s)), error);
    // Checked before the search, so a board with a piece that can never get out costs no solve.
    if (!puzzle || !EveryPieceCanLeaveAlone(*puzzle)) return q;
    q.valid = true;
    q.solution = Solve(*puzzle, SolveBudget{o_.quickStates, 1e9, std::size_t{1} << 31});
    q.solved = q.solution.status == SolveStatus::Solved;
    q.depth = q.solution.repositions;
    q.coloured = Coloured(*puzzle, q.solution);
    q.opening = OpeningDepartures(*puzzle);
    return q;
  }

  // Each bomb gets the fuse that lets its piece out just in time: as many drags as the answer
  // without it takes to get the piece out, less where a shorter fuse adds depth (the headline),
  // in steps of 5 seconds that never round up to one drag more.
  bool TimeBombs(LevelSketch& s, Quick& quick) {
    for (std::size_t b = 0; b < s.pieces.size(); ++b) {
      if (s.pieces[b].boom <= 0) continue;
      LevelSketch loose = s;
      // The fuses are taken off all bombs, so the answer shows when the piece gets out with no
      // time pressure.
      for (SketchPiece& p : loose.pieces) p.boom = 0;
      const Quick free = Measure(loose);
      if (!free.solved) return false;
      int leavesAt = 0;
      // Counts drags from 1: a piece that leaves on the sixth move gives 6.
      for (std::size_t m = 0; m < free.solution.moves.size(); ++m)
        if (free.solution.moves[m].piece == static_cast<int>(b) && free.solution.moves[m].door >= 0) leavesAt = static_cast<int>(m) + 1;
      if (leavesAt <= 1) return false;
      const bool headline = r_.headline == "bombs";
      std::optional<Quick> chosen;
      // For a piece that leaves on drag 6, a headline bomb tries fuses of 5, 4, 3 and 2 drags, and
      // any other bomb only 5. A fuse that cannot be solved ends the search, since shorter ones
      // leave even less time.
      for (int drags = leavesAt - 1; drags >= std::max(1, leavesAt - kMostFuseCut); --drags) {
        // Bombs are timed one after another: earlier ones keep the fuse just set, and later ones
        // are still untimed.
        LevelSketch timed = s;
        timed.pieces[b].boom = Fuse(drags);
        Quick q = Measure(timed);
        if (!q.solved) break;
        // The first solvable fuse is taken, and only one that lifts the depth above the answer
        // without bombs replaces it.
        if (!chosen || (headline && q.depth > free.depth && chosen->depth <= free.depth)) {
          chosen = q;
          s.pieces[b].boom = Fuse(drags);
        }
        if (!headline || q.depth > free.depth) break;
      }
      if (!chosen) return false;
      quick = *chosen;
    }
    return true;
  }

  static int Fuse(int drags) {
    const int seconds = drags * kSecondsPerMove;
    // Integer division rounds up to a multiple of 5, so 12 seconds become 15 and 15 stay 15.
    return (seconds + kFuseStep - 1) / kFuseStep * kFuseStep;
  }

  // A maxEvaluations of 0 means no limit.
  bool Spent() const { return o_.maxEvaluations > 0 && evaluations_ >= o_.maxEvaluations; }

  // Distance outside the accepted range: with 4 to 5 wanted, depths 2 and 7 both miss by 2, and 4
  // misses by 0.
  int DepthMiss(int depth) const { return depth < lo_ ? lo_ - depth : depth > hi_ ? depth - hi_ : 0; }

  // Lower is better; 0 meets every rule of the guide the generator can see. Boards met before
  // are not measured again.
  int Score(const LevelSketch& s) {
    std::string key = LevelJson(ToLevelConfig(s));
    if (const auto it = seen_.find(key); it != seen_.end()) return it->second;
    bool met = false;
    const int score = Measured(s, met);
    // met_ has to be written before the key is moved into seen_. Both maps get each key together,
    // which Run relies on when it looks up met_ after a Score.
    met_[key] = met;
    seen_.emplace(std::move(key), score);
    return score;
  }

  // `met`: every rule of the guide holds; what is left of the score is looseness.
  int Measured(const LevelSketch& s, bool& met) {
    Quick q;
    // Tested first because it needs no solving and spends no evaluation.
    if (Board(s).HidesATile()) return kReject;
    const auto written = Written(s, q);
    if (!written) return kReject;
    // Soft: a board tight with no more pieces than the recipe's, give or take one.
    const int coloured = static_cast<int>(std::count_if(written->pieces.begin(), written->pieces.end(),
                                                        [](const SketchPiece& p) { return p.colour != kGrey && p.coverCount == 0; }));
    // With a recipe of 6 free cells, up to 9 cost nothing and 11 cost 4.
    const int loose = kLooseWeight * std::max(0, Board(*written).FreeCells() - r_.freeCells - kLooseSlack) +
                      kLooseWeight * std::max(0, coloured - r_.pieces - 1);
    int score = kDepthWeight * DepthMiss(q.depth);
    score += kColouredWeight * std::max(0, r_.colouredDepth - q.coloured);
    score += kOpeningWeight * std::max(0, q.opening - r_.openingDepartures);
    {
      std::string why;
      if (const auto puzzle = PuzzleFromText(LevelJson(ToLevelConfig(*written)), why)) {
        score += kOpeningWeight * static_cast<int>(AtTheirDoor(*puzzle).size());
        // Only hard levels need a tempting first move, and the test explores many positions, so
        // other levels skip it.
        if (r_.hard && LeavingFirstMoves(*puzzle) == 0) score += kFaultWeight;
      }
    }
    // The recipe's headline must be on the board, and be the newest mechanic there.
    if (HeadlineOf(ToLevelConfig(*written)) != r_.headline) score += kHeadlineWeight;
    // A board that already misses something stops here with `met` still false, so the full figures
    // are worked out only for promising ones.
    if (score > 0) return score + loose;
    score = loose;
    // The headline must add depth: one more quick solve tells before the full figures do.
    if (!r_.headline.empty()) {
      std::string why;
      // The same board is solved without its headline. If it is as deep without it, say 5 both
      // times, the mechanic adds nothing and costs 15. If the plain board cannot be built or
      // solved, the full figures below decide.
      const auto plain = PuzzleFromText(LevelJson(Without(ToLevelConfig(*written), r_.headline)), why);
      const SolveResult w = plain ? Solve(*plain, SolveBudget{o_.quickStates, 1e9, std::size_t{1} << 31}) : SolveResult{};
      ++evaluations_;
      if (w.status == SolveStatus::Solved && w.repositions >= q.depth) return score + kHeadlineWeight;
    }
    // Close enough: the guide's own figures, in full.
    const LevelConfig config = ToLevelConfig(*written);
    std::string error;
    const auto puzzle = Puzzle::FromLevel(config, error);
    if (!puzzle) return kReject;
    const LevelFigures f = MeasureLevel(config, *puzzle, SolveBudget{o_.figureStates, 1e9, std::size_t{1} << 31});
    ++evaluations_;
    if (f.solution.status != SolveStatus::Solved) return kReject;
    std::vector<std::string> faults = LevelFaults(r_.level, r_.hard, config, *puzzle, f);
    // The clock follows the minimal solution the figures found.
    std::erase_if(faults, [](const std::string& x) { return x.find("RunTime") != std::string::npos; });
    // The full search has a budget of its own and may find another depth than the quick one, so
    // the miss is charged again from its figure.
    score += kDepthWeight * DepthMiss(f.depth);
    if (!f.headline.empty() && (!f.Headline() || !f.Headline()->addsDepth)) score += kHeadlineWeight;
    score += kFaultWeight * static_cast<int>(faults.size());
    met = score == loose;
    return score;
  }

  Design Finish(const LevelSketch& s, const std::string& how) {
    Design d;
    Quick q;
    // Score caches only numbers, so the timed board is made again here. If that fails, the sketch
    // is taken as it is.
    d.sketch = Written(s, q).value_or(s);
    d.found = how;
    LevelConfig config = ToLevelConfig(d.sketch);
    std::string error;
    const auto puzzle = Puzzle::FromLevel(config, error);
    if (puzzle) {
      d.figures = MeasureLevel(config, *puzzle, SolveBudget{o_.figureStates, 1e9, std::size_t{1} << 31});
      if (d.figures.solution.status == SolveStatus::Solved) {
        // The clock is set again from the full figures' play, and config is rebuilt with it before
        // the faults are judged and the text is written. Otherwise both would show the earlier
        // clock.
        d.sketch.runTime = RunTimeFor(r_.hard, static_cast<int>(d.figures.play.moves.size()), static_cast<int>(d.sketch.pieces.size()));
        config = ToLevelConfig(d.sketch);
      }
      d.faults = LevelFaults(r_.level, r_.hard, config, *puzzle, d.figures);
      if (HeadlineOf(config) != r_.headline)
        d.faults.push_back("its headline is " + (HeadlineOf(config).empty() ? "nothing" : HeadlineOf(config)) + ", not the recipe's " +
                           (r_.headline.empty() ? "nothing" : r_.headline));
    } else {
      d.faults = {error};
    }
    d.text = LevelJson(config);
    return d;
  }

  // The start of the same pieces that lies farthest from any departure, if it is another one.
  bool Retrograde(LevelSketch& s) {
    std::string error;
    const auto puzzle = PuzzleFromText(LevelJson(ToLevelConfig(s)), error);
    if (!puzzle) return false;
    // Now the farthest starts, now one of those a little less far: the figures other than depth
    // (few working first moves, a tempting wrong one) differ from start to start.
    const Exploration e = ExploreStarts(*puzzle, kRetrogradeStates, 8, std::max(1, lo_ - 3));
    const std::vector<FarStart>& pool = rng_.Chance(50) || e.spread.empty() ? e.farthest : e.spread;
    if (pool.empty()) return false;
    const FarStart& far = pool[static_cast<std::size_t>(rng_.Between(0, static_cast<int>(pool.size()) - 1))];
    bool moved = false;
    for (int p = 0; p < static_cast<int>(puzzle->Pieces().size()); ++p) {
      const PuzzlePiece& piece = puzzle->Pieces()[static_cast<std::size_t>(p)];
      // A carried piece has no place of its own and one with a cover count is left where it is, so
      // neither is moved.
      if (!far.state.Present(p) || piece.carrier >= 0 || piece.coverCount > 0) continue;
      SketchPiece& record = s.pieces[static_cast<std::size_t>(piece.record)];
      // The puzzle lists glued members as pieces of their own; `record` and `child` lead back to
      // the sketch entry whose anchor has to change.
      SketchPiece& placed = piece.child >= 0 ? record.children[static_cast<std::size_t>(piece.child)] : record;
      // Stays false when every piece is already where the far start puts it, so Run does not score
      // the same board as a jump.
      moved = moved || placed.anchor != far.state.At(p);
      placed.anchor = far.state.At(p);
    }
    return moved;
  }

  const Recipe& r_;
  const DesignOptions& o_;
  Rng rng_;
  int lo_ = 0;
  int hi_ = 0;
  int evaluations_ = 0;
  int jumps_ = 0;
  bool trace_ = false;
  // Both maps are kept across restarts, so a board reached again from another start is not solved
  // a second time.
  std::unordered_map<std::string, int> seen_;
  std::unordered_map<std::string, bool> met_;
};

}  // namespace

// The Climber only refers to the recipe and options, which outlive it because Run finishes within
// this call. `error` is written only when the result is empty.
std::optional<Design> DesignLevel(const Recipe& recipe, const DesignOptions& options, std::string& error) {
  return Climber(recipe, options).Run(error);
}

}  // namespace sg::levels
