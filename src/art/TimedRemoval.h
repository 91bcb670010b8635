#pragma once
// Removes its node a fixed time after it first becomes active: one-shot feedback effects.

#include "platform/Component.h"

namespace sg {

class TimedRemoval final : public Component {
 public:
  explicit TimedRemoval(float seconds) : seconds_(seconds) {}
  void Start() override;

 private:
  float seconds_;
};

}  // namespace sg
