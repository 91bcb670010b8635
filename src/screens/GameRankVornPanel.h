#pragma once
// GameRankVornPanel: the rank page from the home screen. Besides the shared top bar (gold, lives,
// time to the next life, the lives "+") it shows the player's own record, read from the store:
// the current level, the levels behind it and the hard levels among them. No ranking service is
// asked.

#include "platform/Ref.h"
#include "platform/Ui.h"
#include "screens/GoldLivesPanel.h"

namespace sg {

class GameRankVornPanel final : public GoldLivesPanel {
 public:
  Ref<Text> uRankLevel;
  Ref<Text> uRankWon;
  Ref<Text> uRankHard;

  void InitUI() override;
  void HideView() override { StopTimeDisplay(); }
  void OnBtnHome();
};

}  // namespace sg
