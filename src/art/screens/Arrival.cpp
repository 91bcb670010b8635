/*
 * Runs three show effects on one pattern: OnEnable restarts the clock and draws the first frame,
 * then Update advances it by dt until the effect ends. The fade and the sparkles write element
 * alphas, while the count writes only the text's drawn override. Sparkles are collected once in
 * Awake, which has to come before the first OnEnable.
 */
#include "art/screens/Arrival.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Ease.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"

namespace sg::art {

namespace {
constexpr float kSparkleFadeFrom = 0.55f;  // share of the burst after which sparkles fade
constexpr float kSparkleStagger = 0.08f;   // seconds between one sparkle and the next
}  // namespace

void FadeInOnShow::OnEnable() {
  elements_.clear();
  for (UiElement* e : GetNode()->GetComponentsInChildren<UiElement>()) elements_.push_back({e, e->color.a});
  elapsed_ = 0;
  Apply(0);
}

void FadeInOnShow::Update(float dt) {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += dt;
  Apply(std::min(1.f, elapsed_ / kSeconds));
}

// Restores the full alphas because the next OnEnable records whatever it finds: hidden halfway, a
// half-faded alpha would become the new maximum.
void FadeInOnShow::OnDisable() {
  Apply(1);
  elapsed_ = kSeconds;
}

void FadeInOnShow::Apply(float t) {
  const float k = EaseValue(Ease::OutQuad, t);
  for (const Faded& f : elements_) f.element->color.a = f.alpha * k;
}

void CountUp::OnEnable() {
  elapsed_ = 0;
  running_ = true;
  Update(0);
}

void CountUp::Update(float dt) {
  if (!running_) return;
  Text* text = GetNode()->GetComponent<Text>();
  if (!text) return;
  elapsed_ += dt;
  // Parsed again on each update, so a number set after the node is shown still counts, though the
  // clock has been running meanwhile.
  const std::optional<int> target = ParseStoredInt(text->text);
  if (!target) {  // not a number (yet): drawn as it is
    text->shown.reset();
    return;
  }
  const float t = std::clamp((elapsed_ - delay) / seconds, 0.f, 1.f);
  if (t >= 1) {
    if (prefix.empty())
      text->shown.reset();
    else
      text->shown = prefix + text->text;
    running_ = false;
    return;
  }
  // With the default times, 0.675 s gives t = 0.5, eased to 0.875, so 40 is drawn as 35.
  text->shown = prefix + std::to_string(static_cast<int>(std::lround(static_cast<float>(*target) * EaseValue(Ease::OutCubic, t))));
}

void CountUp::OnDisable() {
  running_ = false;
  if (Text* text = GetNode()->GetComponent<Text>()) text->shown.reset();
}

void SparkleBurst::Awake() {
  float delay = 0;
  for (const auto& child : GetNode()->Children()) {
    const Vec3 p = child->LocalPosition();
    sparkles_.push_back({child.get(), {p.x, p.y}, delay});
    delay += kSparkleStagger;
    // Delays cycle through 0, 0.08, 0.16 and 0.24 s, then start over.
    if (delay > 3 * kSparkleStagger) delay = 0;
  }
}

void SparkleBurst::OnEnable() {
  elapsed_ = 0;
  Apply(0);
}

void SparkleBurst::Update(float dt) {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += dt;
  Apply(elapsed_);
}

void SparkleBurst::Apply(float seconds) {
  for (const Sparkle& s : sparkles_) {
    // Each sparkle's time runs from its own delay to kSeconds, so late starters move faster and
    // all end together.
    const float t = std::clamp((seconds - s.delay) / (kSeconds - s.delay), 0.f, 1.f);
    const float reach = startRadius + (1 - startRadius) * EaseValue(Ease::OutCubic, t);
    s.node->SetLocalPosition({s.home.x * reach, s.home.y * reach, 0});
    // Full until t = 0.55, then linear to 0 at t = 1: t = 0.775 gives one half.
    const float fade = t < kSparkleFadeFrom ? 1 : 1 - (t - kSparkleFadeFrom) / (1 - kSparkleFadeFrom);
    const float alpha = seconds < s.delay ? 0 : std::clamp(fade, 0.f, 1.f);
    for (UiElement* e : s.node->GetComponentsInChildren<UiElement>()) e->color.a = alpha;
  }
}

}  // namespace sg::art
