#pragma once
// GameCosePanel: asks whether to restart the level, which costs a life.

#include "platform/Ref.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

class GameCosePanel final : public UIBase {
 public:
  Ref<Text> uLv;

  void InitUI() override;
  void HideView() override {}

  void OnBtnReplay();
  void OnBtnClose();
  /// The shop's callback after a life was bought.
  void ReflushBuyGoldAndHP();
};

}  // namespace sg
