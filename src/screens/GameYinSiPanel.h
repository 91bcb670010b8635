#pragma once
// GameYinSiPanel: the privacy terms screen. Only its frame exists so far; the boot binds it and hides it.

#include "screens/UIBase.h"

namespace sg {

class GameYinSiPanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override {}
};

}  // namespace sg
