#pragma once
// GameSound: what the player hears. It synthesises the sounds once an audible output exists,
// plays the music loop while the music switch is on, and plays an effect for a button click, a
// piece picked up, a piece that runs into something while dragged, a press on a piece that cannot
// move (which also shakes it), a piece leaving through its
// door, a win and a loss, while the sound switch is on. It watches the board and the level run
// for those moments, so the pieces and screens need not know about sound. All output holds
// while the game is in the background.

#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Singleton.h"
#include "data/GameEnums.h"

namespace sg {

class ShapeEntity;
class LevelsEntity;

class GameSound final : public Singleton<GameSound> {
 public:
  static constexpr float kEffectsVolume = 0.6f;
  static constexpr float kMusicVolume = 0.16f;

  /// Plays an effect by id when the sound switch is on.
  static void Play(std::string_view id);
  /// Reads the two sound switches again (the settings call it after a change).
  static void ApplySwitches();

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void Apply();
  void WatchBoard();
  void WatchHeld(const LevelsEntity& board);

  bool loaded_ = false;
  bool effectsOn_ = true;
  Ref<LevelsEntity> board_;
  Ref<ShapeEntity> held_;
  Vec2 heldAt_{};
  bool heldMoving_ = false;
  std::vector<Ref<ShapeEntity>> leaving_;
  GameRunState runState_ = GameRunState::None;
  int refused_ = 0;
};

}  // namespace sg
