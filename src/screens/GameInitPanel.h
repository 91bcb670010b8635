#pragma once
// GameInitPanel: the home screen. A strip of the current and next six level numbers with hard
// marks, the start control, gold, lives and the time to the next life. Its first visit starts
// level 1 by itself.

#include <array>
#include <string_view>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

class GameInitPanel final : public UIBase {
 public:
  /// Entries shown after the current level in the strip.
  static constexpr int kStripAhead = 6;
  static constexpr float kTimeRefreshSeconds = 0.1f;
  static constexpr std::string_view kFullText = "已满";
  static constexpr std::string_view kUnlimitedText = "∞";
  static constexpr std::string_view kZeroTime = "00:00";

  /// uiLevel[0] (uiLevel1) is the start caption; uiLevel[1] the current level; uiLevel[2..7]
  /// the next six. uKun[i] is the hard mark of uiLevel[i] (uKun[0] sits on the start control).
  std::array<Ref<Text>, 2 + kStripAhead> uiLevel;
  std::array<Ref<Node>, 2 + kStripAhead> uKun;
  Ref<Node> TweenAnim;
  Ref<Node> uOtherGame;
  Ref<Node> uDibu;
  Ref<Text> uiGold;
  Ref<Text> uiHp;
  Ref<Node> uiHPTime;
  RoutineHandle hphuifucoro;

  void InitUI() override;
  void HideView() override;
  void ReflushGoldAndHP();
  /// The start caption in the current language.
  void RefreshTexts();
  /// The shop's callback after a purchase opened from here.
  void ReflushBuyGoldAndHP();
  void AddGameHP();
  void AddGameGold();

  void OnBtnStartLevel();
  void OnBtnSetting();
  void OnBtnRank();
  void OnBtnShare();
  void OnBtnOtherGame();
  void OnBtnCloseOtherGame();

 private:
  Routine ShowHPTime();
  void SetTimeText(std::string_view value);
  /// Gold and lives texts; true when a countdown display should run.
  bool RefreshGoldAndLives();
  /// Lives text after a purchase; true when a countdown display should run.
  bool RefreshLives();
  void StartTimeDisplay();
  void StopTimeDisplay();
  void FillStrip(int level);
};

}  // namespace sg
