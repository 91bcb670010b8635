#pragma once
// GameLevelPanel: the level screen over the board. Showing it builds the current level. It shows
// the level number with its hard badge, the time left, the gold and the booster bar (hammer,
// hairdryer, clock), arms a booster for the board, adds time with a clock, and opens the pause,
// restart-confirmation and shop screens.

#include <array>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "screens/BoosterSlot.h"
#include "screens/UIBase.h"

namespace sg {

class GameConfig;

class GameLevelPanel final : public UIBase {
 public:
  /// Seconds a clock booster adds.
  static constexpr int kClockSeconds = 20;
  static constexpr float kTimeRefreshSeconds = 1.0f;
  /// The booster tutorials' levels: their slots are never masked.
  static constexpr std::array<int, 3> kUnmaskedLevels{8, 12, 16};

  Ref<Node> URootLv;
  Ref<Node> uiKunNan;
  Ref<Text> uiKNLv;
  Ref<Node> uiPuTongNan;
  Ref<Text> uiLv;
  Ref<Text> uiTime;
  Ref<Text> uiGold;
  Ref<Node> uItemRoot;
  Ref<Node> uItemHammer;
  Ref<Node> uItemHairdryer;
  RoutineHandle coroRunTime;
  BoosterSlot uOne;    // hammer
  BoosterSlot uTwo;    // hairdryer
  BoosterSlot uThree;  // clock
  Ref<Image> uLockImg;
  Ref<Image> uULockImg;
  Ref<Node> uCanva;
  /// The hand over the clock slot that the clock tutorial leaves for the player to follow.
  Ref<Node> uClockHint;

  void InitUI() override;
  void HideView() override;

  void InitLevel();
  void InitLevelID();
  void InitLevelTime();
  void InitLevelGole();
  void InitUseData();
  void CreateRunTimeCorotinue();
  void StopRunTime();

  void OnBtnHammer();
  void OnBtnHairdryer();
  void OnBtnAddClock();
  void OnBtnTipNoSure();
  void OnBtnPause();
  void OnBtnReplayGame();
  void OnBtnBackMain();
  /// The gold "+": the shop in gold mode, as the home screen's.
  void OnBtnBuyGold();
  /// Shows the hand over the clock slot until the player taps the clock; meanwhile the clock
  /// answers before the level's first move too.
  void PointAtClock();

  void ReflushBuyHammer();
  void ReflushBuyHairdryer();
  void ReflushBuyClock();

 private:
  enum class Slot { Hammer, Hairdryer, Clock };
  BoosterSlot& SlotOf(Slot slot);
  static int LockOf(const GameConfig& config, Slot slot);
  static int CountOf(const GameConfig& config, Slot slot);
  /// Draws one slot; `plusAtZero` shows "+" for a count of 0 too (after a purchase), and the
  /// mask is left as it is when `mask` is false.
  void DrawSlot(Slot slot, bool plusAtZero, bool mask);
  /// Hammer and hairdryer share their arming rules.
  void ToggleBooster(Slot slot);
  void ShowArmed(bool armed, bool hammer);
  Routine ReflushRunTime();
};

}  // namespace sg
