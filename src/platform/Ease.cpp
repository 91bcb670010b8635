/*
 * Maps progress to eased progress with one polynomial per curve, after the two ends are answered
 * exactly.
 */
#include "platform/Ease.h"

namespace sg {

namespace {
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float EaseValue(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::OutBack: {
      const float u = t - 1;
      // With u running from -1 to 0, this peaks at about 1.1 near t = 0.58, then falls back to 1.
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace sg
