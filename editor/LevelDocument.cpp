/*
 * Turns a level record into a scene of editable nodes and back, and carries out the edits in
 * between. Import builds nodes that keep the record they were read from, and Export starts from
 * those records, so untouched values go out as they came in. An edit first checks that it can
 * succeed, then calls Checkpoint, which stores the whole level as text, and only then changes
 * nodes. Undo and Redo import such a text again. The wall ring is derived: after a change to size,
 * holes or doors, RelayRing lays it anew, which replaces the door nodes.
 */
#include "editor/LevelDocument.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "LevelSketch.h"
#include "LevelWriter.h"
#include "authoring/AuthoredShape.h"
#include "authoring/AuthoredWall.h"
#include "authoring/Mapchild.h"
#include "editor/LevelFileIo.h"
#include "data/GameLevelConfigVorn.h"
#include "data/LevelConfigReader.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"

namespace sg::editor {
namespace {

using authoring::Obs;
using authoring::Shape;
using authoring::Tarrin;
using authoring::terrainwalk;
using authoring::wall;

// Counts whole level texts, one per edit; Checkpoint drops the oldest beyond this.
constexpr std::size_t kUndoDepth = 200;
constexpr float kCameraDepth = -10.f;

// A point that can't be read counts as the origin.
Vec3 PosOf(const PointVer3& p) { return ReadFloatXYZ(p).value_or(Vec3{}); }

// The record's own texts while the piece stands where they say, so an untouched piece is
// written back as it was read.
PointVer3 PointOf(const PointVer3& record, Vec3 at) {
  // The comparison is exact and covers the whole point: moving a piece along x alone rewrites all
  // three texts.
  if (const auto was = ReadFloatXYZ(record); was && *was == at) return record;
  return {levels::PointText(at.x), levels::PointText(at.y), levels::PointText(at.z)};
}

// Remove switches a node off before destroying it, so loops over children must test this to pass
// over pieces that are already gone.
bool Live(const Node& n) { return n.ActiveSelf(); }

// The point an obstacle or floor tile was read with.
class PointRecord final : public Component {
 public:
  PointVer3 point;
};

// A node without a PointRecord, such as a piece dropped in the editor, is compared with a blank
// point instead.
PointVer3 PointOfNode(const Node& n) {
  const PointRecord* r = n.GetComponent<PointRecord>();
  return PointOf(r ? r->point : PointVer3{}, n.LocalPosition());
}

// Switching the node off first makes Live reject it at once, whenever the scene really destroys
// it. Callers do this while looping over the parent's Children(), so that list must not change
// during the call.
void Remove(Node* n) {
  if (!n) return;
  n->SetActive(false);
  if (Scene* scene = n->GetScene()) scene->Destroy(n);
}

// An unknown path gives the fallback's piece rather than nothing; the answer is null when neither
// template loads.
Node* FromTemplate(Scene& scene, const std::string& path, const std::string& fallback, Node* parent) {
  const Template* t = scene.Resources().LoadTemplate(path);
  if (!t) t = scene.Resources().LoadTemplate(fallback);
  return t ? Resources::Instantiate(*t, parent) : nullptr;
}

// Sides are 1 top, 2 bottom, 3 left and 4 right, as in SideOfRing, and 0 means no door. Door types
// start at 9 in groups of four, ordered left, right, top, bottom: type 14 gives (14 - 9) % 4 = 1,
// so side 4.
int SideOfDoor(int type) {
  if (!wall::IsDoorType(type)) return 0;
  switch ((type - 9) % 4) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 1;
    default: return 2;
  }
}
// The door of the same kind (plain, mechanical, star) on `side`.
int DoorOnSide(int type, int side) {
  // The base is the first type of the door's group, and the offset is the reverse of SideOfDoor.
  // Type 14 put on side 1 has base 13 and becomes 13 + 2 = 15.
  const int base = type >= 17 ? 17 : type >= 13 ? 13 : 9;
  return base + (side == 3 ? 0 : side == 4 ? 1 : side == 1 ? 2 : 3);
}

// An unknown id gives an empty list, which Free accepts, so the id has to be checked before the
// cells are.
std::vector<Vec2i> ShapeCells(int shapeId, Vec2i at) {
  std::vector<Vec2i> out;
  if (const BlockShapeMapVorn* e = GameLevelConfigVorn::FindShape(shapeId))
    for (Vec2i d : e->lisPos) out.push_back(at + d);
  return out;
}
std::vector<Vec2i> ObstacleCells(int id, Vec3 p) {
  std::vector<Vec2i> out;
  const Vec2i at{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  if (const BlockShapeMapVorn* e = GameLevelConfigVorn::FindObstacle(id))
    for (Vec2i d : e->lisPos) out.push_back(at + d);
  return out;
}
// Truncation goes towards zero, so x = -0.4 is cell 0 here, while the floor in ObstacleCells would
// make it -1.
Vec2i FloorCell(Vec3 p) { return {static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y))}; }
bool Has(const std::vector<Vec2i>& cells, Vec2i c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

// Builds one shape and, through recursion, the shapes embedded in it or glued to it. The component
// gets the fields that can be edited, and the record keeps the rest for ExportShape.
void ImportShape(Scene& scene, const CTreeData& t, Node* parent) {
  Node* n = FromTemplate(scene, authoring::ShapeTemplate(t.ShapeID), authoring::ShapeTemplate(1), parent);
  if (!n) return;
  // Points are world positions for child shapes too, and ExportShape reads Position() to match. A
  // local position here would shift each child by its parent's place.
  n->SetPosition(PosOf(t.point));
  Shape& s = *n->GetComponent<Shape>();
  s.record = t;
  // Children live on as nodes below the holder; they go back into the record only when there is no
  // holder.
  s.record.Children.clear();
  s.shapeType = static_cast<ShapeType>(t.ShapeID);
  s.colorType = static_cast<ColorType>(t.ColorID);
  s.arrowType = static_cast<ArrowType>(t.Arrow);
  s.star = t.Starsign != 0;
  s.bomb = t.Boom != 0;
  s.boomCount = t.Boom;
  s.mCoverCount = t.CoverCount;
  // A shape shows one debuff, the first that is set in this order: Freeze 3 together with Lock 2
  // gives Ice with count 3.
  if (t.Freeze) {
    s.debuffType = DebuffType::Ice;
    s.debufCount = t.Freeze;
  } else if (t.Lock) {
    s.debuffType = DebuffType::Lock;
    s.debufCount = t.Lock;
  } else if (t.Key) {
    s.debuffType = DebuffType::Key;
  } else if (t.Scissors) {
    s.debuffType = DebuffType::Scissors;
    s.ScissorsColor = static_cast<ColorType>(t.Scissors);
  } else if (!t.eRope.empty()) {
    // A rope's count is the number of its colours, one entry per rope.
    s.debuffType = DebuffType::Rope;
    s.debufCount = static_cast<int>(t.eRope.size());
    for (int c : t.eRope) s.debufColor.push_back(static_cast<ColorType>(c));
  }
  // Embedded packs two cases into one number: 0 is neither, 1 is embedding, and another value is
  // the id of an adhesion. So 5 sets Adhesion with AdhesionID 5, and the children go below
  // uAdhesionChild.
  s.embedding = t.Embedded == 1;
  s.Adhesion = t.Embedded != 0 && t.Embedded != 1;
  s.AdhesionID = t.Embedded;
  Node* holder = s.embedding ? s.childroot.get() : s.Adhesion ? s.uAdhesionChild.get() : nullptr;
  if (!holder) {
    s.record.Children = t.Children;  // kept as read: the game does not use them
    return;
  }
  for (const CTreeData& child : t.Children) ImportShape(scene, child, holder);
}

// Starts from the record as read and overwrites what the component carries, so fields the editor
// has no place for survive a load and save.
CTreeData ExportShape(const Shape& s) {
  CTreeData t = s.record;
  t.point = PointOf(s.record.point, s.GetNode()->Position());
  t.ShapeID = static_cast<int>(s.shapeType);
  t.ColorID = static_cast<int>(s.colorType);
  t.Arrow = static_cast<int>(s.arrowType);
  // The flag has lost the number it was read from, so the record's own non-zero value is used
  // again: a Starsign of 3 stays 3, and a newly set star gets 1. Key works the same way.
  t.Starsign = s.star ? (s.record.Starsign ? s.record.Starsign : 1) : 0;
  t.Boom = s.bomb ? s.boomCount : 0;
  t.CoverCount = s.mCoverCount;
  switch (s.debuffType) {
    case DebuffType::Ice: t.Freeze = s.debufCount; break;
    case DebuffType::Lock: t.Lock = s.debufCount; break;
    case DebuffType::Key: t.Key = s.record.Key ? s.record.Key : 1; break;
    case DebuffType::Scissors: t.Scissors = static_cast<int>(s.ScissorsColor); break;
    case DebuffType::Rope:
      t.eRope.clear();
      // The list's length follows debufCount, and missing colours become 1: a count of 3 with the
      // single colour 4 gives 4, 1, 1.
      for (int i = 0; i < s.debufCount; ++i)
        t.eRope.push_back(i < static_cast<int>(s.debufColor.size()) ? static_cast<int>(s.debufColor[static_cast<std::size_t>(i)]) : 1);
      break;
    case DebuffType::None: break;
  }
  const Node* holder = nullptr;
  if (s.embedding) {
    t.Embedded = 1;
    holder = s.childroot.get();
  } else if (s.Adhesion) {
    // The ids 0 and 1 would be read back as no adhesion and as embedding, so an adhesion with
    // either of them is written as 2.
    t.Embedded = s.AdhesionID != 0 && s.AdhesionID != 1 ? s.AdhesionID : 2;
    holder = s.uAdhesionChild.get();
  } else {
    t.Embedded = 0;
  }
  // Without a holder the Children copied from the record stand as they were read. With one, they
  // are rebuilt from the live child nodes.
  if (holder) {
    t.Children.clear();
    for (const auto& child : holder->Children())
      if (const Shape* c = child->GetComponent<Shape>(); c && Live(*child)) t.Children.push_back(ExportShape(*c));
  }
  return t;
}

// Like ExportShape, begins with the wall's record and replaces what can be edited. RelayRing also
// uses it to save a door before its node is removed.
CWallData ExportWall(const wall& w) {
  CWallData c = w.record;
  c.point = PointOf(w.record.point, w.GetNode()->LocalPosition());
  c.ColorID = static_cast<int>(w.colorType);
  c.WallType = static_cast<int>(w.wallType);
  c.ObjName = w.GetNode()->name;
  c.bOpen = w.OpenDoor ? (w.record.bOpen ? w.record.bOpen : 1) : 0;
  c.bFreeze = w.frozen ? w.freezeCount : 0;
  // 1 stands for a lock on the right, another non-zero value for a lock that is not. A record's 3
  // stays 3 while LockRight is off, but a 1 whose LockRight was switched off becomes 2.
  c.bLock = !w.Lock ? 0 : w.LockRight ? 1 : (w.record.bLock && w.record.bLock != 1 ? w.record.bLock : 2);
  const std::vector<Vec2i> cells = w.DoorCells();
  std::vector<Vec2i> was;
  for (const PointVer3& p : w.record.DoorPoint)
    if (const auto cell = ReadDoorCell(p)) was.push_back(*cell);
  // The record's own texts stay while they name the same cells in the same order. The size test
  // catches points that could not be read: they are missing from was, so the list is written
  // afresh.
  if (cells != was || was.size() != w.record.DoorPoint.size()) {
    c.DoorPoint.clear();
    for (Vec2i cell : cells) c.DoorPoint.push_back({std::to_string(cell.x), std::to_string(cell.y), "0"});
  }
  return c;
}

}  // namespace

LevelDocument::LevelDocument(Scene& scene) : scene_(scene), a_(authoring::BuildAuthoringScene(scene, "Authoring")) {}

LevelDocument::~LevelDocument() = default;

int LevelDocument::Width() const { return a_.map->Width; }
int LevelDocument::Height() const { return a_.map->Height; }

bool LevelDocument::OnBoard(Vec2i c) const {
  if (c.x < 0 || c.y < 0 || c.x >= Width() || c.y >= Height()) return false;
  // Tiles are stored column by column with a stride of kMaxMapHeight, whatever the current height,
  // so cell (2, 3) is child 2 * kMaxMapHeight + 3. The bounds test must come first, since a
  // negative index would turn into a huge one.
  const Node* tile = a_.map->GetNode()->Child(static_cast<std::size_t>(c.x * authoring::kMaxMapHeight + c.y));
  const Tarrin* t = tile->GetComponent<Tarrin>();
  return t && t->walkable;
}

// The cursor sits among the ring's children but has to survive, as PlaceDoorQuiet uses it to
// create doors. The map's tiles are not removed here; Import regenerates them.
void LevelDocument::Clear() {
  for (Node* root : {a_.shapes, a_.obstacles, a_.walks, a_.ring->GetNode()})
    for (const auto& child : root->Children())
      if (child.get() != a_.cursor->GetNode()) Remove(child.get());
}

Node* LevelDocument::NewWall(const CWallData& w) {
  Node* n = FromTemplate(scene_, authoring::WallTemplate(w.ObjName), authoring::WallTemplate("wall-left_1"), a_.ring->GetNode());
  if (!n) return nullptr;
  n->name = w.ObjName;
  n->SetLocalPosition(PosOf(w.point));
  wall& piece = *n->GetComponent<wall>();
  piece.record = w;
  piece.wallType = static_cast<WallType>(w.WallType);
  piece.colorType = static_cast<ColorType>(w.ColorID);
  piece.OpenDoor = w.bOpen != 0;
  piece.frozen = w.bFreeze > 0;
  piece.freezeCount = w.bFreeze;
  piece.Lock = w.bLock != 0;
  piece.LockRight = w.bLock == 1;
  // A tile found by name is not enough, because the grid is indexed for the largest board and can
  // hold tiles outside the current one. Points that are unreadable or off the board are left out
  // of openPoint.
  for (const PointVer3& p : w.DoorPoint)
    if (const auto cell = ReadDoorCell(p))
      if (Node* tile = a_.map->GetNode()->Find(authoring::TileName(cell->x, cell->y));
          tile && cell->x >= 0 && cell->y >= 0 && cell->x < Width() && cell->y < Height())
        piece.openPoint.emplace_back(tile);
  return n;
}

void LevelDocument::ImportWalls(const std::vector<CWallData>& walls) {
  for (const CWallData& w : walls) NewWall(w);
}

// Replaces the whole document. The size is checked before anything is cleared, so a refused level
// leaves the present one as it was. The undo and redo lists are not touched, which lets Undo and
// Redo load their texts through here.
bool LevelDocument::Import(const LevelConfig& level, std::string& error) {
  if (level.Width < 1 || level.Height < 1 || level.Width > authoring::kMaxMapWidth || level.Height > authoring::kMaxMapHeight) {
    error = fmt::format("the board is {} x {} cells; the editor takes boards from 1 x 1 to {} x {}", level.Width, level.Height,
                        authoring::kMaxMapWidth, authoring::kMaxMapHeight);
    return false;
  }
  Clear();
  header_ = level;
  authoring::mapchild& map = *a_.map;
  map.Width = level.Width;
  map.Height = level.Height;
  map.gameDuration = level.RunTime;
  map.regenerate = true;
  map.OnValueChanged();
  // The loop only closes cells, so it counts on the regenerated tiles being walkable.
  for (int x = 0; x < level.Width; ++x)
    for (int y = 0; y < level.Height; ++y) {
      if (IsBoardCell(level, x, y)) continue;
      Tarrin& t = *map.GetNode()->Child(static_cast<std::size_t>(x * authoring::kMaxMapHeight + y))->GetComponent<Tarrin>();
      t.walkable = false;
      t.ReflushTarrin();
    }
  // Walls need the new size and tiles in place, because NewWall looks up the door cells on the
  // map.
  ImportWalls(level.wallDatas);
  for (const CTreeData& t : level.shapeDatas) ImportShape(scene_, t, a_.shapes);
  for (const CObstacles& o : level.obstacles) {
    Node* n = FromTemplate(scene_, "authoring/Obs" + std::to_string(o.ObstacleID), "authoring/Obs1", a_.obstacles);
    n->SetLocalPosition(PosOf(o.Point));
    n->AddComponent<PointRecord>()->point = o.Point;
    auto& obs = *n->GetComponent<Obs>();
    obs.wallType = static_cast<ObsType>(o.ObstacleID);
    obs.colorType = static_cast<ColorType>(o.ColorID);
  }
  for (const CWalkData& w : level.walkDatas) {
    Node* n = FromTemplate(scene_, "authoring/terrain" + std::to_string(w.walkID), "authoring/terrain1", a_.walks);
    n->SetLocalPosition(PosOf(w.Point));
    n->AddComponent<PointRecord>()->point = w.Point;
    n->GetComponent<terrainwalk>()->walk = static_cast<WalkEnum>(w.walkID);
  }
  // What the pieces do not carry stays in the header: the records themselves are rebuilt.
  header_.wallDatas.clear();
  header_.shapeDatas.clear();
  header_.obstacles.clear();
  header_.walkDatas.clear();
  return true;
}

LevelConfig LevelDocument::Export() const {
  // Import emptied the header's record lists, so the records pushed below are the complete lists,
  // in the order of the nodes.
  LevelConfig out = header_;
  // Must run before MapString is read below.
  a_.map->ReflushMapData();
  out.Width = a_.map->Width;
  out.Height = a_.map->Height;
  out.RunTime = a_.map->gameDuration;
  // The mask as read while it means the same (any non-"0" byte is a cell; a longer tail is
  // never read).
  std::string read = header_.MapData.substr(0, std::min(header_.MapData.size(), a_.map->MapString.size()));
  // Brings the mask as read to the form of MapString before they are compared: "1x0" becomes
  // "110".
  for (char& c : read) c = c == '0' ? '0' : '1';
  // The text alone does not settle the shape of the board: 2 x 3 and 3 x 2 both have masks of six
  // characters.
  const bool sameSize = header_.Width == out.Width && header_.Height == out.Height;
  if (!sameSize || read != a_.map->MapString) out.MapData = a_.map->MapString;
  for (const auto& child : a_.ring->GetNode()->Children())
    if (const wall* w = child->GetComponent<wall>(); w && Live(*child)) out.wallDatas.push_back(ExportWall(*w));
  for (const auto& child : a_.walks->Children())
    if (const terrainwalk* t = child->GetComponent<terrainwalk>(); t && Live(*child)) {
      CWalkData w;
      w.walkID = static_cast<int>(t->walk);
      w.Point = PointOfNode(*child);
      out.walkDatas.push_back(w);
    }
  // Only the outermost shapes are walked here; ExportShape collects those below them.
  for (const auto& child : a_.shapes->Children())
    if (const Shape* s = child->GetComponent<Shape>(); s && Live(*child)) out.shapeDatas.push_back(ExportShape(*s));
  for (const auto& child : a_.obstacles->Children())
    if (const Obs* o = child->GetComponent<Obs>(); o && Live(*child)) {
      CObstacles r;
      r.ObstacleID = static_cast<int>(o->wallType);
      r.ColorID = static_cast<int>(o->colorType);
      r.Point = PointOfNode(*child);
      out.obstacles.push_back(r);
    }
  return out;
}

std::string LevelDocument::Text() const { return levels::LevelJson(Export()); }


// Reads and parses without changing the document; the result still has to go through Import. An
// error from reading is passed on as it is, and one from parsing gets the file's name in front.
std::optional<LevelConfig> LevelDocument::ReadFile(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadRegularFile(file, kMaxTextFileBytes, error);
  if (!text) return std::nullopt;
  std::string why;
  std::optional<LevelConfig> level = ParseLevelConfig(*text, why);
  if (!level) error = fmt::format("{} is not a level file: {}", file.string(), why);
  return level;
}

bool LevelDocument::WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  return ReplaceRegularFile(file, text, error);
}

void LevelDocument::NewLevel(int id, int width, int height) {
  LevelConfig level;
  level.ID = id;
  level.RunTime = kDefaultRunTime;
  // With both sides clamped, Import cannot refuse the size, which is why its error text is
  // ignored.
  level.Width = std::clamp(width, 1, authoring::kMaxMapWidth);
  level.Height = std::clamp(height, 1, authoring::kMaxMapHeight);
  level.MapData.assign(static_cast<std::size_t>(level.Width * level.Height), '1');
  std::string unused;
  Import(level, unused);
  RelayRing();
  // The size is already the current one, so Resize adds no undo step.
  Resize(level.Width, level.Height);  // the camera of the size
  // The history goes with the old level, so Undo can't lead back into it.
  undo_.clear();
  redo_.clear();
  revision_ = 0;
}

// Undo and Redo count up as well, so going back to an earlier state still gives a new number.
void LevelDocument::Changed() { ++revision_; }

// Call it before the change, as it stores the level as it stands, and only once the edit is sure
// to happen: a refused edit would otherwise leave an empty undo step and lose the redo list.
void LevelDocument::Checkpoint() {
  undo_.push_back(Text());
  if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
  redo_.clear();
  Changed();
}

namespace {

bool ImportText(LevelDocument& doc, const std::string& text) {
  std::string error;
  const std::optional<LevelConfig> level = ParseLevelConfig(text, error);
  return level && doc.Import(*level, error);
}

}  // namespace

// The current state moves to the redo list before the import replaces it. All pieces are built
// anew, so a Node pointer from before the call no longer belongs to the level.
bool LevelDocument::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back(Text());
  // A copy, since pop_back destroys the string that back() refers to.
  const std::string text = undo_.back();
  undo_.pop_back();
  ImportText(*this, text);
  Changed();
  return true;
}

bool LevelDocument::Redo() {
  if (redo_.empty()) return false;
  // Pushed directly, because Checkpoint would clear the redo list being walked. Undo and Redo only
  // move entries between the two lists, so their total stays within kUndoDepth.
  undo_.push_back(Text());
  const std::string text = redo_.back();
  redo_.pop_back();
  ImportText(*this, text);
  Changed();
  return true;
}

bool LevelDocument::Resize(int width, int height) {
  if (width < 1 || height < 1 || width > authoring::kMaxMapWidth || height > authoring::kMaxMapHeight) return false;
  if (width != Width() || height != Height()) Checkpoint();
  authoring::mapchild& map = *a_.map;
  // Holes are noted before the tiles are regenerated, which loses them, and are put back
  // afterwards where they still fit. Cells gained by growing start as board.
  std::vector<Vec2i> holes;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y)
      if (!OnBoard({x, y})) holes.push_back({x, y});
  map.Width = width;
  map.Height = height;
  map.regenerate = true;
  map.OnValueChanged();
  for (Vec2i h : holes)
    if (h.x < width && h.y < height) ToggleCellQuiet(h);
  // Pieces that no longer fit go.
  for (const auto& child : a_.shapes->Children())
    if (const Shape* s = child->GetComponent<Shape>(); s && Live(*child))
      for (Vec2i c : s->Cells())
        if (!OnBoard(c)) {
          Remove(child.get());
          break;
        }
  for (const auto& child : a_.obstacles->Children())
    if (const Obs* o = child->GetComponent<Obs>(); o && Live(*child))
      for (Vec2i c : ObstacleCells(static_cast<int>(o->wallType), child->LocalPosition()))
        if (!OnBoard(c)) {
          Remove(child.get());
          break;
        }
  for (const auto& child : a_.walks->Children())
    if (Live(*child) && !OnBoard(FloorCell(child->LocalPosition()))) Remove(child.get());
  // The camera's size is the longer side and its point the middle of the cells: a 5 x 7 board
  // gives size 7 at (2, 3).
  header_.CreameraSize = levels::PointText(static_cast<float>(std::max(width, height)));
  header_.CreameraPoint = {levels::PointText(static_cast<float>(width - 1) * 0.5f),
                           levels::PointText(static_cast<float>(height - 1) * 0.5f), levels::PointText(kCameraDepth)};
  // Comes last because the ring is laid from the new size and holes.
  RelayRing();
  return true;
}

// Neither checks bounds nor adds an undo step nor relays the ring; the caller does these, so that
// Resize can flip many cells as one edit.
void LevelDocument::ToggleCellQuiet(Vec2i cell) {
  Tarrin& t = *a_.map->GetNode()->Child(static_cast<std::size_t>(cell.x * authoring::kMaxMapHeight + cell.y))->GetComponent<Tarrin>();
  t.walkable = !t.walkable;
  t.ReflushTarrin();
}

bool LevelDocument::ToggleCell(Vec2i cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= Width() || cell.y >= Height()) return false;
  Checkpoint();
  ToggleCellQuiet(cell);
  RelayRing();
  return true;
}

// True when every cell is on the board and clear of shapes, their glued partners and obstacles;
// floor tiles do not block. The ignored piece is the one being moved, which may overlap its old
// place when it shifts by one cell.
bool LevelDocument::Free(const std::vector<Vec2i>& cells, const Node* ignore) const {
  for (Vec2i c : cells) {
    if (!OnBoard(c)) return false;
    for (const auto& child : a_.shapes->Children())
      if (const Shape* s = child->GetComponent<Shape>(); s && Live(*child) && child.get() != ignore) {
        if (Has(s->Cells(), c)) return false;
        for (const Shape* p : s->Partners())
          if (Has(p->Cells(), c)) return false;
      }
    for (const auto& child : a_.obstacles->Children())
      if (const Obs* o = child->GetComponent<Obs>(); o && Live(*child) && child.get() != ignore)
        if (Has(ObstacleCells(static_cast<int>(o->wallType), child->LocalPosition()), c)) return false;
  }
  return true;
}

// Unlike OnBoard this answers for holes too, so callers of Drop check the cells themselves.
Tarrin* LevelDocument::TileAt(Vec2i c) const {
  if (c.x < 0 || c.y < 0 || c.x >= Width() || c.y >= Height()) return nullptr;
  return a_.map->GetNode()->Child(static_cast<std::size_t>(c.x * authoring::kMaxMapHeight + c.y))->GetComponent<Tarrin>();
}

// Uses the tile as a stamp: it is given the kind of piece, told to create it, and answers the
// copy. Callers set one of the three kinds and leave the others at their none value, which for
// floors is Kong.
Node* LevelDocument::Drop(Vec2i at, ShapeType shape, ObsType obs, WalkEnum floor) {
  Tarrin* tile = TileAt(at);
  if (!tile) return nullptr;
  Checkpoint();
  tile->shapeType = shape;
  tile->obsType = obs;
  tile->walkType = floor;
  tile->createPiece = true;
  tile->ReflushTarrin();
  Node* copy = tile->ReflushShapeState();
  // The kinds are reset so that the tile does not keep asking for a piece.
  tile->shapeType = ShapeType::None;
  tile->obsType = ObsType::None;
  tile->walkType = WalkEnum::Kong;
  return copy;
}

Node* LevelDocument::PlaceShape(int shapeId, Vec2i at, int colour) {
  // The id is tested first because an unknown one has no cells, and Free would accept that.
  if (!IsShapeId(shapeId) || !Free(ShapeCells(shapeId, at), nullptr)) return nullptr;
  Node* n = Drop(at, static_cast<ShapeType>(shapeId), ObsType::None, WalkEnum::Kong);
  if (Shape* s = n ? n->GetComponent<Shape>() : nullptr) {
    s->colorType = static_cast<ColorType>(colour);
    s->OnValueChanged();
  }
  return n;
}

Node* LevelDocument::PlaceObstacle(int obstacleId, Vec2i at) {
  if (!IsObstacleId(obstacleId) || !Free(ObstacleCells(obstacleId, {static_cast<float>(at.x), static_cast<float>(at.y), 0}), nullptr))
    return nullptr;
  Node* n = Drop(at, ShapeType::None, static_cast<ObsType>(obstacleId), WalkEnum::Kong);
  if (Obs* o = n ? n->GetComponent<Obs>() : nullptr) o->colorType = ColorType::None;
  return n;
}

Node* LevelDocument::PlaceFloor(int walkId, Vec2i at) {
  // Floors share cells with shapes and obstacles, so Free is not asked; the rule is one floor tile
  // per cell.
  if (walkId < 1 || walkId > 10 || !OnBoard(at)) return nullptr;
  for (const auto& child : a_.walks->Children())
    if (Live(*child) && FloorCell(child->LocalPosition()) == at) return nullptr;
  Node* n = Drop(at, ShapeType::None, ObsType::None, static_cast<WalkEnum>(walkId));
  // Floor tiles lie on the board plane in the level files.
  if (n) n->SetLocalPosition({static_cast<float>(at.x), static_cast<float>(at.y), 0});
  return n;
}

// The ring is the frame one cell outside the board. On a 5 x 7 board (5, 2) answers side 4 with
// along = 2. Corners and cells inside answer 0 and leave along unchanged.
int LevelDocument::SideOfRing(Vec2i ring, int& along) const {
  const int w = Width(), h = Height();
  if (ring.x == -1 && ring.y >= 0 && ring.y < h) return along = ring.y, 3;
  if (ring.x == w && ring.y >= 0 && ring.y < h) return along = ring.y, 4;
  if (ring.y == -1 && ring.x >= 0 && ring.x < w) return along = ring.x, 2;
  if (ring.y == h && ring.x >= 0 && ring.x < w) return along = ring.x, 1;
  return 0;
}

// Describes each door by side, lowest row or column, and length. The side comes from the wall
// type, not the position. Cells (0, 3) and (0, 2) of a left door give first 2 and length 2, which
// takes the cells to be adjacent.
std::vector<LevelDocument::DoorSpan> LevelDocument::Doors() const {
  std::vector<DoorSpan> out;
  for (const auto& child : a_.ring->GetNode()->Children()) {
    wall* w = child->GetComponent<wall>();
    if (!w || !Live(*child) || !w->IsDoor()) continue;
    const int side = SideOfDoor(static_cast<int>(w->wallType));
    std::vector<int> along;
    for (Vec2i c : w->DoorCells()) along.push_back(side >= 3 ? c.y : c.x);
    if (along.empty()) continue;
    std::sort(along.begin(), along.end());
    out.push_back({child.get(), side, along.front(), static_cast<int>(along.size())});
  }
  return out;
}

// The ring cell is the door's lowest row or column, and the door runs upwards or to the right from
// it. On a side of 7 cells, length 3 at 5 is refused since 5 + 3 > 7.
Node* LevelDocument::PlaceDoor(WallType wallType, int length, Vec2i ring, int colour) {
  int along = 0;
  const int side = SideOfRing(ring, along);
  const int sideLength = side >= 3 ? Height() : Width();
  if (!side || !wall::IsDoorType(static_cast<int>(wallType)) || length < 1 || length > 3 || along + length > sideLength)
    return nullptr;
  // Spans are half open, so doors may touch: one covering 2 and 3 does not block a new one
  // starting at 4.
  for (const DoorSpan& d : Doors())
    if (d.side == side && along < d.first + d.length && d.first < along + length) return nullptr;
  Checkpoint();
  // The side of the given type is replaced by the side of the chosen ring cell; only its kind is
  // kept.
  return PlaceDoorQuiet(static_cast<WallType>(DoorOnSide(static_cast<int>(wallType), side)), length, side, along, colour);
}

Node* LevelDocument::PlaceDoorQuiet(WallType type, int length, int side, int along, int colour) {
  const Vec2i ring = side == 3 ? Vec2i{-1, along} : side == 4 ? Vec2i{Width(), along} : side == 2 ? Vec2i{along, -1} : Vec2i{along, Height()};
  a_.cursor->GetNode()->SetLocalPosition({static_cast<float>(ring.x), static_cast<float>(ring.y), 0});
  a_.cursor->wallType = type;
  a_.cursor->wallLenght = static_cast<WallLenght>(length);
  a_.cursor->create = true;
  a_.cursor->OnValueChanged();
  // The cursor has just added the door as the ring's last child, so this must be read before
  // anything else is added there.
  Node* placed = a_.ring->GetNode()->Children().back().get();
  if (wall* w = placed->GetComponent<wall>()) {
    w->colorType = static_cast<ColorType>(colour);
    w->ReflishDoorPoint = true;
    w->OnValueChanged();
  }
  RelayRing();
  // RelayRing has replaced the node in placed, so the door is looked up again by side and start.
  for (const DoorSpan& d : Doors())
    if (d.side == side && d.first == along) return d.node;
  return nullptr;
}

// Saves the doors, removes the old ring, has ToLevelConfig lay a new one from size, holes and
// doors, and gives the doors their own settings back. Pointers to ring pieces taken before the
// call are stale afterwards.
void LevelDocument::RelayRing() {
  levels::LevelSketch sketch;
  sketch.width = Width();
  sketch.height = Height();
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y)
      if (!OnBoard({x, y})) sketch.holes.push_back({x, y});
  struct Kept {
    DoorSpan span;
    CWallData record;
  };
  std::vector<Kept> kept;
  for (const DoorSpan& d : Doors()) {
    const int sideLength = d.side >= 3 ? Height() : Width();
    if (d.first < 0 || d.first + d.length > sideLength) continue;  // off the board after a resize
    // Of two doors that overlap, the one that comes first among the ring's children stays.
    bool overlaps = false;
    for (const Kept& k : kept)
      overlaps |= k.span.side == d.side && d.first < k.span.first + k.span.length && k.span.first < d.first + d.length;
    if (overlaps) continue;
    const wall& w = *d.node->GetComponent<wall>();
    kept.push_back({d, ExportWall(w)});
    // The sketch gets a colour of at least 1; the door's real colour is put back from its record
    // below.
    sketch.doors.push_back({d.side, d.first, d.length, std::max(1, static_cast<int>(w.colorType)), false});
  }
  // Every ring piece goes; bends placed by hand stay.
  for (const auto& child : a_.ring->GetNode()->Children()) {
    const wall* w = child->GetComponent<wall>();
    if (w && Live(*child) && static_cast<int>(w->wallType) <= 20) Remove(child.get());
  }
  const LevelConfig laid = levels::ToLevelConfig(sketch);
  for (CWallData record : laid.wallDatas) {
    if (wall::IsDoorType(record.WallType)) {
      const int side = SideOfDoor(record.WallType);
      const auto cell = record.DoorPoint.empty() ? std::nullopt : ReadDoorCell(record.DoorPoint.front());
      for (const Kept& k : kept) {
        // A laid door is matched to its saved one by side and first cell, which works because the
        // kept doors do not overlap.
        if (!cell || k.span.side != side || k.span.first != (side >= 3 ? cell->y : cell->x)) continue;
        record.WallType = DoorOnSide(k.record.WallType, side);
        record.ColorID = k.record.ColorID;
        record.bOpen = k.record.bOpen;
        record.bFreeze = k.record.bFreeze;
        record.bLock = k.record.bLock;
      }
    }
    NewWall(record);
  }
}

// The order decides what a click picks: a shape or obstacle hides the floor tile under it. Hitting
// a glued partner answers the outer shape that carries it.
Node* LevelDocument::PieceAt(Vec2i cell) const {
  for (const auto& child : a_.shapes->Children())
    if (const Shape* s = child->GetComponent<Shape>(); s && Live(*child)) {
      if (Has(s->Cells(), cell)) return child.get();
      for (const Shape* p : s->Partners())
        if (Has(p->Cells(), cell)) return child.get();
    }
  for (const auto& child : a_.obstacles->Children())
    if (const Obs* o = child->GetComponent<Obs>(); o && Live(*child))
      if (Has(ObstacleCells(static_cast<int>(o->wallType), child->LocalPosition()), cell)) return child.get();
  for (const auto& child : a_.walks->Children())
    if (Live(*child) && FloorCell(child->LocalPosition()) == cell) return child.get();
  int along = 0;
  if (const int side = SideOfRing(cell, along))
    for (const DoorSpan& d : Doors())
      if (d.side == side && along >= d.first && along < d.first + d.length) return d.node;
  return nullptr;
}

// Handles shapes, obstacles, floors and doors in turn, each tested in full before its Checkpoint,
// so a refused move changes nothing. A moved door is a new node, and the old pointer must not be
// used again.
bool LevelDocument::Move(Node* piece, Vec2i to) {
  if (!piece || !Live(*piece)) return false;
  if (Shape* s = piece->GetComponent<Shape>()) {
    if (!Free(ShapeCells(static_cast<int>(s->shapeType), to), piece)) return false;
    // Glued partners move along: they are children of the shape.
    Checkpoint();
    const Vec3 p = piece->LocalPosition();
    piece->SetLocalPosition({static_cast<float>(to.x), static_cast<float>(to.y), p.z});
    return true;
  }
  if (Obs* o = piece->GetComponent<Obs>()) {
    if (!Free(ObstacleCells(static_cast<int>(o->wallType), {static_cast<float>(to.x), static_cast<float>(to.y), 0}), piece)) return false;
    Checkpoint();
    piece->SetLocalPosition({static_cast<float>(to.x), static_cast<float>(to.y), piece->LocalPosition().z});
    return true;
  }
  if (piece->GetComponent<terrainwalk>()) {
    if (!OnBoard(to)) return false;
    for (const auto& child : a_.walks->Children())
      if (child.get() != piece && Live(*child) && FloorCell(child->LocalPosition()) == to) return false;
    Checkpoint();
    piece->SetLocalPosition({static_cast<float>(to.x), static_cast<float>(to.y), piece->LocalPosition().z});
    return true;
  }
  wall* w = piece->GetComponent<wall>();
  if (!w || !w->IsDoor()) return false;
  int along = 0;
  const int side = SideOfRing(to, along);
  const std::vector<DoorSpan> doors = Doors();
  const auto self = std::find_if(doors.begin(), doors.end(), [piece](const DoorSpan& d) { return d.node == piece; });
  if (!side || self == doors.end()) return false;
  const int length = self->length, sideLength = side >= 3 ? Height() : Width();
  if (along + length > sideLength) return false;
  for (const DoorSpan& d : doors)
    if (d.node != piece && d.side == side && along < d.first + d.length && d.first < along + length) return false;
  Checkpoint();
  const CWallData record = ExportWall(*w);
  // The old door has to go before the new one is laid. Otherwise, on a move by one cell, both
  // would overlap in RelayRing and the old one, coming first, would win.
  Remove(piece);
  Node* placed = PlaceDoorQuiet(static_cast<WallType>(DoorOnSide(record.WallType, side)), length, side, along, record.ColorID);
  if (wall* moved = placed ? placed->GetComponent<wall>() : nullptr) {
    // PlaceDoorQuiet carries only type and colour over, so the open, frozen and locked states are
    // set from the saved record.
    moved->OpenDoor = record.bOpen != 0;
    moved->frozen = record.bFreeze > 0;
    moved->freezeCount = record.bFreeze;
    moved->Lock = record.bLock != 0;
    moved->LockRight = record.bLock == 1;
  }
  return true;
}

bool LevelDocument::Delete(Node* piece) {
  // The root test refuses nodes that do not belong to this document's scene tree.
  if (!piece || !Live(*piece) || !piece->IsChildOf(a_.root)) return false;
  const wall* w = piece->GetComponent<wall>();
  if (w && !w->IsDoor()) return false;  // the ring is laid around the doors
  Checkpoint();
  Remove(piece);
  // With the door gone from Doors(), the ring is closed where it stood.
  if (w) RelayRing();
  return true;
}

// For callers that have changed a piece's fields directly. It adds no undo step, so Checkpoint
// belongs before that change. For a door the relay replaces the node, and the caller has to find
// it again, for example with PieceAt.
void LevelDocument::Refreshed(Node* piece) {
  if (!piece) return;
  if (Shape* s = piece->GetComponent<Shape>()) s->OnValueChanged();
  if (wall* w = piece->GetComponent<wall>()) {
    w->OnValueChanged();
    if (w->IsDoor()) RelayRing();
  }
}

}  // namespace sg::editor
