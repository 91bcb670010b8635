#pragma once
// HandMove: the drag hint of the prototype board. A hand sweeps from the world position of one
// scene object to that of another, snaps back, pauses and sweeps again, until the board's first
// touch of a shape ends it.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sg {

class LevelEntity;
class Node;

class HandMove final : public Component {
 public:
  static constexpr float kFirstPause = 0.8f;
  static constexpr float kPause = 0.5f;
  static constexpr float kSweepSeconds = 0.45f;

  Ref<Node> uiHand;
  Ref<Node> uiInitPos;
  Ref<Node> uiEndPos;
  bool startHand = false;
  Ref<LevelEntity> levelEntity;
  bool moveend = false;
  float jian = kFirstPause;
  bool bStartTime = false;

  /// Puts the hand on the start and starts the sweeps.
  void StartHand();
  void Update(float dt) override;
};

}  // namespace sg
