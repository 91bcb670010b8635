#pragma once
// Feedback for a control that does nothing when pressed (the lives "+" at full lives, a booster
// still padlocked, restart before the first move): it shakes and shows a short tip, and the
// press itself goes on exactly as before.

#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class Button;
class Node;

namespace art {

class Nudge final : public Component {
 public:
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kTipSeconds = 1.4f;
  static constexpr float kShakePixels = 14;  // reference pixels
  Ref<Node> tip;
  /// Starts the shake and shows the tip.
  void Play();
  void Update(float dt) override;
  void OnDisable() override;
  bool Playing() const { return elapsed_ < kTipSeconds; }

 private:
  void Place(float offset);
  Vec3 home_{};
  Vec3 tipHome_{};
  float elapsed_ = kTipSeconds;
};

/// The lives "+" has nothing to buy: lives are full or unlimited.
bool LivesFull();

/// Gives `button` a nudge with the tip of text key `tipKey`, shown `tipAt` (reference pixels from
/// the button's centre), whenever it is pressed while `idle` answers true. Its own click still runs.
void NudgeWhenIdle(Button* button, std::function<bool()> idle, std::string_view tipKey, Vec2 tipAt);

}  // namespace art
}  // namespace sg
