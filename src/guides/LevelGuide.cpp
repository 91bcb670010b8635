/*
 * Loops a hand from a start point to an end point until the board says the hint is over. InitGuide
 * must succeed first, since Update does nothing until startHand is set. Each round then runs on
 * two flags: moveend marks a round under way, and bStartTime marks its closing pause, counted down
 * in jian.
 */
#include "guides/LevelGuide.h"

#include "board/LevelsEntity.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {

bool LevelGuide::InitGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint,
                           std::string* fault) {
  auto start = startPoint ? ReadFloatXYZ(*startPoint) : std::nullopt;
  auto end = endPoint ? ReadFloatXYZ(*endPoint) : std::nullopt;
  if (!start || !end) {
    // When both points are bad, only startPoint is named.
    if (fault) *fault = std::string(start ? "endPoint" : "startPoint") + " is absent or not a number";
    return false;
  }
  uiInitPos = {start->x + kHandOffset.x, start->y + kHandOffset.y, start->z};
  uiEndPos = {end->x + kHandOffset.x, end->y + kHandOffset.y, end->z};
  if (uiHand) {
    uiHand->SetPosition(uiInitPos);
    uiHand->SetActive(true);
  }
  if (Node* parent = GetNode()->Parent()) levelEntity = parent->GetComponent<LevelsEntity>();
  bStartTime = false;
  startHand = true;
  moveend = false;
  return true;
}

void LevelGuide::Update(float dt) {
  Node* node = GetNode();
  if (!startHand || !node->ActiveInHierarchy()) return;
  LevelsEntity* board = levelEntity.get();
  Node* hand = uiHand.get();
  if (board && board->OverHand) {
    node->SetActive(false);
    return;
  }
  // Returning here also holds the pause countdown while the hand is hidden.
  if (board && board->HideHand) {
    if (hand) hand->SetActive(false);
    return;
  }
  if (hand) hand->SetActive(true);
  if (!moveend) {
    // Set before the tween starts, so later frames do not start a second sweep over it.
    moveend = true;
    if (!hand) return;
    // The tween may finish after this guide is gone, so the callback looks it up again through the
    // Ref.
    Ref<LevelGuide> self(this);
    GetScene()->Tweens().Move(hand, uiEndPos, kSweepSeconds).OnComplete([self] {
      LevelGuide* guide = self.get();
      if (!guide) return;
      if (Node* h = guide->uiHand.get()) h->SetPosition(guide->uiInitPos);
      guide->jian = kPause;
      guide->bStartTime = true;
    });
    return;
  }
  if (!bStartTime) return;
  jian -= dt;
  if (jian <= 0) {
    // Clearing both flags lets the next Update begin a new sweep.
    moveend = false;
    bStartTime = false;
  }
}

}  // namespace sg
