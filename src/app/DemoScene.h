#pragma once
// A stand-in scene until the game boots here: a board-sized floor, a few static walls and one box
// the player drags with the pointer, plus a title and a reset button.

namespace sg {

class Scene;

void BuildDemoScene(Scene& scene);

}  // namespace sg
