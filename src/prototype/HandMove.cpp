/*
 * Repeats the drag hint's sweep from Update with two flags. Clearing moveend lets a later frame
 * start a tween; its completion puts the hand back, loads jian and sets bStartTime, and when jian
 * runs out moveend is cleared again. The board's HideHand hides the hand and keeps new sweeps from
 * starting, and OverHand ends the hint by switching the node off.
 */
#include "prototype/HandMove.h"

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "prototype/LevelEntity.h"

namespace sg {

void HandMove::StartHand() {
  if (!levelEntity && GetNode()->Parent()) levelEntity = GetNode()->Parent()->GetComponent<LevelEntity>();
  if (Node* hand = uiHand.get()) {
    if (uiInitPos) hand->SetPosition(uiInitPos->Position());
    hand->SetActive(true);
  }
  bStartTime = false;
  startHand = true;
  moveend = false;
}

void HandMove::Update(float dt) {
  if (!startHand) return;
  const LevelEntity* board = levelEntity.get();
  Node* hand = uiHand.get();
  if (board && board->OverHand) {
    GetNode()->SetActive(false);
    return;
  }
  if (hand) hand->SetActive(!(board && board->HideHand));
  if (board && board->HideHand) return;
  if (!moveend) {
    moveend = true;
    if (!hand || !uiEndPos) return;
    // The tween can finish after this component is gone, hence a checked Ref and not a captured
    // this.
    Ref<HandMove> self(this);
    GetScene()->Tweens().Move(hand, uiEndPos->Position(), kSweepSeconds).OnComplete([self] {
      HandMove* move = self.get();
      if (!move) return;
      if (Node* h = move->uiHand.get(); h && move->uiInitPos) h->SetPosition(move->uiInitPos->Position());
      move->jian = kPause;
      move->bStartTime = true;
    });
  } else if (bStartTime) {
    if (jian > 0) jian -= dt;
    if (jian <= 0) {
      moveend = false;
      bStartTime = false;
    }
  }
}

}  // namespace sg
