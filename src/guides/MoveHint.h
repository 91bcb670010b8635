#pragma once
// The answer of a hint on the board: a hand that drags the piece along the drag a minimal
// solution makes next (from its cell through the path's turns, and into its door when it
// leaves), again and again, until the player touches the board or the board changes.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace sg {

class LevelsEntity;
class Node;

class MoveHint final : public Component {
 public:
  static constexpr float kSecondsPerCell = 0.3f;
  static constexpr float kPause = 0.6f;
  static constexpr int kOrder = 30;

  /// Puts the hand on `board` (replacing one shown before); `points` are the turns of the drag
  /// in the board's cells, from the piece's cell. `fingerprint` is the board it answers.
  static MoveHint* Show(LevelsEntity& board, const std::vector<Vec2>& points, std::string fingerprint);
  /// The board's hint, if one shows.
  static MoveHint* Of(const LevelsEntity& board);

  std::vector<Vec2> points;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void Start() override;
  Ref<LevelsEntity> board_;
  Ref<Node> hand_;
  std::string fingerprint_;
  Sequence sweep_;
};

/// The turns of a drag along `path` (anchor cells), ending a cell and a bit into the door on
/// `doorSide` (1 up, 2 down, 3 left, 4 right; 0 when the piece stays).
std::vector<Vec2> DragTurns(const std::vector<Vec2i>& path, int doorSide);

}  // namespace sg
