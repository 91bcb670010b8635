#pragma once
// EffectShanGuang: a flash that removes its object 0.8 s after each activation.

#include "platform/Component.h"

namespace sg {

class EffectShanGuang final : public Component {
 public:
  static constexpr float kLifeSeconds = 0.8f;
  void OnEnable() override;
};

}  // namespace sg
