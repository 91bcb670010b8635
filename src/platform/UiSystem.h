#pragma once
// The UI side of the scene: canvases and the UI ray cast (every UI object under a screen point,
// top-most first).

namespace sg {

class Scene;

class UiSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

 private:
  Scene& scene_;
};

}  // namespace sg
