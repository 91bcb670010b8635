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
#include "screens/GoldLivesPanel.h"

namespace sg {

class GameInitPanel final : public GoldLivesPanel {
 public:
  /// Entries shown after the current level in the strip.
  static constexpr int kStripAhead = 6;

  /// uiLevel[0] (uiLevel1) is the start caption; uiLevel[1] the current level; uiLevel[2..7]
  /// the next six. uKun[i] is the hard mark of uiLevel[i] (uKun[0] sits on the start control).
  std::array<Ref<Text>, 2 + kStripAhead> uiLevel;
  std::array<Ref<Node>, 2 + kStripAhead> uKun;
  Ref<Node> TweenAnim;
  Ref<Node> uOtherGame;
  Ref<Node> uDibu;

  void InitUI() override;
  void HideView() override;
  /// The start caption in the current language.
  void RefreshTexts();
  void AddGameGold();

  /// The strip's current stop: starts its level as the start control does, while home shows.
  void OnBtnCurrentStop();
  void OnBtnStartLevel();
  void OnBtnSetting();
  void OnBtnRank();
  void OnBtnShare();
  void OnBtnOtherGame();
  void OnBtnCloseOtherGame();

 private:
  void FillStrip(int level);
};

}  // namespace sg
