#pragma once
// The physics world: one Box2D world with zero gravity, stepped once per frame at 1/60 s.

#include <memory>

class b2World;

namespace sg {

class Scene;

class Physics2D {
 public:
  explicit Physics2D(Scene& scene);
  ~Physics2D();
  /// Syncs moved nodes to their bodies, steps the world, syncs bodies back to their nodes.
  void Step(float dt);
  b2World& World() const { return *world_; }

 private:
  Scene& scene_;
  std::unique_ptr<b2World> world_;
};

}  // namespace sg
