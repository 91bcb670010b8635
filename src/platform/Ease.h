#pragma once
// Easing curves for tweens: progress in, eased progress out. Every curve starts at 0 and ends at
// exactly 1, so a tween lands on its end value without rounding drift.

namespace sg {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

/// Eased progress for `t` in [0, 1] (clamped). OutBack overshoots past 1 before settling.
float EaseValue(Ease ease, float t);

}  // namespace sg
