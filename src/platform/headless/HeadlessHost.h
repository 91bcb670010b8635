#pragma once
// The headless host: owns a Scene and runs it with frames of exactly 1/60 s, a scripted pointer
// and no window. Its wall clock is a ManualClock that advances with the frames, so a run is the
// same every time. Tests and the scenario runner drive the game through it.

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace sg {

class Button;
class Node;

class HeadlessHost final {
 public:
  static constexpr float kFrameSeconds = 1.f / 60.f;

  struct Options {
    int screenWidth = 1080;   // pixels
    int screenHeight = 1920;  // pixels
    double nowUtc = 0;        // wall clock at start, UTC seconds
    int utcOffsetSeconds = 0;
    std::uint64_t seed = 5489u;
  };

  HeadlessHost() : HeadlessHost(Options{}) {}
  explicit HeadlessHost(const Options& options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Scene& GetScene() { return *scene_; }
  const Scene& GetScene() const { return *scene_; }
  /// The wall clock the scene's services read; it moves 1/60 s per frame (and when told).
  ManualClock& WallClock() { return clock_; }

  // --- frames ---
  void Frame();
  void Frames(int count);
  /// Runs frames for `seconds`, rounded up to whole frames.
  void RunSeconds(double seconds);
  std::uint64_t FrameCount() const { return scene_->FrameCount(); }

  // --- pointer in screen pixels (y down); none of these runs a frame ---
  // The next frame sees the pointer where it is then: press, then run a frame before moving
  // away if the game must see where the press went down.
  void PressPixels(Vec2 px);
  void MovePixels(Vec2 px);
  void Release();
  bool Held() const { return held_; }
  /// A key goes down for the next frame (runs none either).
  void PressKey(KeyPress press);
  Vec2 PointerPixels() const { return pointer_; }

  // --- pointer in world units, projected through the scene's camera ---
  Vec2 WorldToPixels(Vec2 world) const;
  void PressWorld(Vec2 world) { PressPixels(WorldToPixels(world)); }
  void MoveWorld(Vec2 world) { MovePixels(WorldToPixels(world)); }

  // --- scripted gestures; these run frames ---
  /// Moves the pointer in a straight line to `px` over `frames` frames (at least one), keeping
  /// the button as it is; each frame runs after its step of the move.
  void DragPixels(Vec2 px, int frames = 1);
  void DragWorld(Vec2 world, int frames = 1) { DragPixels(WorldToPixels(world), frames); }
  /// Press, one frame, release, one frame.
  void TapPixels(Vec2 px);
  void TapWorld(Vec2 world) { TapPixels(WorldToPixels(world)); }
  /// Taps the centre of the button's rectangle on screen (its node's UI element). False, with
  /// nothing done, when the button is not visible or has no rectangle.
  bool TapButton(const Button& button);

 private:
  void ApplyPointer();

  ManualClock clock_;  // declared before the scene: the scene's services read it until the end
  std::unique_ptr<Scene> scene_;
  Vec2 pointer_{};
  bool held_ = false;
};

}  // namespace sg
