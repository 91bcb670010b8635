#pragma once
// Assembles the game's one scene: the art templates, the player record, the advertising facade,
// the boot component, the level run, the main camera, the screen views and the error box. The
// player record starts up as it is added, before anything else; the boot runs at the first frame.

namespace sg {

class Scene;
class GameConfig;
class GameMgr;
class MapMgr;

struct GameObjects {
  GameConfig* config = nullptr;
  GameMgr* mgr = nullptr;
  MapMgr* map = nullptr;
};

GameObjects BootGame(Scene& scene);

/// Opens the level screen in place of the home screen, as its start control does (the lives
/// check aside), and its set-up builds the stored level; without screens the level run builds it.
void OpenLevelScreen(const GameObjects& objects);

}  // namespace sg
