/*
 * Turns a board spec into a tree of pictures in two stages: BuildMiniBoard settles one cell size
 * and origin, held in a Frame, then the helpers add nodes for each part of the spec. The helpers
 * work in cell coordinates and leave the pixels to the Frame, so the whole board scales together.
 * Pictures go through Art and counts through Count. The order of the calls matters, as later nodes
 * draw over earlier ones.
 */
#include "art/screens/MiniBoard.h"

#include <algorithm>
#include <cmath>

#include "data/BoardMetrics.h"
#include "guides/LevelGuide.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "ui/UiKit.h"

namespace sg::art {
namespace {

using namespace ui;

/// Side pieces stand this far beyond the last cell's centre, corners this far diagonally.
constexpr float kWallOut = 0.82f;
constexpr float kCornerOut = 0.83f;
constexpr float kIcon = 0.5f;
constexpr float kPairedIcon = 0.4f;
constexpr float kChildIcon = 0.4f;
constexpr float kRopeWidth = 0.1f;
// Wider than a rope, so neighbouring ropes keep a gap of 0.04 cell.
constexpr float kRopeSpacing = 0.14f;
constexpr float kCountFont = 0.42f;      // of a cell
constexpr float kLockCountFont = 0.26f;  // inside the padlock's body
constexpr float kLockCountDrop = 0.06f;
constexpr float kLeavingAlpha = 0.45f;
constexpr float kHandCells = 1.9f;
/// On a card the fingertip rests off the cell's centre, so the piece's icon stays in sight.
constexpr Vec2 kTouchOffCentre{0.24f, -0.24f};

// Maps cells to canvas pixels. With origin (-100, -100) and unit 100, cell (2, 0) lands at (100,
// -100). Fractional cells are valid and fall between centres, which walls, doors and wide pieces
// rely on.
struct Frame {
  Vec2 origin;  // canvas position of cell (0, 0)
  float unit;
  Vec2 At(Vec2 cell) const { return {origin.x + cell.x * unit, origin.y + cell.y * unit}; }
  Vec2 At(Vec2i cell) const { return At(Vec2{static_cast<float>(cell.x), static_cast<float>(cell.y)}); }
};

// Takes position and size in cells and converts both through the frame. The image also gets the
// cell's pixel size, and is returned so that callers can set its cell list.
Image* Art(Node* parent, const char* name, const Frame& f, Vec2 cellAt, Vec2 cells, std::string sprite,
           Color color = kWhite) {
  Image* image = AddImage(parent, name, f.At(cellAt), {cells.x * f.unit, cells.y * f.unit}, std::move(sprite), color);
  image->unit = f.unit;
  return image;
}

std::string Colour(int id) { return std::to_string(id); }
Vec2 Cell(Vec2i c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

// Cell coordinates name centres, so the last column is w - 1 and a side's middle is (w - 1) / 2.
// On a board 3 wide the top wall is centred at x = 1 and the right wall stands at x = 2.82.
void Ring(Node* board, const MiniBoardSpec& s, const Frame& f) {
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float midX = (w - 1) * 0.5f, midY = (h - 1) * 0.5f;
  Art(board, "Wall", f, {midX, h - 1 + kWallOut}, {w, kWallThickness}, "wall/side");
  Art(board, "Wall", f, {midX, -kWallOut}, {w, kWallThickness}, "wall/side");
  Art(board, "Wall", f, {-kWallOut, midY}, {kWallThickness, h}, "wall/side");
  Art(board, "Wall", f, {w - 1 + kWallOut, midY}, {kWallThickness, h}, "wall/side");
  const Vec2 corner{kCornerSize, kCornerSize};
  Art(board, "Corner", f, {-kCornerOut, -kCornerOut}, corner, "wall/corner-leftDown");
  Art(board, "Corner", f, {-kCornerOut, h - 1 + kCornerOut}, corner, "wall/corner-leftUp");
  Art(board, "Corner", f, {w - 1 + kCornerOut, -kCornerOut}, corner, "wall/corner-RightDown");
  Art(board, "Corner", f, {w - 1 + kCornerOut, h - 1 + kCornerOut}, corner, "wall/corner-RightUp");
}

// Doors lie exactly over the wall ring, so they must be added after it. The marks stack in the
// order below, with the lock topmost.
void AddDoor(Node* board, const MiniBoardSpec& s, const Frame& f, const MiniDoor& d) {
  // Middle of the run of cells: a door at 1 that is 2 cells long is centred at 1.5, one cell long
  // at 1.
  const float mid = static_cast<float>(d.at) + (static_cast<float>(d.cells) - 1) * 0.5f;
  const float n = static_cast<float>(d.cells);
  Vec2 at, size;
  switch (d.side) {
    case MiniSide::Top: at = {mid, static_cast<float>(s.height) - 1 + kWallOut}, size = {n, kWallThickness}; break;
    case MiniSide::Bottom: at = {mid, -kWallOut}, size = {n, kWallThickness}; break;
    case MiniSide::Left: at = {-kWallOut, mid}, size = {kWallThickness, n}; break;
    case MiniSide::Right: at = {static_cast<float>(s.width) - 1 + kWallOut, mid}, size = {kWallThickness, n}; break;
  }
  Art(board, "Door", f, at, size, "door/" + Colour(d.colour));
  Art(board, "DoorFrame", f, at, size, "door/frame");
  if (d.shut) Art(board, "Shutter", f, at, size, "door/leaf");
  if (d.star) Art(board, "Star", f, at, {kIcon, kIcon}, "icon/star-door");
  if (d.ice) Art(board, "Ice", f, at, size, "door/ice");
  if (d.lock) Art(board, "Lock", f, at, {0.56f, 0.56f}, "icon/lock-right");
}

// The font is a share of the cell, rounded to whole pixels: 0.42 at 100 pixels a cell gives 42.
// The text key stays empty because the count is literal text.
Text* Count(Node* parent, const Frame& f, Vec2 cell, const std::string& count, float font) {
  Text* t = AddText(parent, "Count", f.At(cell), {f.unit, f.unit * 0.6f}, static_cast<int>(std::lround(font * f.unit)), kWhite, {},
                    count);
  t->outlined = true;
  return t;
}

// Draws the body as one picture over the piece's bounding box, with a cell list saying which parts
// are filled. Ropes, icons and the count hang on the first cell instead, so the order of `cells`
// matters.
void AddPiece(Node* board, const Frame& f, const MiniPiece& p) {
  // The first cell is read below without a further check.
  if (p.cells.empty()) return;
  int minX = p.cells[0].x, maxX = minX, minY = p.cells[0].y, maxY = minY;
  for (Vec2i c : p.cells) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const Vec2 box{static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1)};
  const Vec2 centre{static_cast<float>(minX + maxX) * 0.5f, static_cast<float>(minY + maxY) * 0.5f};
  std::vector<Vec2> cells;
  // Cells are stored relative to the box's centre. For (0, 0), (1, 0), (1, 1) the centre is (0.5,
  // 0.5), giving (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5).
  for (Vec2i c : p.cells) cells.push_back({static_cast<float>(c.x) - centre.x, static_cast<float>(c.y) - centre.y});
  const Color tint{1, 1, 1, p.leaving ? kLeavingAlpha : 1.f};
  Node* piece = Group(board, "Piece");
  const std::string body = p.crate ? "cover/24" : "shape/1/" + Colour(p.colour);
  Art(piece, "Body", f, centre, box, body, tint)->cells = cells;
  // The ice takes the same box and cells as the body, so it follows the piece's outline.
  if (p.ice) Art(piece, "Ice", f, centre, box, "icon/ice", tint)->cells = cells;
  const Vec2 spot = Cell(p.cells[0]);
  for (std::size_t i = 0; i < p.ropes.size(); ++i) {
    // Spreads the ropes evenly about the cell's centre: one stands at 0, two at -0.07 and 0.07,
    // three at -0.14, 0 and 0.14.
    const float dx = (static_cast<float>(i) - static_cast<float>(p.ropes.size() - 1) * 0.5f) * kRopeSpacing;
    Art(piece, "Rope", f, spot + Vec2{dx, 0}, {kRopeWidth, 0.9f}, "icon/rope/" + Colour(p.ropes[i]), tint);
  }
  const bool paired = p.icons.size() > 1;
  for (std::size_t i = 0; i < p.icons.size(); ++i) {
    const MiniIcon& icon = p.icons[i];
    const float side = paired ? kPairedIcon : kIcon;
    // The first icon goes up and left; every later one goes down and right, so a third would cover
    // the second.
    const Vec2 shift = paired ? (i == 0 ? Vec2{-0.2f, 0.2f} : Vec2{0.2f, -0.2f}) : Vec2{};
    const bool child = icon.sprite.starts_with("icon/child");
    // A colour in the name's last segment tints the picture.
    const std::string sprite = icon.colour > 0 ? icon.sprite + "/" + Colour(icon.colour) : icon.sprite;
    const float size = child ? kChildIcon : side;
    Art(piece, "Icon", f, spot + shift, {size, size}, sprite, tint);
  }
  if (p.count.empty()) return;
  // Only the last icon is tested, because the count's shift below is that of the second place in a
  // pair. A lock listed first of two leaves the count at the cell's centre in the large font.
  const bool onLock = !p.icons.empty() && p.icons.back().sprite == "icon/lock";
  if (onLock) {
    // The 0.8 matches the shrinking of a paired icon, 0.4 against 0.5, so the number keeps its
    // proportion to the padlock.
    const Vec2 shift = paired ? Vec2{0.2f, -0.2f} : Vec2{};
    Count(piece, f, spot + shift + Vec2{0, -kLockCountDrop}, p.count, kLockCountFont * (paired ? 0.8f : 1.f));
  } else {
    Count(piece, f, spot, p.count, kCountFont);
  }
}

// Centres the tape on the seam by taking the midpoint: cells (1, 0) and (2, 0) put it at (1.5, 0),
// upright. The two cells must be neighbours, or the tape lands away from any shared edge.
void AddGlue(Node* board, const Frame& f, std::pair<Vec2i, Vec2i> joint) {
  const Vec2 a = Cell(joint.first), b = Cell(joint.second);
  const bool acrossX = joint.first.y == joint.second.y;  // side by side: the tape runs up the seam
  Art(board, "Glue", f, (a + b) * 0.5f, acrossX ? Vec2{0.16f, 0.5f} : Vec2{0.5f, 0.16f}, acrossX ? "glue/v" : "glue/h");
}

// The trail is straight along the longer axis, and a tie counts as horizontal. A drag from (0, 0)
// to (2, 0.5) gives a "right" trail 2 cells long, centred at (1, 0.25).
void AddTrail(Node* board, const Frame& f, const MiniDrag& d) {
  const Vec2 delta = d.to - d.from;
  const bool alongX = std::fabs(delta.x) >= std::fabs(delta.y);
  const char* dir = alongX ? (delta.x >= 0 ? "right" : "left") : (delta.y >= 0 ? "up" : "down");
  const float length = std::max(std::fabs(delta.x), std::fabs(delta.y));
  const Vec2 mid = (d.from + d.to) * 0.5f;
  Art(board, "Trail", f, mid, alongX ? Vec2{length, 0.5f} : Vec2{0.5f, length}, std::string("guide/trail-") + dir);
}

// The fingertip's offset is scaled by the hand's size before it is subtracted, so resizing the
// hand leaves the tip on the same spot.
void AddHand(Node* board, const Frame& f, const MiniDrag& d) {
  // The hand rests with its fingertip on the piece it drags.
  const Vec2 handAt = d.from + kTouchOffCentre - LevelGuide::kFingertip * kHandCells;
  Art(board, "Hand", f, handAt, {kHandCells, kHandCells}, "guide/hand");
}

}  // namespace

Node* BuildMiniBoard(Node* parent, const MiniBoardSpec& spec, Vec2 at, Vec2 box, float maxCell) {
  const float w = static_cast<float>(spec.width), h = static_cast<float>(spec.height);
  // The ring adds a wall's thickness beyond the cells on each side.
  const float reach = 2 * (kWallOut + kWallThickness * 0.5f - 0.5f);
  // The tightest of the three limits wins, and one unit for both axes keeps the cells square.
  const float unit = std::min({box.x / (w + reach), box.y / (h + reach), maxCell});
  // Puts the board's middle at `at`: with 3 columns of 100 pixels, cell 0 is centred 100 pixels to
  // the left of it.
  const Frame f{{at.x - (w - 1) * 0.5f * unit, at.y - (h - 1) * 0.5f * unit}, unit};
  Node* board = Group(parent, "Board");
  // The floor comes first so that everything added afterwards lies over it.
  for (int x = 0; x < spec.width; ++x)
    for (int y = 0; y < spec.height; ++y) Art(board, "Cell", f, Cell({x, y}), {1, 1}, "cell");
  for (const auto& [cell, colour] : spec.tiles) Art(board, "Tile", f, Cell(cell), {1, 1}, "walk/" + Colour(colour));
  Ring(board, spec, f);
  for (const MiniDoor& d : spec.doors) AddDoor(board, spec, f, d);
  // The cell list is relative to the picture's centre, as for pieces, so one cell is just (0, 0).
  for (Vec2i stone : spec.stones) Art(board, "Stone", f, Cell(stone), {1, 1}, "obstacle/1")->cells = {{0, 0}};
  // The drag's trail runs under the pieces, the hand over them.
  if (spec.drag) AddTrail(board, f, *spec.drag);
  for (const MiniPiece& p : spec.pieces) AddPiece(board, f, p);
  for (const auto& joint : spec.glue) AddGlue(board, f, joint);
  for (const MiniProp& prop : spec.props) Art(board, "Prop", f, prop.at, {prop.size, prop.size}, prop.sprite, prop.tint);
  if (spec.drag) AddHand(board, f, *spec.drag);
  return board;
}

}  // namespace sg::art
