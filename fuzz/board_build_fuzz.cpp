// Any level text goes through the level mapper and, when it reads, is built into a board in a
// live headless scene, then played for a frame and torn down: never a crash or a sanitizer
// report, and a level that read always leaves its board object behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "art/Art.h"
#include "board/LevelsEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace {

struct Game {
  sg::HeadlessHost host;
  sg::MapMgr* run = nullptr;
  Game() {
    sg::Log::SetEcho(false);
    sg::Scene& scene = host.GetScene();
    sg::RegisterArt(scene.Resources());
    scene.CreateNode("Main Camera");
    scene.CreateNode("GameConfig")->AddComponent<sg::GameConfig>();
    run = scene.CreateNode("MapMgr")->AddComponent<sg::MapMgr>();
    host.Frame();
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& game = TheGame();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<sg::LevelConfig> level = sg::ParseLevelConfig(text, error);
  if (level) {
    sg::Node* node = game.run->GetNode()->CreateChild("level1");
    game.run->LevObj = node;
    sg::Ref<sg::LevelsEntity> board = node->AddComponent<sg::LevelsEntity>();
    board->InitLevel(std::move(level));
    game.host.Frame();
    if (!board) std::abort();
    game.host.GetScene().Destroy(node);
    game.host.Frame();
  }
  sg::Log::TakeLines();
  return 0;
}
