#pragma once
// GameBuyPanel: the booster and lives shop. Only its frame exists so far: it opens in the mode
// its opener set, closes (back home when a life was wanted for a restart or a retry) and clears
// the opener's request when it hides.

#include "screens/UIBase.h"

namespace sg {

class GameBuyPanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override;
  void OnBtnClose();
};

}  // namespace sg
