#pragma once
// XiChenQi: the vacuum-cleaner effect; it removes its object 3 s after each activation.

#include "platform/Component.h"

namespace sg {

class XiChenQi final : public Component {
 public:
  static constexpr float kLifeSeconds = 3.f;
  void OnEnable() override;
};

}  // namespace sg
