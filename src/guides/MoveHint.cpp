/*
 * Reduces a drag path to its turning points and runs a looping hand along them on the board. The
 * points from DragTurns suit Show, which builds the hint's nodes, fills in its fields and only
 * then calls Start to lay out the sweep. From then on Update compares the board with the stored
 * fingerprint each frame and destroys the hint's node once they differ.
 */
#include "guides/MoveHint.h"

#include <cmath>

#include "board/LevelsEntity.h"
#include "guides/BoardSnapshot.h"
#include "guides/LevelGuide.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

namespace sg {

namespace {
constexpr const char* kNodeName = "MoveHint";
constexpr float kIntoTheDoor = 1.3f;  // cells past the last one, where the door lets the piece out
}  // namespace

std::vector<Vec2> DragTurns(const std::vector<Vec2i>& path, int doorSide) {
  std::vector<Vec2> out;
  auto cell = [](Vec2i c) { return Vec2{static_cast<float>(c.x), static_cast<float>(c.y)}; };
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Only where the drag turns (and its two ends): a straight run is one sweep.
    if (i > 0 && i + 1 < path.size()) {
      // Equal steps on both sides mean no turn. The path (0,0), (1,0), (2,0), (2,1) with door side
      // 1 gives (0,0), (2,0), (2,1), then (2,2.3) in the door.
      const Vec2i a = path[i] - path[i - 1], b = path[i + 1] - path[i];
      if (a == b) continue;
    }
    out.push_back(cell(path[i]));
  }
  if (doorSide != 0 && !out.empty()) {
    const Vec2 dir = doorSide == 1 ? Vec2{0, 1} : doorSide == 2 ? Vec2{0, -1} : doorSide == 3 ? Vec2{-1, 0} : Vec2{1, 0};
    out.push_back(out.back() + dir * kIntoTheDoor);
  }
  return out;
}

MoveHint* MoveHint::Of(const LevelsEntity& board) {
  Node* node = board.GetNode()->FindDeep(kNodeName);
  return node ? node->GetComponent<MoveHint>() : nullptr;
}

MoveHint* MoveHint::Show(LevelsEntity& board, const std::vector<Vec2>& points, std::string fingerprint) {
  // Of finds a hint by node name, so the old one goes before another of the same name is created.
  if (MoveHint* old = Of(board)) board.GetScene()->Destroy(old->GetNode());
  Node* shapes = nullptr;
  for (const Ref<Node>& s : board.cShapeObject)
    if (s && s->Parent()) shapes = s->Parent();
  // The points are used as local positions, so the hint hangs beside the shapes, or under the
  // board itself when no shape has a parent.
  Node* root = (shapes ? shapes : board.GetNode())->CreateChild(kNodeName);
  auto* hint = root->AddComponent<MoveHint>();
  hint->board_ = &board;
  hint->points = points;
  hint->fingerprint_ = std::move(fingerprint);
  Node* hand = root->CreateChild("hand");
  Node* picture = hand->CreateChild("picture");
  picture->SetLocalPosition(LevelGuide::PictureAt({0, 0}));
  auto* r = picture->AddComponent<SpriteRenderer>();
  r->sprite = {"guide/hand", {LevelGuide::kHandSide, LevelGuide::kHandSide}};
  r->sortingOrder = kOrder;
  hint->hand_ = hand;
  hint->Start();
  return hint;
}

void MoveHint::Start() {
  Node* hand = hand_.get();
  // A single point leaves the hand standing there with no sweep.
  if (!hand || points.empty()) return;
  hand->SetLocalPosition({points.front().x, points.front().y, 0});
  if (points.size() < 2) return;
  auto& tweens = GetScene()->Tweens();
  sweep_ = tweens.CreateSequence();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    // Time follows the longer axis and counts at least one cell: 1.3 cells into a door take 0.39
    // s, half a cell still 0.3 s.
    const float cells = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    sweep_.Append(tweens.LocalMove(hand, {a.x, a.y, 0}, {b.x, b.y, 0}, std::max(cells, 1.f) * kSecondsPerCell));
  }
  sweep_.AppendInterval(kPause).SetLoops(-1);
}

void MoveHint::Update(float /*dt*/) {
  LevelsEntity* board = board_.get();
  // The player's own move, or anything that changed the board, ends the hint.
  if (!board || board->uiTouchShape || BoardFingerprint(*board) != fingerprint_) GetScene()->Destroy(GetNode());
}

// The sequence loops without end, so it must be stopped along with the hand it moves.
void MoveHint::OnDestroy() { sweep_.Kill(); }

}  // namespace sg
