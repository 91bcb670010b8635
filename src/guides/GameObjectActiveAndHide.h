#pragma once
// GameObjectActiveAndHide: shows the Chinese or the English variant of a picture or text,
// following the game's language, each time its object becomes active.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sg {

class Node;

class GameObjectActiveAndHide final : public Component {
 public:
  Ref<Node> uiZw;
  Ref<Node> uiEn;

  /// Nothing unless both variants are set.
  void OnEnable() override;
};

}  // namespace sg
