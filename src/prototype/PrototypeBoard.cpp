// Building the prototype board from its scene: the cells, a ring of wall pieces, the shapes (a
// Shapegraph whose child "shape" carries the picture and one press box per cell), arrows on the
// cells each shape leaves from, and the drag hint.

#include <algorithm>

#include "data/BoardMetrics.h"
#include "prototype/HandMove.h"
#include "guides/LevelGuide.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "prototype/LevelEntity.h"
#include "prototype/PrototypeScene.h"
#include "prototype/Shapegraph.h"
#include "run/MapMgr.h"

namespace sg {
namespace {

// The orders stack the picture from the floor up: cells at -10, exit arrows one step above them at
// -9, shapes at 10 and the hint hand at 30. Keep an arrow's order between those of the cells and
// the shapes, so that a shape covers the arrow it stands on.
constexpr int kCellOrder = -10;
constexpr int kExitMarkOrder = -9;
constexpr int kShapeOrder = 10;
constexpr int kHandOrder = 30;
constexpr float kCameraDepth = -30.f;
/// Room around the board on screen, in cells: the ring of walls and a margin.
constexpr float kScreenMargin = 2.6f;
constexpr float kPortraitAspect = 9.f / 16.f;
// Cell centres lie on whole numbers, so the outermost cell ends 0.5 from its centre; an offset of
// 0.82 puts a wall's middle 0.32 beyond that edge.
constexpr float kSideOffset = 0.82f;
constexpr float kCornerOffset = 0.83f;
constexpr Vec2 kExitMarkSize{0.36f, 0.36f};
constexpr float kExitMarkAlpha = 0.55f;

SpriteRenderer* Picture(Node& node, std::string sprite, Vec2 size, int order) {
  auto* r = node.AddComponent<SpriteRenderer>();
  r->sprite = {std::move(sprite), size};
  r->sortingOrder = order;
  return r;
}

// When the template can't be loaded the piece is skipped without a message, which leaves a gap in
// the ring but still builds the rest of the board.
void Piece(Scene& scene, Node& parent, const std::string& path, Vec2 at) {
  if (const Template* t = scene.Resources().LoadTemplate(path))
    Resources::Instantiate(*t, &parent)->SetLocalPosition({at.x, at.y, 0});
}

// Lays the four sides and then the four corners in board coordinates, where the cells run from 0
// to w - 1 and from 0 to h - 1. The template name is put together from the side and the piece's
// length, so each length up to kLongestWall needs its own template on each side.
void BuildRing(Scene& scene, Node& board, int w, int h) {
  Node* ring = board.CreateChild("Wall");
  const float left = -kSideOffset, right = static_cast<float>(w - 1) + kSideOffset;
  const float down = -kSideOffset, up = static_cast<float>(h - 1) + kSideOffset;
  const int longest = kLongestWall;
  // Long sides are laid as several pieces of at most the longest template.
  auto side = [&](const char* name, bool vertical, float fixed, int length) {
    for (int first = 0; first < length; first += longest) {
      const int n = std::min(longest, length - first);
      // The middle of the cells the piece covers. If the longest piece were 4, a side of 6 would
      // get a piece of 4 centred at 1.5 (cells 0 to 3) and a piece of 2 centred at 4.5 (cells 4
      // and 5).
      const float along = static_cast<float>(first) + static_cast<float>(n - 1) * 0.5f;
      Piece(scene, *ring, std::string("wall/wall-") + name + "_" + std::to_string(n),
            vertical ? Vec2{fixed, along} : Vec2{along, fixed});
    }
  };
  side("left", true, left, h);
  side("right", true, right, h);
  side("down", false, down, w);
  side("up", false, up, w);
  const float cl = -kCornerOffset, cr = static_cast<float>(w - 1) + kCornerOffset;
  const float cd = -kCornerOffset, cu = static_cast<float>(h - 1) + kCornerOffset;
  Piece(scene, *ring, "wall/wall-leftDown", {cl, cd});
  Piece(scene, *ring, "wall/wall-leftUp", {cl, cu});
  Piece(scene, *ring, "wall/wall-RightDown", {cr, cd});
  Piece(scene, *ring, "wall/wall-RightUp", {cr, cu});
}

void BuildCells(Node& board, const PrototypeScene& s) {
  Node* cells = board.CreateChild("Map");
  for (int x = 0; x < s.width; ++x) {
    for (int y = 0; y < s.height; ++y) {
      Node* cell = cells->CreateChild(std::to_string(x) + "-" + std::to_string(y));
      cell->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      // The map is stored column by column, so with a height of 4 the cell (2, 1) is digit 9. The
      // index stays in range because Reader::Map accepts a map only with exactly width * height
      // digits.
      const bool free = s.map[static_cast<std::size_t>(x * s.height + y)] == '0';
      Picture(*cell, free ? "cell" : "obstacle/1", {1, 1}, kCellOrder);
    }
  }
}

// Puts one arrow on each cell of each way out, turned towards the way the shape will slide. The
// cells are places for the anchor, so an arrow shows where the shape's first cell has to rest, not
// where its whole outline goes. The tint keeps its colour but takes the marks' own alpha.
void MarkExits(Node& layer, const PrototypeShape& shape, Color tint) {
  const struct {
    const PrototypeExit* exit;
    float degrees;
  } ways[] = {{&shape.up, 90}, {&shape.down, -90}, {&shape.left, 180}, {&shape.right, 0}};
  for (const auto& way : ways) {
    // A slide of 0 means there is no exit this way; Shapegraph::ChackShapeExit applies the same
    // test, so the arrows and the actual exits agree.
    if (way.exit->slide <= 0) continue;
    for (Vec2i at : way.exit->at) {
      Node* mark = layer.CreateChild("exit");
      mark->SetLocalPosition({static_cast<float>(at.x), static_cast<float>(at.y), 0});
      mark->SetLocalRotation(way.degrees);
      Picture(*mark, "icon/arrow", kExitMarkSize, kExitMarkOrder)->color = {tint.r, tint.g, tint.b, kExitMarkAlpha};
    }
  }
}

// Creates the shape's root on its anchor cell and hangs the picture and press boxes on a child.
// Shapegraph reads the root's local position as the anchor's cell, so the root must not be centred
// on the picture instead. The cell list must not be empty, which Reader::Shape makes sure of.
Shapegraph* BuildShape(Node& layer, const PrototypeShape& s, std::size_t index) {
  Node* root = layer.CreateChild("Shape" + std::to_string(index + 1));
  const Vec2i anchor = s.cells.front();
  root->SetLocalPosition({static_cast<float>(anchor.x), static_cast<float>(anchor.y), 0});
  auto* graph = root->AddComponent<Shapegraph>();
  graph->vector2s = s.cells;
  graph->Width = s.width;
  graph->Height = s.height;
  graph->UpPoint = s.up.slide;
  graph->exitUpPoint = s.up.at;
  graph->DownPoint = s.down.slide;
  graph->exitDownPoint = s.down.at;
  graph->LiftPoint = s.left.slide;
  graph->exitLiftPoint = s.left.at;
  graph->RightPoint = s.right.slide;
  graph->exitRightPoint = s.right.at;

  // The picture is sized from the cells themselves rather than from s.width and s.height, which
  // the scene's "size" may override.
  int minX = anchor.x, maxX = anchor.x, minY = anchor.y, maxY = anchor.y;
  for (Vec2i c : s.cells) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const Vec2 size{static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1)};
  // The middle of the covered area relative to the anchor. For cells (2, 1), (3, 1) and (3, 2)
  // with the anchor first, the size is 2 x 2 and the centre (0.5, 0.5).
  const Vec2 centre{static_cast<float>(minX + maxX) * 0.5f - static_cast<float>(anchor.x),
                    static_cast<float>(minY + maxY) * 0.5f - static_cast<float>(anchor.y)};
  Node* body = root->CreateChild("shape");
  body->SetLocalPosition({centre.x, centre.y, 0});
  Picture(*body, "shape/0/" + std::to_string(s.colour), size, kShapeOrder);
  for (Vec2i c : s.cells) {
    auto* box = body->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetCornerBevel(false);
    box->SetTrigger(true);
    box->SetQueryOnly(true);
    // The body already sits at `centre`, so that is taken off again to bring each box back onto
    // its cell. In the example above, cell (3, 2) gets the offset (1 - 0.5, 1 - 0.5) = (0.5, 0.5).
    box->SetOffset({static_cast<float>(c.x - anchor.x) - centre.x, static_cast<float>(c.y - anchor.y) - centre.y});
  }
  return graph;
}

void BuildHand(Node& board, LevelEntity& entity, Vec2 from, Vec2 to) {
  Node* hint = board.CreateChild("Hand");
  auto* move = hint->AddComponent<HandMove>();
  // The markers carry the fingertip's offset, so the hand's tip rests on the hinted cells.
  const Vec2 tip = LevelGuide::kHandOffset;
  Node* start = hint->CreateChild("from");
  start->SetLocalPosition({from.x + tip.x, from.y + tip.y, 0});
  Node* end = hint->CreateChild("to");
  end->SetLocalPosition({to.x + tip.x, to.y + tip.y, 0});
  Node* hand = hint->CreateChild("hand");
  Node* picture = hand->CreateChild("picture");
  picture->SetLocalPosition(LevelGuide::PictureAt(tip));
  Picture(*picture, "guide/hand", {LevelGuide::kHandSide, LevelGuide::kHandSide}, kHandOrder);
  move->uiHand = hand;
  move->uiInitPos = start;
  move->uiEndPos = end;
  move->levelEntity = &entity;
  entity.uHand = hint;
}

// Falls back to white when there is no level run or the colour has no entry, so the arrows are
// still drawn, just untinted.
Color TintOf(int colour) {
  const MapMgr* run = MapMgr::Instance();
  if (!run) return {1, 1, 1, 1};
  const auto it = run->wallColors.find(colour);
  return it == run->wallColors.end() ? Color{1, 1, 1, 1} : it->second;
}

// Camera size is half the visible height, so the needed width is first turned into a height
// through the aspect and the larger of the two wins. A 6 x 8 board at 9:16 needs 8.6 by 10.6; the
// width asks for 8.6 / 0.5625 = 15.29, which gives a size of about 7.64, centred on (2.5, 3.5).
void FitCamera(Scene& scene, int w, int h) {
  Camera& camera = scene.Camera();
  // A screen height of 0 would divide by zero, so the portrait aspect stands in for it.
  const float aspect = camera.screenHeight > 0 ? static_cast<float>(camera.screenWidth) / static_cast<float>(camera.screenHeight)
                                               : kPortraitAspect;
  const float needW = static_cast<float>(w) + kScreenMargin, needH = static_cast<float>(h) + kScreenMargin;
  camera.size = std::max(needH, needW / aspect) * 0.5f;
  camera.position = {static_cast<float>(w - 1) * 0.5f, static_cast<float>(h - 1) * 0.5f, kCameraDepth};
  if (Node* node = scene.Find("Main Camera")) node->SetPosition(camera.position);
}

}  // namespace

Node* BuildPrototypeBoard(Scene& scene, const PrototypeScene& s) {
  Node* board = scene.CreateNode("Prototype");
  auto* entity = board->AddComponent<LevelEntity>();
  entity->MapWidth = s.width;
  entity->MapHeight = s.height;
  entity->mapArray = s.map;
  BuildCells(*board, s);
  BuildRing(scene, *board, s.width, s.height);
  Node* marks = board->CreateChild("Exits");
  // Each shape's root has to be a grandchild of the board node, because Shapegraph::Board looks
  // for the LevelEntity exactly two levels up when its reference is empty. The arrows get a layer
  // of their own so that they stay in place while the shapes move.
  Node* layer = board->CreateChild("Shape");
  for (std::size_t i = 0; i < s.shapes.size(); ++i) {
    Shapegraph* graph = BuildShape(*layer, s.shapes[i], i);
    graph->levelEntity = entity;
    entity->uiShape.emplace_back(graph->GetNode());
    MarkExits(*marks, s.shapes[i], TintOf(s.shapes[i].colour));
  }
  if (s.handFrom && s.handTo) BuildHand(*board, *entity, *s.handFrom, *s.handTo);
  FitCamera(scene, s.width, s.height);
  // Runs after the size, the map and the list of shapes have been filled in, so the entity starts
  // with the complete board.
  entity->InitEntity();
  // Without a level run the board is still built and returned, but no time is set for it.
  if (MapMgr* level = MapMgr::Instance()) {
    level->bStart = true;
    level->GameRunTime = s.time;
    level->gameTime = s.time;
  }
  return board;
}

}  // namespace sg
