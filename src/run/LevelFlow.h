#pragma once
// LevelFlow: the flow's side of the seam (data/PlayFlow.h). It answers the rules' questions from
// the level run and the dialogs on screen, and turns what the rules raise into the level run's
// state and the dialogs that open: the tutorial or booster offer on a new board, the result on a
// win or a loss, the revive offer when a bomb goes off, the refresh of the screens that show
// lives, and the login screen's answers.

#include "data/PlayFlow.h"

namespace sg {

class LevelFlow final : public PlayFlow {
 public:
  void Raise(const PlayNews& news) override;
  using PlayFlow::Raise;

  bool PlayPaused() const override;
  bool BombsPaused() const override;
  bool ClockWaiting() const override;
  bool RunOver() const override;
  GameRunState RunState() const override;
  bool LevelInPlay() const override;
  LevelsEntity* Board() const override;
  UseItemType ArmedBooster() const override;

  /// The tutorial of the stored level, when it is one shown on the built board and not yet seen.
  static void OpenLevelTutorial(LevelsEntity& board);
  /// Boosters on the first new try of a level lost once, above 16.
  static void OfferUseItemAfterFailure();
};

}  // namespace sg
