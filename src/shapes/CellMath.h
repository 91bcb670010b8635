#pragma once
// Float-to-cell conversions for positions read from level files. Positions far outside any
// board saturate at +-1e8 cells, so adding catalogue offsets to a cell can never overflow.

#include <cmath>

namespace sg {

namespace cellmath_detail {
inline int Saturate(float whole) {
  constexpr float kMax = 1e8f;
  if (!(whole == whole)) return 0;  // NaN never names a cell
  if (whole >= kMax) return static_cast<int>(kMax);
  if (whole <= -kMax) return -static_cast<int>(kMax);
  return static_cast<int>(whole);
}
}  // namespace cellmath_detail

inline int FloorToCell(float v) { return cellmath_detail::Saturate(std::floor(v)); }
inline int CeilToCell(float v) { return cellmath_detail::Saturate(std::ceil(v)); }
inline int TruncToCell(float v) { return cellmath_detail::Saturate(std::trunc(v)); }
/// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace sg
