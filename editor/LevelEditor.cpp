/*
 * Runs the on-screen level editor: each frame it turns keys, clicks and drags into edits of one
 * LevelDocument, then brings the board, the highlight and the panel's text lines up to date. Edits
 * do not redraw the board themselves. They move the document's revision on, and Refresh compares
 * that number with the last one shown and the last one sent to the solver, then rebuilds the
 * preview and asks for a new verdict. The same counter tells saved work from unsaved. The preview
 * and the play mode both hand the level's text to the game's own map builder, so play has to
 * suspend the editing half of Update until BackFromPlay.
 */
#include "editor/LevelEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "LevelWriter.h"
#include "art/screens/ScreenArt.h"
#include "authoring/AuthoredShape.h"
#include "authoring/AuthoredWall.h"
#include "authoring/Mapchild.h"
#include "editor/LevelFileIo.h"
#include "editor/Phrase.h"
#include "board/LevelsEntity.h"
#include "data/GameLevelConfigVorn.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "progress/GameConfig.h"
#include "prototype/PrototypeStarter.h"
#include "run/MapMgr.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GameReviveSystem.h"
#include "ui/UiKit.h"

namespace sg::editor {
namespace {

using authoring::Obs;
using authoring::Shape;
using authoring::terrainwalk;
using authoring::wall;

// Brush values run from 1 to this count, except door kinds, which run from 0 so that division by 3
// can split them.
constexpr int kColours = 13;
constexpr int kShapeKinds = 65;
constexpr int kObstacleKinds = 14;
constexpr int kFloorKinds = 10;
constexpr int kDoorKinds = 9;  // plain, mechanical and star doors of 1, 2 and 3 cells
constexpr int kMaxCount = 99;
constexpr int kBombStep = 5;
constexpr int kHighlightOrder = 200;
// Size of the highlight pool made in BuildPanel. DrawSelection fills only these slots, so cells
// past the 24th of a selection stay unmarked.
constexpr int kHighlightCells = 24;
/// The panel takes the lower part of the screen; the board is drawn in the rest.
constexpr float kBoardShare = 0.64f;
/// Cells of room around the board for the ring and a margin.
constexpr float kRingRoom = 2.4f;
// Must stay below the grid steps in BuildPanel: 170 x 72 in steps of 180 x 88 leaves gaps of 10
// and 16.
constexpr Vec2 kButton{170, 72};
/// About as many letters as the panel's lines hold.
constexpr int kMessageColumns = 66;
constexpr Color kHighlight{1.f, 0.85f, 0.2f, 0.4f};

// These words are also the tail of the text-table keys built by ToolKey and the "tool" value in
// StateJson, so changing one affects both.
const char* ToolName(Tool t) {
  switch (t) {
    case Tool::Select: return "select";
    case Tool::Shape: return "shape";
    case Tool::Obstacle: return "obstacle";
    case Tool::Floor: return "floor";
    case Tool::Door: return "door";
    case Tool::Cell: return "cell";
  }
  return "";
}

// A key handed to Phrase as an argument carries a leading '@'; a key handed over as the phrase
// itself does not.
std::string ToolKey(Tool t) { return std::string("@editor.") + ToolName(t); }

// A door kind packs family and length: kind / 3 picks the family, kind % 3 + 1 the length. Kind 4
// gives family 1, so wall type 13 (mechanical), and length 2. The value returned is the first wall
// type of the family; the length goes to PlaceDoor separately.
int DoorType(int kind) { return kind / 3 == 0 ? 9 : kind / 3 == 1 ? 13 : 17; }
int DoorLength(int kind) { return kind % 3 + 1; }
const char* DoorKindKey(int kind) { return kind / 3 == 0 ? "@editor.plain" : kind / 3 == 1 ? "@editor.mechanical" : "@editor.stardoor"; }

// Steps past either end come round to the other. The second "+ n) % n" is needed because % keeps
// the sign of a negative left side: Wrap(0, 1, 13) has -1 % 13 = -1, then 12, and returns 13. `hi`
// must not be below `lo`, or n can be 0.
int Wrap(int v, int lo, int hi) {
  const int n = hi - lo + 1;
  return lo + ((v - lo) % n + n) % n;
}

// Cells are centred on whole coordinates, so the nearest integer is the cell: x = 2.6 lies in
// column 3, x = 2.4 in column 2.
Vec2i CellOf(Vec3 p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))}; }

}  // namespace

LevelEditor::LevelEditor() = default;
LevelEditor::~LevelEditor() = default;

void LevelEditor::Start() {
  ClearBootScreens();
  // The designer has seen every tutorial: none opens over the editor or its play.
  if (GameConfig* config = GameConfig::Instance()) config->SetGameGuideID(static_cast<int>(GameGuideSystem::kGuideCount));
  // The document has to exist before Load fills it; Update does nothing while it is null.
  doc_ = std::make_unique<LevelDocument>(*GetScene());
  solver_ = std::make_unique<SolverWorker>(levels::SolveBudget{.maxStates = 400'000, .maxSeconds = kSolveSeconds});
  BuildPanel();
  Load();
}

// Ends the solver here instead of leaving it to the destructor. Refresh uses solver_ without a
// null check, so it must not run after this.
void LevelEditor::OnDestroy() { solver_.reset(); }

// Phrases the message twice: message_ for the log and StateJson, whatever language is on screen,
// and shownMessage_ for the panel. The panel copy keeps the language it was phrased in, unlike the
// status lines, which are phrased again each frame.
void LevelEditor::Tell(std::string_view key, const std::vector<std::string>& args, bool error) {
  message_ = Phrase(key, args, false);
  shownMessage_ = Phrase(key, args, ChineseShown());
  if (error)
    Log::Error("editor: " + message_);
  else
    Log::Info("editor: " + message_);
}

void LevelEditor::Load() {
  const std::filesystem::path file = FileNamedBy(options.file);
  // Stamped before reading: if the file changes while it is being read, the stamp is the older
  // one, and Save sees the difference and keeps that file.
  read_ = StampOf(file);
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link whose target is missing counts as present
  // and is not treated as a new level.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    doc_->NewLevel(options.level);
    savedRevision_ = -1;  // nothing on disk yet
    Tell("editor.new", {options.file.string()}, false);
    return;
  }
  std::string error;
  const std::optional<LevelConfig> level = LevelDocument::ReadFile(options.file, error);
  // Either half can fail and fill `error`: the file may not be readable as a level, or its board
  // may be outside the sizes Import accepts.
  if (level && doc_->Import(*level, error)) {
    Tell("editor.opened", {options.file.string()}, false);
    return;
  }
  doc_->NewLevel(options.level);
  savedRevision_ = -1;
  // Something is at the path but could not be opened, so the blank level must not replace it; Save
  // picks another name while this is set.
  unread_ = true;
  Tell("editor.unreadable", {error}, true);
}

void LevelEditor::BuildPanel() {
  Node* root = GetScene()->Root();
  auto view = ui::View("EditorPanel", art::layer::kOverlay);
  Node* panel = view.get();
  ui::AddImage(panel, "back", {0, -610}, {1080, 700}, "rect", ui::kPanel, true);
  // The lines start empty; Update writes their text every frame.
  auto line = [&](const char* name, float y, float height) {
    return ui::AddText(panel, name, {0, y}, {1040, height}, 28, ui::kWhite, {}, "");
  };
  statusText_ = line("status", -290, 40);
  selectionText_ = line("selection", -330, 40);
  verdictText_ = line("verdict", -370, 40);
  messageText_ = line("message", -425, 72);  // two lines
  struct Entry {
    const char* name;
    const char* caption;  // a key of the text table
    std::function<void()> action;
  };
  LevelEditor* self = this;
  // Position in this list decides the place in the grid, so an entry put in the middle shifts all
  // those after it.
  const std::vector<Entry> entries = {
      {"btnToolSelect", "editor.select", [self] { self->SetTool(Tool::Select); }},
      {"btnToolShape", "editor.shape", [self] { self->SetTool(Tool::Shape); }},
      {"btnToolObstacle", "editor.obstacle", [self] { self->SetTool(Tool::Obstacle); }},
      {"btnToolFloor", "editor.floor", [self] { self->SetTool(Tool::Floor); }},
      {"btnToolDoor", "editor.door", [self] { self->SetTool(Tool::Door); }},
      {"btnToolCell", "editor.cell", [self] { self->SetTool(Tool::Cell); }},
      {"btnKindPrev", "editor.kindprev", [self] { self->NextKind(-1); }},
      {"btnKindNext", "editor.kindnext", [self] { self->NextKind(1); }},
      {"btnColourPrev", "editor.colourprev", [self] { self->NextColour(-1); }},
      {"btnColourNext", "editor.colournext", [self] { self->NextColour(1); }},
      {"btnArrow", "editor.arrow", [self] { self->CycleArrow(); }},
      {"btnHazard", "editor.hazard", [self] { self->CycleHazard(); }},
      {"btnCountMinus", "editor.countminus", [self] { self->ChangeCount(-1); }},
      {"btnCountPlus", "editor.countplus", [self] { self->ChangeCount(1); }},
      {"btnStar", "editor.star", [self] { self->ToggleStar(); }},
      {"btnBomb", "editor.bomb", [self] { self->ToggleBomb(); }},
      {"btnDelete", "editor.delete", [self] { self->DeleteSelected(); }},
      {"btnSolveStep", "editor.step", [self] { self->SolutionStep(); }},
      {"btnUndo", "editor.undo", [self] { self->Undo(); }},
      {"btnRedo", "editor.redo", [self] { self->Redo(); }},
      {"btnSave", "editor.save", [self] { self->Save(); }},
      {"btnPlay", "editor.play", [self] { self->Play(); }},
      {"btnWider", "editor.wider", [self] { self->ResizeBy(1, 0); }},
      {"btnNarrower", "editor.narrower", [self] { self->ResizeBy(-1, 0); }},
      {"btnTaller", "editor.taller", [self] { self->ResizeBy(0, 1); }},
      {"btnShorter", "editor.shorter", [self] { self->ResizeBy(0, -1); }},
  };
  // Fills rows from left to right. Entry 21 (btnPlay) falls in column 21 % 6 = 3 and row 21 / 6 =
  // 3, so at x = -450 + 540 = 90 and y = -510 - 264 = -774.
  constexpr int kColumns = 6;
  constexpr float kLeft = -450, kStepX = 180, kTop = -510, kStepY = 88;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Vec2 at{kLeft + kStepX * static_cast<float>(i % kColumns), kTop - kStepY * static_cast<float>(i / kColumns)};
    Button* b = ui::AddButton(panel, entries[i].name, at, kButton, "box", ui::kBlue, entries[i].action);
    ui::AddText(b->GetNode(), "caption", {}, kButton, 26, ui::kWhite, entries[i].caption, "");
  }
  panel_ = root->AddChild(std::move(view));

  // A view of its own, because Play hides the whole panel and this button has to remain.
  auto back = ui::View("EditorBack", art::layer::kSystem);
  Button* b = ui::AddButton(back.get(), "btnEditorBack", {420, 660}, {200, 80}, "box", ui::kOrange, [self] { self->BackFromPlay(); });
  ui::AddText(b->GetNode(), "caption", {}, {200, 80}, 28, ui::kWhite, "editor.back", "");
  backButton_ = root->AddChild(std::move(back));
  backButton_->SetActive(false);

  highlight_ = GetNode()->CreateChild("highlight");
  for (int i = 0; i < kHighlightCells; ++i) {
    Node* cell = highlight_->CreateChild("cell");
    auto* r = cell->AddComponent<SpriteRenderer>();
    r->sprite = {"rect", {1, 1}};
    r->color = kHighlight;
    r->sortingOrder = kHighlightOrder;
    cell->SetActive(false);
  }
}

// Shows `text`, which need not be the document's current state: SolutionStep passes a level with
// moves already made. The override and the level id are set before InitMap so that the map is
// built from this text. Both stay set afterwards, which Play relies on.
void LevelEditor::ShowLevel(const std::string& text) {
  Scene& scene = *GetScene();
  MapMgr* map = MapMgr::Instance();
  GameConfig* config = GameConfig::Instance();
  if (!map || !config) return;
  scene.Resources().SetTextOverride("Config/level" + std::to_string(options.level), text);
  config->SetGameLevelID(options.level);
  map->InitMap();
  map->bStart = false;
  LevelsEntity* board = map->Board();
  if (!board) {
    Tell("editor.nobuild", {}, true);
    return;
  }
  board->SetEnabled(false);  // the editor takes the pointer
  // The board and its ring fill the part of the screen above the panel.
  Camera& camera = scene.Camera();
  // The fallback avoids a division by zero while the screen has no height yet.
  const float aspect = camera.screenHeight > 0 ? static_cast<float>(camera.screenWidth) / static_cast<float>(camera.screenHeight) : 0.5625f;
  const float w = static_cast<float>(doc_->Width()), h = static_cast<float>(doc_->Height());
  // Takes the larger of the sizes needed by height and by width. For a 6 x 8 board at aspect
  // 0.5625 these are 10.4 / 1.28 = 8.125 and 8.4 / 1.125 = 7.47, so height decides; a 9 x 8 board
  // needs 11.4 / 1.125 = 10.13, so width does.
  camera.size = std::max((h + kRingRoom) / (2 * kBoardShare), (w + kRingRoom) / (2 * aspect));
  camera.position.x = (w - 1) * 0.5f;
  // Lowers the camera so the board's middle falls in the middle of the upper share. With 8 rows
  // and size 8.125 the camera sits at 3.5 - 0.36 * 8.125 = 0.575, and the space above the panel is
  // centred on 3.5.
  camera.position.y = (h - 1) * 0.5f - (1.f - kBoardShare) * camera.size;
  if (Node* node = scene.Find("Main Camera")) node->SetPosition(camera.position);
}

// Replays the first `steps` moves of the verdict on an exported copy; the document and its
// revision are untouched. The verdict must belong to the current revision, since its moves name
// shapes by their index in the export.
std::string LevelEditor::PreviewAfter(int steps) const {
  LevelConfig level = doc_->Export();
  std::vector<bool> gone(level.shapeDatas.size(), false);
  for (int i = 0; i < steps && i < static_cast<int>(verdict_.moves.size()); ++i) {
    const levels::SolutionMove& m = verdict_.moves[static_cast<std::size_t>(i)];
    if (m.piece < 0 || m.piece >= static_cast<int>(level.shapeDatas.size()) || m.path.empty()) continue;
    // A move that ends at a door takes the shape off the board. It is only marked here: erasing it
    // now would shift the indices that later moves use.
    if (m.door >= 0) {
      gone[static_cast<std::size_t>(m.piece)] = true;
      continue;
    }
    CTreeData& t = level.shapeDatas[static_cast<std::size_t>(m.piece)];
    t.point.x = std::to_string(m.path.back().x);
    t.point.y = std::to_string(m.path.back().y);
  }
  // Erases from the back so the remaining indices stay right: with 1 and 3 marked, 3 goes first
  // and 1 is still in place. The test comes before the decrement, so the unsigned index stops
  // cleanly at 0.
  for (std::size_t i = gone.size(); i-- > 0;)
    if (gone[i]) level.shapeDatas.erase(level.shapeDatas.begin() + static_cast<std::ptrdiff_t>(i));
  return levels::LevelJson(level);
}

// Shown and submitted revisions are kept apart so that the board can be rebuilt without solving
// again, as happens after play.
void LevelEditor::Refresh() {
  const int revision = doc_->Revision();
  if (revision != shownRevision_) {
    shownRevision_ = revision;
    step_ = 0;
    ShowLevel(doc_->Text());
  }
  if (revision != submittedRevision_) {
    submittedRevision_ = revision;
    verdict_ = {};
    // No document revision is -1, so the verdict line reads as solving until an answer arrives.
    verdict_.revision = -1;
    solver_->Submit(revision, doc_->Export());
    if (options.waitForSolver) solver_->Wait();
  }
  // An answer for an older revision is dropped: if the level went from 7 to 8 while 7 was being
  // solved, that result says nothing about 8.
  if (std::optional<Verdict> v = solver_->Take(); v && v->revision == revision) verdict_ = std::move(*v);
}

// Depends on the camera as ShowLevel last placed it.
Vec2i LevelEditor::CellUnderPointer() const {
  const Scene& scene = *GetScene();
  return CellOf(scene.Camera().ScreenToWorld(scene.Input().PointerPixels()));
}

void LevelEditor::Keys() {
  const Input& input = GetScene()->Input();
  if (input.KeyPressedThisFrame(Key::Escape)) {
    if (playing_) {
      BackFromPlay();
    } else if (doc_->Revision() != savedRevision_ && warnedRevision_ != doc_->Revision()) {
      warnedRevision_ = doc_->Revision();
      Tell("editor.leaveunsaved", {}, false);
    } else {
      GetScene()->Services().App().Quit();
    }
    return;
  }
  if (playing_) return;
  if (input.KeyPressedThisFrame(Key::Delete) || input.KeyPressedThisFrame(Key::Backspace)) DeleteSelected();
  if (input.KeyPressedThisFrame(Key::Z, true)) Undo();
  if (input.KeyPressedThisFrame(Key::Y, true)) Redo();
  if (input.KeyPressedThisFrame(Key::S, true)) Save();
}

void LevelEditor::Update(float) {
  if (!doc_) return;
  Keys();
  // Tested after Keys because Escape may just have ended play, in which case this frame already
  // redraws the editor.
  if (playing_) return;
  Scene& scene = *GetScene();
  const Input& input = scene.Input();
  const bool overUi = scene.Ui().IsPointerOverUi(input.PointerPixels());
  // Only the press has to be off the panel. A press on a button leaves pressed_ unset, so its
  // release cannot also edit the board beneath.
  if (input.PressedThisFrame() && !overUi) {
    pressed_ = true;
    pressCell_ = CellUnderPointer();
  }
  // A quick click can go down and up between two frames.
  if (input.ReleasedThisFrame() && pressed_ && !input.Held()) {
    pressed_ = false;
    const Vec2i cell = CellUnderPointer();
    // Press and release in one cell make a click; different cells make a drag, whichever tool is
    // chosen.
    if (cell == pressCell_)
      Click(cell);
    else
      DragTo(pressCell_, cell);
  }
  // Runs after the input so that an edit shows in the same frame, and before the text lines, which
  // read the verdict and step it updates.
  Refresh();
  DrawSelection();
  const bool chinese = ChineseShown();
  if (Text* t = statusText_.get()) t->text = StatusLine(chinese);
  if (Text* t = selectionText_.get()) t->text = SelectionLine(chinese);
  if (Text* t = verdictText_.get()) t->text = VerdictLine(chinese);
  if (Text* t = messageText_.get()) t->text = Wrapped(shownMessage_, kMessageColumns, 2);
}

std::string LevelEditor::StatusLine(bool chinese) const {
  // The brush's number with its leading space, or nothing for the select and cell tools. The + 1
  // skips the '@' of DoorKindKey, since the key is the phrase itself here and not an argument.
  const std::string kind = tool_ == Tool::Shape      ? fmt::format(" {}", shapeKind_)
                           : tool_ == Tool::Obstacle ? fmt::format(" {}", obstacleKind_)
                           : tool_ == Tool::Floor    ? fmt::format(" {}", floorKind_)
                           : tool_ == Tool::Door     ? fmt::format(" {} {}", Phrase(DoorKindKey(doorKind_) + 1, {}, chinese), DoorLength(doorKind_))
                                                     : std::string();
  std::string line = Phrase("editor.status", {std::to_string(doc_->Width()), std::to_string(doc_->Height()), ToolKey(tool_), kind, std::to_string(colour_)},
                            chinese);
  if (doc_->Revision() != savedRevision_) line += Phrase("editor.unsaved", {}, chinese);
  return line;
}

std::string LevelEditor::SelectionLine(bool chinese) const {
  const Node* n = selected_.get();
  // An inactive node counts as no selection, here and in the editing methods below.
  if (!n || !n->ActiveSelf()) return Phrase("editor.nothing", {}, chinese);
  auto num = [](auto v) { return std::to_string(static_cast<int>(v)); };
  if (const Shape* s = n->GetComponent<Shape>()) {
    // One slot serves two counters: a cover keeps its count in mCoverCount, other hazards in
    // debufCount.
    std::string line = Phrase("editor.selshape",
                              {num(s->shapeType), num(s->colorType), num(s->arrowType), num(s->debuffType), num(s->IsCover() ? s->mCoverCount : s->debufCount)},
                              chinese);
    if (s->star) line += Phrase("editor.selstar", {}, chinese);
    if (s->bomb) line += Phrase("editor.selbomb", {num(s->boomCount)}, chinese);
    return line;
  }
  if (const wall* w = n->GetComponent<wall>()) {
    const char* lock = w->Lock ? (w->LockRight ? "@editor.lockright" : "@editor.lockleft") : "@editor.locknone";
    std::string line = Phrase("editor.seldoor", {num(w->wallType), num(w->colorType), num(w->freezeCount), lock}, chinese);
    if (w->OpenDoor) line += Phrase("editor.open", {}, chinese);
    return line;
  }
  return n->name;
}

std::string LevelEditor::VerdictLine(bool chinese) const {
  std::string line = verdict_.revision == doc_->Revision() ? verdict_.Line(chinese) : Phrase("editor.solving", {}, chinese);
  if (step_ > 0) line += Phrase("editor.stepof", {std::to_string(step_), std::to_string(verdict_.moves.size())}, chinese);
  return line;
}

void LevelEditor::DrawSelection() {
  std::vector<Vec2i> cells;
  if (Node* n = selected_.get(); n && n->ActiveSelf() && !playing_) {
    if (const Shape* s = n->GetComponent<Shape>()) {
      cells = s->Cells();
      // Partner shapes are marked along with the selected one.
      for (const Shape* p : s->Partners())
        for (Vec2i c : p->Cells()) cells.push_back(c);
    } else if (const Obs* o = n->GetComponent<Obs>()) {
      const Vec3 p = n->LocalPosition();
      // An obstacle's cells are its configured offsets added to its floored position. One with no
      // configuration entry gets no highlight.
      if (const BlockShapeMapVorn* e = GameLevelConfigVorn::FindObstacle(static_cast<int>(o->wallType)))
        for (Vec2i d : e->lisPos) cells.push_back(Vec2i{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))} + d);
    } else if (n->GetComponent<terrainwalk>()) {
      cells.push_back(CellOf(n->LocalPosition()));
    } else if (const wall* w = n->GetComponent<wall>()) {
      cells = w->DoorCells();
    }
  }
  Node* root = highlight_.get();
  // Walks the whole pool, not just the cells, so slots left over from a larger selection are
  // switched off.
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    Node* c = root->Child(i);
    c->SetActive(i < cells.size());
    if (i < cells.size()) c->SetPosition({static_cast<float>(cells[i].x), static_cast<float>(cells[i].y), -0.5f});
  }
}

void LevelEditor::Click(Vec2i cell) {
  Node* placed = nullptr;
  switch (tool_) {
    case Tool::Select:
      // A click on an empty cell yields null and so clears the selection.
      selected_ = doc_->PieceAt(cell);
      return;
    case Tool::Shape: placed = doc_->PlaceShape(shapeKind_, cell, colour_); break;
    case Tool::Obstacle: placed = doc_->PlaceObstacle(obstacleKind_, cell); break;
    case Tool::Floor: placed = doc_->PlaceFloor(floorKind_, cell); break;
    case Tool::Door: placed = doc_->PlaceDoor(static_cast<WallType>(DoorType(doorKind_)), DoorLength(doorKind_), cell, colour_); break;
    case Tool::Cell:
      if (!doc_->ToggleCell(cell)) Tell("editor.offboard", {std::to_string(cell.x), std::to_string(cell.y)}, false);
      return;
  }
  // A refused placement keeps the earlier selection.
  if (placed) {
    selected_ = placed;
    Tell("editor.placed", {placed->name, std::to_string(cell.x), std::to_string(cell.y)}, false);
  } else {
    Tell("editor.noroom", {ToolKey(tool_), std::to_string(cell.x), std::to_string(cell.y)}, false);
  }
}

void LevelEditor::DragTo(Vec2i from, Vec2i to) {
  Node* piece = doc_->PieceAt(from);
  if (!piece) return;
  const bool door = piece->GetComponent<wall>() != nullptr;
  const Vec2i anchor = CellOf(piece->LocalPosition());
  // Move wants the piece's first cell, but the drag may have gripped any of them, so the drag's
  // offset is added: a piece at (2,3) dragged from (3,3) to (5,4) goes to (4,4). A door takes the
  // ring cell under the pointer directly.
  const Vec2i target = door ? to : anchor + (to - from);
  if (!doc_->Move(piece, target)) {
    Tell("editor.cannotgo", {piece->name, std::to_string(target.x), std::to_string(target.y)}, false);
    return;
  }
  // Moving a door lays the ring anew, so the door is looked up again instead of keeping the old
  // node.
  selected_ = door ? doc_->PieceAt(to) : piece;
}

void LevelEditor::SetTool(Tool tool) {
  tool_ = tool;
  message_.clear();
  shownMessage_.clear();
}

void LevelEditor::NextKind(int step) {
  switch (tool_) {
    case Tool::Shape: shapeKind_ = Wrap(shapeKind_ + step, 1, kShapeKinds); break;
    case Tool::Obstacle: obstacleKind_ = Wrap(obstacleKind_ + step, 1, kObstacleKinds); break;
    case Tool::Floor: floorKind_ = Wrap(floorKind_ + step, 1, kFloorKinds); break;
    case Tool::Door: doorKind_ = Wrap(doorKind_ + step, 0, kDoorKinds - 1); break;
    default: break;
  }
}

void LevelEditor::NextColour(int step) {
  // The brush changes even with nothing selected; a selected shape or door is recoloured as well.
  colour_ = Wrap(colour_ + step, 1, kColours);
  Node* n = selected_.get();
  if (!n || !n->ActiveSelf()) return;
  if (Shape* s = n->GetComponent<Shape>()) {
    // Checkpoint records the level as it stands, so it has to come before the change, and
    // Refreshed after it. The other edits made directly on components keep the same order.
    doc_->Checkpoint();
    s->colorType = static_cast<ColorType>(colour_);
    doc_->Refreshed(n);
  } else if (wall* w = n->GetComponent<wall>()) {
    doc_->Checkpoint();
    // The cap applies to the door alone: with brush 13 the door gets 10 and the brush stays 13.
    w->colorType = static_cast<ColorType>(std::min(colour_, 10));  // doors come in colours 1..10
    doc_->Refreshed(n);
    // Refreshed relays the ring for a door, so the selected node may no longer stand for it. Every
    // door edit below drops the selection for this reason.
    selected_ = nullptr;
  }
}

void LevelEditor::CycleArrow() {
  Node* n = selected_.get();
  if (!n || !n->ActiveSelf()) return;
  if (Shape* s = n->GetComponent<Shape>()) {
    doc_->Checkpoint();
    s->arrowType = static_cast<ArrowType>((static_cast<int>(s->arrowType) + 1) % 3);
    doc_->Refreshed(n);
  } else if (wall* w = n->GetComponent<wall>(); w && static_cast<int>(w->wallType) >= 13 && static_cast<int>(w->wallType) <= 16) {
    doc_->Checkpoint();  // a mechanical door starts open or shut
    w->OpenDoor = !w->OpenDoor;
    doc_->Refreshed(n);
    selected_ = nullptr;
  }
}

void LevelEditor::CycleHazard() {
  Node* n = selected_.get();
  if (!n || !n->ActiveSelf()) return;
  doc_->Checkpoint();
  if (Shape* s = n->GetComponent<Shape>()) {
    // The panel's hazard replaces whatever the shape carried.
    s->record.Freeze = s->record.Lock = s->record.Key = s->record.Scissors = 0;
    s->record.eRope.clear();
    // Steps through the values 0 to 5 and back to 0, each starting with a count of 1 and the brush
    // colour.
    s->debuffType = static_cast<DebuffType>((static_cast<int>(s->debuffType) + 1) % 6);
    s->debufCount = 1;
    s->ScissorsColor = static_cast<ColorType>(colour_);
    s->debufColor.assign(1, static_cast<ColorType>(colour_));
    doc_->Refreshed(n);
  } else if (wall* w = n->GetComponent<wall>()) {
    // none -> ice -> right-hand lock -> left-hand lock -> none
    if (!w->frozen && !w->Lock) {
      w->frozen = true;
      w->freezeCount = 1;
    } else if (w->frozen) {
      w->frozen = false;
      w->Lock = true;
      w->LockRight = true;
    } else if (w->LockRight) {
      w->LockRight = false;
    } else {
      w->Lock = false;
    }
    doc_->Refreshed(n);
    selected_ = nullptr;
  }
}

void LevelEditor::ChangeCount(int step) {
  Node* n = selected_.get();
  if (!n || !n->ActiveSelf()) return;
  doc_->Checkpoint();
  if (Shape* s = n->GetComponent<Shape>()) {
    // Only one counter changes per press, in this order: cover, then ice, lock or rope, then bomb.
    // A bomb on a shape with one of those hazards therefore keeps its count.
    if (s->IsCover()) {
      s->mCoverCount = std::clamp(s->mCoverCount + step, 1, kMaxCount);
    } else if (s->debuffType == DebuffType::Ice || s->debuffType == DebuffType::Lock || s->debuffType == DebuffType::Rope) {
      s->debufCount = std::clamp(s->debufCount + step, 1, kMaxCount);
      // A rope needs a colour for each count. Raising it from 2 to 3 adds the brush colour if only
      // two are stored; lowering it leaves the spare colours in place.
      if (s->debuffType == DebuffType::Rope)
        while (static_cast<int>(s->debufColor.size()) < s->debufCount) s->debufColor.push_back(static_cast<ColorType>(colour_));
    } else if (s->bomb) {
      // Moves in fives between 5 and 99, so 95 goes up to 99, and from there down to 94.
      s->boomCount = std::clamp(s->boomCount + step * kBombStep, kBombStep, kMaxCount);
    }
    doc_->Refreshed(n);
  } else if (wall* w = n->GetComponent<wall>(); w && w->frozen) {
    w->freezeCount = std::clamp(w->freezeCount + step, 1, kMaxCount);
    doc_->Refreshed(n);
    selected_ = nullptr;
  }
}

void LevelEditor::ToggleStar() {
  Node* n = selected_.get();
  if (!n || !n->ActiveSelf()) return;
  if (Shape* s = n->GetComponent<Shape>()) {
    doc_->Checkpoint();
    s->star = !s->star;
    s->record.Starsign = 0;
    doc_->Refreshed(n);
  } else if (wall* w = n->GetComponent<wall>()) {
    doc_->Checkpoint();  // plain -> star -> mechanical -> plain
    // Each family spans four wall types from 9, 13 and 17, and the offset within it is kept. Type
    // 10 has offset 1, so it becomes 18, then 14, then 10 again.
    const int t = static_cast<int>(w->wallType), offset = (t - 9) % 4;
    const int base = t >= 17 ? 13 : t >= 13 ? 9 : 17;
    w->wallType = static_cast<WallType>(base + offset);
    doc_->Refreshed(n);
    selected_ = nullptr;
  }
}

void LevelEditor::ToggleBomb() {
  Shape* s = selected_ ? selected_->GetComponent<Shape>() : nullptr;
  if (!s || !selected_->ActiveSelf()) return;
  doc_->Checkpoint();
  s->bomb = !s->bomb;
  // Switching off clears the count, so switching on again starts from 30, whatever it was before.
  s->boomCount = s->bomb ? std::max(s->boomCount, 30) : 0;
  doc_->Refreshed(selected_.get());
}

void LevelEditor::DeleteSelected() {
  if (Node* n = selected_.get(); n && n->ActiveSelf() && doc_->Delete(n)) {
    Tell("editor.deleted", {n->name}, false);
    selected_ = nullptr;
  }
}

void LevelEditor::Undo() {
  // The selected node belongs to the scene as it was before the step, so it is let go when the
  // step succeeds.
  if (doc_->Undo()) selected_ = nullptr;
}

void LevelEditor::Redo() {
  if (doc_->Redo()) selected_ = nullptr;
}

void LevelEditor::Save() {
  // Only the file the editor read (or the absence it found) is written over: a file it could not
  // read, or one that changed or appeared since, is kept and the level goes to a free name beside it.
  const bool keep = unread_ || StampOf(FileNamedBy(options.file)) != read_;
  const std::filesystem::path file = keep ? FreeNameBeside(options.file) : options.file;
  std::string error;
  if (!LevelDocument::WriteFile(file, doc_->Text(), error)) {
    Tell("editor.savefailed", {error}, true);
    return;
  }
  savedRevision_ = doc_->Revision();
  // Stamped again after writing, or the next Save would take the editor's own write for someone
  // else's change.
  read_ = StampOf(FileNamedBy(file));
  if (keep) {
    Tell("editor.savedbeside", {options.file.string(), file.string()}, false);
    // Later saves go to the new file. The message above has to come first, as it names both the
    // old path and the new one.
    options.file = file;
    unread_ = false;
    return;
  }
  Tell("editor.saved", {options.file.string()}, false);
}

void LevelEditor::ResizeBy(int dw, int dh) {
  if (!doc_->Resize(doc_->Width() + dw, doc_->Height() + dh))
    Tell("editor.sizes", {std::to_string(authoring::kMaxMapWidth), std::to_string(authoring::kMaxMapHeight)}, false);
  // Dropped even when the resize was refused.
  selected_ = nullptr;
}

void LevelEditor::SolutionStep() {
  if (verdict_.revision != doc_->Revision() || verdict_.kind != Verdict::Kind::Solved) {
    Tell("editor.nosolution", {}, false);
    return;
  }
  // Counts from 0 to the number of moves and starts over: five moves give six views, and 0 is the
  // level as edited. The revision does not change, so Refresh leaves the preview up.
  step_ = (step_ + 1) % (static_cast<int>(verdict_.moves.size()) + 1);
  ShowLevel(step_ == 0 ? doc_->Text() : PreviewAfter(step_));
}

void LevelEditor::Play() {
  // Puts the document's own text back in case a solution step is showing, since the level screen
  // builds from the same override. If no board results, the editor stays open.
  ShowLevel(doc_->Text());
  MapMgr* map = MapMgr::Instance();
  if (!map || !map->Board()) return;
  playing_ = true;
  selected_ = nullptr;
  // Update stops drawing during play, so the highlight has to be cleared now or it would stay over
  // the game.
  DrawSelection();
  panel_->SetActive(false);
  backButton_->SetActive(true);
  // Removes the preview board before the level screen builds its own.
  map->DestroyMap();
  GameLevelSystem::Instance().ShowView();  // the level screen builds the level and runs it
  Tell("editor.playing", {}, false);
}

void LevelEditor::BackFromPlay() {
  // Reached from both the back button and Escape; does nothing outside play.
  if (!playing_) return;
  if (GameOverSystem* over = GameOverSystem::Existing(); over && over->IsShow()) over->CloseView();
  if (GameReviveSystem* revive = GameReviveSystem::Existing(); revive && revive->IsShow()) revive->CloseView();
  ClearBootScreens();
  playing_ = false;
  panel_->SetActive(true);
  backButton_->SetActive(false);
  // Makes the next Refresh rebuild the preview. The submitted revision is left alone, so the
  // verdict stands and nothing is solved again.
  shownRevision_ = -1;
  message_.clear();
  shownMessage_.clear();
}

Json LevelEditor::StateJson() const {
  Json sel = nullptr;
  if (const Node* n = selected_.get(); n && n->ActiveSelf()) {
    const Vec3 p = n->LocalPosition();
    sel = {{"name", n->name}, {"x", p.x}, {"y", p.y}};
  }
  // The -2 differs from the -1 that Refresh gives a pending verdict, so without a document such a
  // verdict does not pass for current.
  const bool current = verdict_.revision == (doc_ ? doc_->Revision() : -2);
  // "message" and "verdict" do not follow the language on screen, while "panel" holds the lines as
  // the designer sees them. solutionMoves is -1 while no current verdict exists, which keeps it
  // apart from a verdict with 0 moves.
  return {{"file", options.file.string()},
          {"level", options.level},
          {"tool", ToolName(tool_)},
          {"colour", colour_},
          {"selection", sel},
          {"message", message_},
          {"verdict", current ? Json(verdict_.Line()) : Json(nullptr)},
          {"solutionMoves", current ? static_cast<int>(verdict_.moves.size()) : -1},
          {"step", step_},
          {"revision", doc_ ? doc_->Revision() : 0},
          {"saved", doc_ && doc_->Revision() == savedRevision_},
          {"canUndo", doc_ && doc_->CanUndo()},
          {"canRedo", doc_ && doc_->CanRedo()},
          {"playing", playing_},
          {"leaving", GetScene() && GetScene()->Services().App().QuitRequested()},
          {"width", doc_ ? doc_->Width() : 0},
          {"height", doc_ ? doc_->Height() : 0},
          {"panel", doc_ ? Json{{"status", StatusLine(ChineseShown())}, {"selection", SelectionLine(ChineseShown())}, {"verdict", VerdictLine(ChineseShown())},
                                {"message", shownMessage_}}
                         : Json(nullptr)}};
}

}  // namespace sg::editor
