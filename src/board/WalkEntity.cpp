/*
 * Stores the tile's colour and switches its box collider between blocking and trigger.
 */
#include "board/WalkEntity.h"

#include "platform/Node.h"

namespace sg {

void WalkEntity::InitWalk(int walkID) {
  colorID = walkID;
  // A collider assigned beforehand is kept.
  if (!collider2D) collider2D = GetNode()->GetComponent<BoxCollider2D>();
}

void WalkEntity::SetBoxTrigger(bool en) {
  if (collider2D) collider2D->SetTrigger(en);
}

}  // namespace sg
