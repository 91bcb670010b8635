/*
 * Takes a hint from press to board: OnPress snapshots the board and submits a search, Update polls
 * for the answer, Answer sorts it and Pay charges before ShowOnBoard draws the move. The state
 * allows one request at a time. The board's fingerprint travels with the request, so an answer is
 * used only on the position it was computed for.
 */
#include "screens/HintButton.h"

#include "board/LevelsEntity.h"
#include "data/GameTexts.h"
#include "data/PlayFlow.h"
#include "guides/BoardSnapshot.h"
#include "guides/MoveHint.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "screens/AdsLink.h"
#include "screens/ScreenText.h"
#include "shapes/ShapeEntity.h"

namespace sg {

namespace {
void Say(std::string_view key, float seconds = GameMgr::kErrorShowSeconds) {
  if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameTexts::Get(key), seconds);
}
}  // namespace

void HintButton::OnPress() {
  const PlayFlow& flow = PlayFlow::Current();
  LevelsEntity* board = flow.Board();
  // A press counts only when no request is open, the run is still going and no booster is armed.
  if (state_ != State::Idle || !board || flow.RunOver() || flow.ArmedBooster() != UseItemType::None) return;
  std::string why;
  std::optional<BoardSnapshot> snap = SnapshotBoard(*board, why);
  // No snapshot means the board cannot be read at this moment; the player is told to wait and the
  // state stays Idle.
  if (!snap) {
    Say("hint.wait");
    return;
  }
  if (!search_) search_ = std::make_unique<HintSearch>();
  board_ = board;
  state_ = State::Thinking;
  screen::SetActive(thinking, true);
  // The snapshot is moved into the search, so snap must not be read after this line.
  search_->Submit(std::move(snap->level), std::move(snap->fingerprint));
  // Scripted frames do not wait for a thread: the answer comes within the press.
  if (GetScene()->Services().App().scriptedFrames) {
    search_->Wait();
    Update(0);
  }
}

void HintButton::Update(float /*dt*/) {
  // Comes before the early returns, so the price display is kept current even when no search runs.
  ShowPrice();
  if (state_ != State::Thinking || !search_) return;
  std::optional<HintAnswer> answer = search_->Take();
  if (!answer) return;
  screen::SetActive(thinking, false);
  // Idle has to be set before Answer is called, because Pay may change the state to Paying there.
  state_ = State::Idle;
  LevelsEntity* board = board_.get();
  // The player moved on while it thought: the answer is for another board.
  if (!board || board != PlayFlow::Current().Board() || BoardFingerprint(*board) != answer->fingerprint) return;
  Log::Info("hint: " + std::to_string(answer->moves) + " drags to the win, found in " + std::to_string(answer->seconds) + " s");
  Answer(*answer);
}

void HintButton::Answer(const HintAnswer& answer) {
  last_ = answer;
  switch (answer.kind) {
    case HintAnswer::Kind::Lost: Say("hint.lost", kLostSeconds); return;
    case HintAnswer::Kind::NoAnswer: Say("hint.none"); return;
    case HintAnswer::Kind::Move: Pay(answer); return;
  }
}

// On Android the hint costs gold: 750 becomes 450, and 299 is refused with nothing taken.
// Elsewhere a rewarded advertisement pays for it.
void HintButton::Pay(const HintAnswer& answer) {
  if (AdsLink::IsAndroid()) {
    GameConfig* config = GameConfig::Instance();
    if (!config || config->GamelevelGold() < kGoldPrice) {
      Say("jinbibuzu");
      return;
    }
    config->SetGamelevelGold(config->GamelevelGold() - kGoldPrice);
    ShowOnBoard(answer);
    return;
  }
  // Paying blocks further presses until a callback or OnDisable sets Idle again.
  state_ = State::Paying;
  Ref<HintButton> self(this);
  AdsLink::Reward(
      [self, answer] {
        // The button can be gone by the time the advertisement ends, so both callbacks check the
        // Ref first.
        if (HintButton* button = self.get()) {
          button->state_ = State::Idle;
          button->ShowOnBoard(answer);
        }
      },
      [self] {
        if (HintButton* button = self.get()) button->state_ = State::Idle;
        Say("gadsjiazai");
      });
}

void HintButton::ShowOnBoard(const HintAnswer& answer) {
  LevelsEntity* board = board_.get();
  // An advertisement takes its time: the board may have moved meanwhile.
  if (!board || board != PlayFlow::Current().Board() || BoardFingerprint(*board) != answer.fingerprint) return;
  MoveHint::Show(*board, DragTurns(answer.path, answer.doorSide), answer.fingerprint);
}

void HintButton::ShowPrice() {
  const bool gold = AdsLink::IsAndroid();
  screen::SetActive(adMark, !gold);
  screen::SetActive(goldPrice, gold);
}

void HintButton::OnDisable() {
  // Leaving the level forgets a search still running; its answer is dropped when it comes.
  state_ = State::Idle;
  screen::SetActive(thinking, false);
}

}  // namespace sg
