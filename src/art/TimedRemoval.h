#pragma once
// Removes its node a fixed time after it first becomes active: one-shot feedback effects. A
// pooled instance (Resources::Spawn) is hidden instead, each time it has shown for that time.

#include "platform/Component.h"

namespace sg {

class TimedRemoval final : public Component {
 public:
  explicit TimedRemoval(float seconds) : seconds_(seconds) {}
  void OnEnable() override;
  void Start() override;
  void Update(float dt) override;

 private:
  bool Pooled() const;

  float seconds_;
  double hideAt_ = -1;  // pooled: scene time to hide at; -1 while nothing is due
};

}  // namespace sg
