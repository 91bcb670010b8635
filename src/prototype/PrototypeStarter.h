#pragma once
// Opens the prototype board in the booted game: the screens and the level the boot opened are
// closed and the board of the scene is built in their place. Nothing in the game's screens leads here; the
// command line and the scenario runner do.

#include "platform/Component.h"
#include "prototype/PrototypeScene.h"

namespace sg {

/// Closes the screens and the level the boot opened, for a mode that puts its own board in
/// place of the game's (this board, the level editor).
void ClearBootScreens();
/// Closes the screens and the level the boot opened and builds the board of `prototype` (BuildPrototypeBoard).
Node* OpenPrototype(Scene& scene, const PrototypeScene& prototype);

/// Opens its scene once, right after the boot's own start, as LevelStarter opens a level.
class PrototypeStarter final : public Component {
 public:
  PrototypeScene prototype;

  void Start() override;
};

}  // namespace sg
