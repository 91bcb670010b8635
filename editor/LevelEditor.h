#pragma once
// The level editor in the game's window: the level drawn by the game's own board, a panel of
// tools (select and drag, shapes, obstacles, floor tiles, doors, holes), the selected piece's
// colour, arrow, hazard and counts, undo and redo, saving, the solver's live verdict with its
// solution shown step by step, and playing the level in the game at once. Every control is a
// named button, so scenario files can drive it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/LevelDocument.h"
#include "editor/LevelFileIo.h"
#include "editor/SolverWorker.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

namespace sg {
class Text;
}

namespace sg::editor {

enum class Tool { Select, Shape, Obstacle, Floor, Door, Cell };

struct EditorOptions {
  /// The level file edited and saved.
  std::filesystem::path file;
  /// The level number the game plays it as ("Config/level" + number).
  int level = 1;
  /// Scripted runs wait for each verdict, so a script sees it at once.
  bool waitForSolver = false;
};

class LevelEditor final : public Component {
 public:
  static constexpr double kSolveSeconds = 3.0;

  EditorOptions options;

  LevelEditor();
  ~LevelEditor() override;

  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // The panel's actions.
  void SetTool(Tool tool);
  void NextKind(int step);
  void NextColour(int step);
  void CycleArrow();
  void CycleHazard();
  void ChangeCount(int step);
  void ToggleStar();
  void ToggleBomb();
  void DeleteSelected();
  void Undo();
  void Redo();
  void Save();
  void Play();
  void BackFromPlay();
  void SolutionStep();
  void ResizeBy(int dw, int dh);

  /// The editor's state for scenario dumps.
  Json StateJson() const;
  LevelDocument* Document() { return doc_.get(); }
  const std::string& Message() const { return message_; }

 private:
  void Load();
  /// Delete or Backspace deletes, Ctrl+Z and Ctrl+Y undo and redo, Ctrl+S saves, Escape leaves
  /// the game for the editor or the editor itself (twice when changes are not saved).
  void Keys();
  /// A message from the text table: the log and the state get it in English, the panel in the
  /// game's language.
  void Tell(std::string_view key, const std::vector<std::string>& args, bool error);
  std::string StatusLine(bool chinese) const;
  std::string SelectionLine(bool chinese) const;
  std::string VerdictLine(bool chinese) const;
  void BuildPanel();
  void ShowLevel(const std::string& text);
  void Refresh();
  void Click(Vec2i cell);
  void DragTo(Vec2i from, Vec2i to);
  Vec2i CellUnderPointer() const;
  void DrawSelection();
  std::string PreviewAfter(int steps) const;

  std::unique_ptr<LevelDocument> doc_;
  std::unique_ptr<SolverWorker> solver_;
  Tool tool_ = Tool::Select;
  int shapeKind_ = 1, obstacleKind_ = 1, floorKind_ = 1, doorKind_ = 0;
  int colour_ = 1;
  Ref<Node> selected_;
  Ref<Node> panel_, backButton_, highlight_;
  Ref<Text> statusText_, selectionText_, verdictText_, messageText_;
  std::string message_, shownMessage_;
  Verdict verdict_;
  int shownRevision_ = -1;
  int submittedRevision_ = -1;
  int savedRevision_ = 0;
  /// What stood at the file when it was read or last saved; a save writes over nothing else.
  FileStamp read_;
  /// The file at the path could not be read: it is kept, and a save goes beside it.
  bool unread_ = false;
  int step_ = 0;
  bool playing_ = false;
  bool pressed_ = false;
  int warnedRevision_ = -2;  // the version whose unsaved leaving was warned of
  Vec2i pressCell_{};
};

}  // namespace sg::editor
