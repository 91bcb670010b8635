#pragma once
// Draws a procedural picture at its node. The SDL host paints `sprite` by name; the headless
// host paints nothing, but keeps the same state so tests see what would be drawn.

#include <string>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Math.h"

namespace sg {

/// A picture by name, e.g. "cell", "shape/7", "icon/lock". `size` is in board units.
struct Sprite {
  std::string name;
  Vec2 size{1, 1};
  friend bool operator==(const Sprite&, const Sprite&) = default;
  bool Empty() const { return name.empty(); }
};

class SpriteRenderer final : public Component {
 public:
  Sprite sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false;

  /// This renderer's own copy of its material.
  Material& GetMaterial() { return material_; }
  const Material& GetMaterial() const { return material_; }
  void SetMaterial(const Material& material) { material_ = material; }
  /// Drawn this frame: enabled and on a node active in the hierarchy.
  bool Visible() const { return IsActiveAndEnabled(); }

 private:
  Material material_;
};

}  // namespace sg
