#pragma once
// GoldLivesPanel: the top bar that the home, shop and rank screens share: gold, lives ("∞" with
// unlimited lives) and the time to the next life, counted down every 0.1 s while a life is on
// its way, "已满" ("Full" in English) at full lives. Its lives "+" opens the lives shop.

#include <string_view>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

class GoldLivesPanel : public UIBase {
 public:
  static constexpr float kTimeRefreshSeconds = 0.1f;
  static constexpr std::string_view kUnlimitedText = "∞";
  static constexpr std::string_view kZeroTime = "00:00";

  Ref<Text> uiGold;
  Ref<Text> uiHp;
  Ref<Node> uiHPTime;
  RoutineHandle hphuifucoro;

  void ReflushGoldAndHP();
  /// The shop's callback after a purchase opened from here: gold in gold mode, lives in lives
  /// mode, both without a mode.
  void ReflushBuyGoldAndHP();
  /// Opens the lives shop, unless lives are unlimited or above 4.
  void AddGameHP();

 protected:
  /// At 0 the home and rank bars read the lives again and go on; the shop's bar stops.
  virtual bool RefreshAtZero() const { return true; }
  void StopTimeDisplay();
  /// Gold and lives texts; true when a countdown display should run.
  bool RefreshGoldAndLives();

 private:
  Routine ShowHPTime();
  void SetTimeText(std::string_view value);
  /// Lives text after a purchase; true when a countdown display should run.
  bool RefreshLives();
  void StartTimeDisplay();
};

}  // namespace sg
