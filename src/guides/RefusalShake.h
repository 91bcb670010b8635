#pragma once
// A piece that cannot move now (iced, locked, tied) answers a press with a short sideways
// shake, drawn only: its position and colliders stay where they are.

#include "platform/Component.h"

namespace sg {

class Node;

class RefusalShake final : public Component {
 public:
  static constexpr float kSeconds = 0.3f;
  static constexpr float kReach = 0.08f;  // cells
  static constexpr float kSwings = 3;

  /// Starts (or restarts) the shake of `piece`.
  static void Play(Node& piece);
  void Update(float dt) override;
  void OnDisable() override;
  bool Shaking() const { return elapsed_ < kSeconds; }

 private:
  void Place(float offset);
  float elapsed_ = kSeconds;
};

}  // namespace sg
