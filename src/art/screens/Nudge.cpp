/*
 * Shakes a control and fades a tip when it is pressed with nothing to do. NudgeWhenIdle attaches
 * the component, builds the hidden tip and wraps the button's click; the click calls Play, and
 * Update then runs shake and fade from one clock, elapsed_. The nudge counts as playing until that
 * clock reaches kTipSeconds.
 */
#include "art/screens/Nudge.h"

#include <cmath>
#include <numbers>

#include "platform/Node.h"
#include "platform/Ui.h"
#include "progress/GameConfig.h"
#include "ui/UiKit.h"

namespace sg::art {

namespace {
constexpr float kShakeTurns = 3.5f;  // back-and-forth swings in one shake
constexpr float kTipFadeFrom = 0.75f;
constexpr Vec2 kTipSize{520, 84};
constexpr int kTipFont = 38;
}  // namespace

// Rest positions are taken only when no nudge is running. A press in mid-shake restarts the clock
// but must not record the displaced position as home.
void Nudge::Play() {
  if (!Playing()) {
    home_ = GetNode()->LocalPosition();
    if (Node* t = tip.get()) tipHome_ = t->LocalPosition();
  }
  elapsed_ = 0;
  if (Node* t = tip.get()) t->SetActive(true);
  Update(0);
}

void Nudge::Update(float dt) {
  if (!Playing()) return;
  elapsed_ += dt;
  const float shake = elapsed_ / kShakeSeconds;
  // A sine whose swing shrinks linearly to zero: at 1/14 of the shake the sine peaks and the
  // offset is 14 * 13/14 = 13 pixels.
  Place(shake < 1 ? kShakePixels * (1 - shake) * std::sin(shake * kShakeTurns * 2 * std::numbers::pi_v<float>) : 0);
  Node* t = tip.get();
  if (!t) return;
  const float fade = elapsed_ / kTipSeconds;
  // Opaque until 1.05 s, then linear to zero at 1.4 s; at 1.225 s it is half.
  const float alpha = fade < kTipFadeFrom ? 1 : std::max(0.f, 1 - (fade - kTipFadeFrom) / (1 - kTipFadeFrom));
  for (UiElement* e : t->GetComponentsInChildren<UiElement>()) e->color.a = alpha * (dynamic_cast<Text*>(e) ? 1 : ui::kPanel.a);
  if (!Playing()) t->SetActive(false);
}

// Ends a running nudge at once, so the control isn't left off its place.
void Nudge::OnDisable() {
  if (Playing()) {
    Place(0);
    elapsed_ = kTipSeconds;
    if (Node* t = tip.get()) t->SetActive(false);
  }
}

void Nudge::Place(float offset) {
  GetNode()->SetLocalPosition({home_.x + offset, home_.y, home_.z});
  // The tip stays still while the control shakes under it.
  if (Node* t = tip.get()) t->SetLocalPosition({tipHome_.x - offset, tipHome_.y, tipHome_.z});
}

bool LivesFull() {
  const GameConfig* config = GameConfig::Instance();
  return config && (config->bWuxianHP || config->GamelevelHP() > GameConfig::kCountingLives);
}

void NudgeWhenIdle(Button* button, std::function<bool()> idle, std::string_view tipKey, Vec2 tipAt) {
  Node* node = button->GetNode();
  auto* nudge = node->AddComponent<Nudge>();
  Image* back = ui::AddImage(node, "Tip", tipAt, kTipSize, "box", ui::kPanel);
  ui::AddText(back->GetNode(), "Text", {}, kTipSize, kTipFont, ui::kWhite, tipKey);
  back->GetNode()->SetActive(false);
  nudge->tip = back->GetNode();
  Ref<Nudge> self(nudge);
  // The handler present now is moved into the new one, so set the button's own click before this
  // call; assigning onClick later drops the nudge.
  button->onClick = [press = std::move(button->onClick), idle = std::move(idle), self] {
    // Asked before the press, which may change what it would answer.
    const bool wasIdle = idle && idle();
    if (press) press();
    if (Nudge* n = self.get(); n && wasIdle) n->Play();
  };
}

}  // namespace sg::art
