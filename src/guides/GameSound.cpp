#include "guides/GameSound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/LevelsEntity.h"
#include "data/PlayFlow.h"
#include "guides/RefusalShake.h"
#include "guides/SoundBank.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/UiSystem.h"
#include "progress/GameConfig.h"
#include "shapes/ShapeEntity.h"

namespace sg {

namespace {
constexpr int kSwitchOn = 0;
/// A held piece that moved at least this far in a frame and then hardly at all, while the
/// finger is still well ahead of it, has run into something.
constexpr float kMovingPerFrame = 0.02f;
constexpr float kStoppedPerFrame = 0.004f;
constexpr float kFingerAhead = 0.35f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 At(const ShapeEntity& shape) {
  const Vec3 p = shape.GetNode()->Position();
  return {p.x, p.y};
}
}  // namespace

void GameSound::Play(std::string_view id) {
  GameSound* sound = Instance();
  if (!sound || !sound->effectsOn_) return;
  if (Scene* scene = sound->GetScene()) scene->Services().GetAudio().Play(std::string(id), kEffectsVolume);
}

void GameSound::ApplySwitches() {
  if (GameSound* sound = Instance()) sound->Apply();
}

void GameSound::Awake() {
  Ref<GameSound> self(this);
  GetScene()->Ui().onButtonClick = [self] {
    if (self) Play(sound::kButton);
  };
}

void GameSound::Start() { Apply(); }

void GameSound::OnDestroy() {
  if (Scene* scene = GetScene()) scene->Ui().onButtonClick = nullptr;
  Singleton<GameSound>::OnDestroy();
}

void GameSound::Apply() {
  Scene* scene = GetScene();
  const GameConfig* config = GameConfig::Instance();
  if (!scene || !config) return;
  // Stored inverted: 0 is on; anything else (1, or a damaged value) is off.
  effectsOn_ = config->GeteffectAudioOnOff() == kSwitchOn;
  const bool music = config->GetBackGroundAudioOnOff() == kSwitchOn;
  scene->Services().GetAudio().SetMusic(music ? std::string(sound::kMusic) : std::string(), kMusicVolume);
}

void GameSound::Update(float /*dt*/) {
  Scene* scene = GetScene();
  AudioOut& out = scene->Services().GetAudio();
  out.SetPaused(scene->Services().App().audioPaused);
  if (!loaded_ && out.Audible()) {
    // Only an output that is heard needs the samples; the host opens it after the scene exists.
    for (auto& [id, samples] : sound::Synthesise()) out.Load(id, std::move(samples));
    loaded_ = true;
    Apply();  // the music starts now that it exists
  }
  WatchBoard();
}

void GameSound::WatchBoard() {
  const PlayFlow& flow = PlayFlow::Current();
  LevelsEntity* board = flow.Board();
  if (board != board_.get()) {
    board_ = board;
    held_ = nullptr;
    leaving_.clear();
    refused_ = board ? board->refusedPresses : 0;
  }
  const GameRunState state = flow.RunState();
  if (state != runState_) {
    if (state == GameRunState::Win) Play(sound::kWin);
    if (state == GameRunState::Lose) Play(sound::kLose);
    runState_ = state;
  }
  if (!board) return;
  if (board->refusedPresses != refused_) {
    // The piece that said no shakes as it is heard.
    refused_ = board->refusedPresses;
    Play(sound::kRefuse);
    if (ShapeEntity* refused = board->lastRefused.get()) RefusalShake::Play(*refused->GetNode());
  }
  WatchHeld(*board);
  std::erase_if(leaving_, [](const Ref<ShapeEntity>& s) { return !s; });
  for (const Ref<Node>& node : board->cShapeObject) {
    ShapeEntity* shape = node ? node->GetComponent<ShapeEntity>() : nullptr;
    if (!shape || !shape->bOverTouch) continue;
    if (std::any_of(leaving_.begin(), leaving_.end(), [shape](const Ref<ShapeEntity>& s) { return s.get() == shape; }))
      continue;
    leaving_.emplace_back(shape);
    Play(sound::kDepart);
  }
}

void GameSound::WatchHeld(const LevelsEntity& board) {
  ShapeEntity* held = board.uiTouchShape.get();
  if (held != held_.get()) {
    held_ = held;
    heldMoving_ = false;
    if (held) {
      heldAt_ = At(*held);
      Play(sound::kPick);
    }
    return;
  }
  if (!held || held->bOverTouch) return;
  const Vec2 at = At(*held);
  const float moved = Length({at.x - heldAt_.x, at.y - heldAt_.y});
  const float ahead = Length({held->mouseWorld.x - at.x, held->mouseWorld.y - at.y});
  heldAt_ = at;
  if (moved >= kMovingPerFrame) {
    heldMoving_ = true;
  } else if (heldMoving_ && moved < kStoppedPerFrame && ahead > kFingerAhead) {
    heldMoving_ = false;
    Play(sound::kBump);
  }
}

}  // namespace sg
