#pragma once
// GameLevelSystem: controller of the level screen (head-up display and booster bar). It also
// holds the booster armed on the board. Closing it does not run the view's HideView; the time
// display still stops, as the hidden view's routines do.

#include "data/GameEnums.h"
#include "screens/SystemBase.h"

namespace sg {

class GameLevelSystem final : public SystemBase<GameLevelSystem> {
 public:
  UseItemType useItem = UseItemType::None;

  void InitView(Node* ui) override;
  /// Lays out the HUD for the board just built (level, time, gold, boosters).
  void SetInitUI();
  /// Starts the time display; the level clock calls it when it starts.
  void StartRunTimeCorotinue();
  void StopRunTime();
  /// Redraws the booster bar after a booster was used.
  void ReflushHammerHairdrye();

 protected:
  bool CloseCallsHideView() const override { return false; }
};

}  // namespace sg
