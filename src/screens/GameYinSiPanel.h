#pragma once
// GameYinSiPanel: the privacy terms, shown once before anything else starts. Agreeing is stored
// and starts the store services and the login; disagreeing quits, and the next start asks again.

#include "platform/Node.h"
#include "platform/Ref.h"
#include "screens/UIBase.h"

namespace sg {

class GameYinSiPanel final : public UIBase {
 public:
  void InitUI() override {}
  void HideView() override {}
  void OnBtnAgree();
  void OnBtnNoAgree();
};

}  // namespace sg
