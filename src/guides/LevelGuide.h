#pragma once
// The drag hint of a level: a hand that sweeps from the level's start point to its end point
// (0.45 s, back to the start, 0.5 s pause, again) until the player first touches a shape.

#include <optional>
#include <string>

#include "board/LevelHint.h"
#include "data/PointVer3.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class LevelsEntity;
class Node;

class LevelGuide final : public Component, public LevelHint {
 public:
  static constexpr float kFirstPause = 0.8f;
  static constexpr float kSweepSeconds = 0.45f;
  static constexpr float kPause = 0.5f;
  /// The hand's node sits this far right of and below the hinted cell.
  static constexpr Vec2 kHandOffset{0.8f, -0.8f};
  /// Side of the hand's picture, in cells, and its fingertip as a share of that side from the
  /// picture's centre (the picture is drawn so).
  static constexpr float kHandSide = 1.6f;
  static constexpr Vec2 kFingertip{-0.3f, 0.3f};
  /// Where the hand's picture goes, from a hand node placed `offset` from the cell it points at,
  /// so that its fingertip lands on the cell's centre.
  static constexpr Vec3 PictureAt(Vec2 offset) {
    return {-offset.x - kFingertip.x * kHandSide, -offset.y - kFingertip.y * kHandSide, 0};
  }

  Ref<Node> uiHand;
  Vec3 uiInitPos{};
  Vec3 uiEndPos{};
  bool startHand = false;
  bool moveend = false;
  float jian = kFirstPause;
  bool bStartTime = false;
  Ref<LevelsEntity> levelEntity;

  bool InitGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint,
                 std::string* fault = nullptr) override;
  /// One frame of the sweep; the board's OverHand ends the hint, its HideHand hides the hand.
  void Update(float dt) override;
};

}  // namespace sg
