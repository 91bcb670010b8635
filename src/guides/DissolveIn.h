#pragma once
// DissolveIn: a sprite that dissolves into view when the component first runs: it gets its own
// copy of "Materi/DisSprite" (direction 3), steps just in front of its siblings and has
// "_DisappearOffset" tweened from 0 to 1 over 0.4 s.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"

namespace sg {

class Node;

class DissolveIn final : public Component {
 public:
  static constexpr const char* kMaterial = "Materi/DisSprite";
  static constexpr int kDirection = 3;
  static constexpr float kDepth = -0.1f;
  static constexpr float kSeconds = 0.4f;

  Ref<Node> uSprite;
  /// The renderer of uSprite, found at start.
  Ref<SpriteRenderer> spriteRenderer;

  void Start() override;
};

}  // namespace sg
