#pragma once
// Small show effects for screens that arrive: a control that fades in instead of popping up, a
// number that counts up to its value, and sparkles that fly out from a point and fade. They only
// change how things are drawn, never what a screen holds.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace sg {

class Node;
class UiElement;

namespace art {

/// Fades the node's images and texts in from transparent each time the node is shown.
class FadeInOnShow final : public Component {
 public:
  static constexpr float kSeconds = 0.25f;
  void OnEnable() override;
  void Update(float dt) override;
  void OnDisable() override;

 private:
  void Apply(float t);
  struct Faded {
    UiElement* element;
    float alpha;
  };
  std::vector<Faded> elements_;
  float elapsed_ = kSeconds;
};

/// Each time the node is shown its text, when a whole number, is drawn counting up from 0 to it
/// after `delay` over `seconds`; the text itself is the number all along.
class CountUp final : public Component {
 public:
  float delay = 0.35f;
  float seconds = 0.65f;
  /// Drawn before the number, counting and after (the text itself stays the bare number).
  std::string prefix;
  void OnEnable() override;
  void Update(float dt) override;
  void OnDisable() override;

 private:
  float elapsed_ = 0;
  bool running_ = false;
};

/// Each time the node is shown its child images fly out from its centre along their own
/// directions (where they were placed), then fade out.
class SparkleBurst final : public Component {
 public:
  static constexpr float kSeconds = 1.4f;
  float startRadius = 0.25f;  // share of each sparkle's own distance at the start
  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Apply(float t);
  struct Sparkle {
    Node* node;
    Vec2 home;
    float delay;
  };
  std::vector<Sparkle> sparkles_;
  float elapsed_ = kSeconds;
};

}  // namespace art
}  // namespace sg
