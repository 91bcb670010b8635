#pragma once
// What the world layer draws, in order: visible sprite renderers by sorting order, then depth
// (a larger z is farther from the camera and drawn first, so a held piece at z -0.1 is on top),
// then tree order. The SDL host paints this list; tests read it to see what would be drawn.

#include <vector>

#include "platform/Math.h"

namespace sg {

class Scene;
class SpriteRenderer;
class Text;

/// Bottom first.
std::vector<SpriteRenderer*> SpriteDrawOrder(const Scene& scene);

/// World labels: texts on no canvas (the counts on pieces and doors), active and enabled, in
/// tree order. They are drawn over the sprites, centred on their node.
std::vector<Text*> WorldTextOrder(const Scene& scene);

/// Where a sprite lands in the world: centre (with its draw shift, see DrawStyle), size after the node's scale (board units) and
/// rotation (degrees about z); a negative scale is a flip.
struct SpritePlacement {
  Vec2 centre;
  Vec2 size;
  float rotation = 0;
  bool flipX = false;  // the renderer's flip, or a negative x scale
  bool flipY = false;
};
SpritePlacement PlaceSprite(const SpriteRenderer& renderer);

}  // namespace sg
