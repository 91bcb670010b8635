#pragma once
// UIBase: the view component every screen's root carries. Its controller (SystemBase) shows and
// hides the root; InitUI re-reads everything the screen displays and runs on every show.

#include "platform/Component.h"

namespace sg {

class UIBase : public Component {
 public:
  virtual void InitUI() = 0;
  virtual void OnReflushView(int /*param*/) {}
  virtual void HideView() = 0;
};

}  // namespace sg
