/*
 * Shakes a piece by writing a fading sine into its draw style; Play rewinds the clock and Update
 * runs it out.
 */
#include "guides/RefusalShake.h"

#include <cmath>
#include <numbers>

#include "platform/DrawStyle.h"
#include "platform/Node.h"

namespace sg {

void RefusalShake::Play(Node& piece) {
  RefusalShake* shake = piece.GetComponent<RefusalShake>();
  if (!shake) shake = piece.AddComponent<RefusalShake>();
  shake->elapsed_ = 0;
}

void RefusalShake::Update(float dt) {
  if (!Shaking()) return;
  elapsed_ += dt;
  const float t = elapsed_ / kSeconds;
  // At t = 0.25 the sine is -1 and the offset -0.06 cells; from t = 1 it is exactly 0.
  Place(t >= 1 ? 0 : kReach * (1 - t) * std::sin(t * kSwings * 2 * std::numbers::pi_v<float>));
}

void RefusalShake::OnDisable() {
  if (Shaking()) Place(0);
  elapsed_ = kSeconds;
}

void RefusalShake::Place(float offset) { DrawStyle::Of(*GetNode()).holdBack = {offset, 0}; }

}  // namespace sg
