#pragma once
// LevelHint: what the board asks of the level's drag hint when it lays the level out. The hint
// itself, the hand that sweeps until the first touch, is a guide (guides/LevelGuide.h) that the
// "guide/Guide" template carries; the board only hands it the level's two points.

#include <optional>
#include <string>

#include "data/PointVer3.h"

namespace sg {

class LevelHint {
 public:
  virtual ~LevelHint() = default;
  /// Reads both points (x, y, z as decimal text); an absent point or part that is not a number
  /// answers false with `fault` saying which.
  virtual bool InitGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint,
                         std::string* fault = nullptr) = 0;
};

}  // namespace sg
