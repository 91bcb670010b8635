#pragma once
// A fixed obstacle on the board: shapes cannot pass it, and it knows which cells it covers.

#include <optional>
#include <vector>

#include "data/CObstacles.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace sg {

class ObsEntity final : public Component {
 public:
  std::vector<Vec2i> mPoint;
  std::optional<CObstacles> cObsta;
  std::vector<Vec2i> vector2s;

  /// Without a record the obstacle hides itself.
  void InitObs(const CObstacles* cObstacles);
  /// The cells covered now: floor of the local position, then that plus each catalogue offset.
  std::vector<Vec2i> GetOtherVector() const;
};

}  // namespace sg
