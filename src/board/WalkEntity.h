#pragma once
// A coloured floor tile: solid for every shape, except that the board turns it into a trigger
// while a shape of its own colour is being dragged.

#include "platform/BoxCollider2D.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace sg {

class WalkEntity final : public Component {
 public:
  Ref<BoxCollider2D> collider2D;
  int colorID = 0;

  void InitWalk(int walkID);
  /// true: shapes pass over the tile; false: it blocks them.
  void SetBoxTrigger(bool en);
};

}  // namespace sg
