/*
 * Drives a scene without a window, giving it a fixed time step, a clock moved by hand and a
 * scripted pointer. Pointer calls store the position and held state and pass both to the scene's
 * input at once, without running a frame. The gesture helpers are built from those calls with
 * frames in between.
 */
#include "platform/headless/HeadlessHost.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"

namespace sg {

namespace {
// Hands the scene a view of the host's clock, so the host can move it while the scene reads it.
class ClockView final : public Clock {
 public:
  // Keeps only a reference, so the host's clock must outlive this view.
  explicit ClockView(const ManualClock& clock) : clock_(clock) {}
  std::int64_t NowUtc() const override { return clock_.NowUtc(); }
  double NowUtcPrecise() const override { return clock_.NowUtcPrecise(); }
  std::string LocalDate() const override { return clock_.LocalDate(); }

 private:
  const ManualClock& clock_;
};

constexpr double kFrameEpsilon = 1e-9;  // 0.5 s must be 30 frames, not 31
}  // namespace

HeadlessHost::HeadlessHost(const Options& options)
    : clock_(options.nowUtc, options.utcOffsetSeconds), scene_(std::make_unique<Scene>()) {
  scene_->Camera().screenWidth = options.screenWidth;
  scene_->Camera().screenHeight = options.screenHeight;
  scene_->Services().SetClock(std::make_unique<ClockView>(clock_));
  scene_->Services().GetRandom().Seed(options.seed);
  scene_->Services().App().scriptedFrames = true;
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Frame() {
  // The clock moves first, so the scene already reads the new time during its frame.
  clock_.Advance(kFrameSeconds);
  scene_->Frame(kFrameSeconds);
}

void HeadlessHost::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void HeadlessHost::RunSeconds(double seconds) {
  if (seconds <= 0) return;
  // A part frame counts as a whole one: 0.51 s is about 30.6 frames and runs 31. The epsilon comes
  // off before rounding up, so a quotient a hair above a whole number adds no frame.
  Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds - kFrameEpsilon)));
}

void HeadlessHost::ApplyPointer() { scene_->Input().SetPointer(pointer_, held_); }

void HeadlessHost::PressPixels(Vec2 px) {
  pointer_ = px;
  held_ = true;
  ApplyPointer();
}

void HeadlessHost::MovePixels(Vec2 px) {
  pointer_ = px;
  ApplyPointer();
}

void HeadlessHost::Release() {
  held_ = false;
  ApplyPointer();
}

void HeadlessHost::PressKey(KeyPress press) { scene_->Input().PressKey(press); }

Vec2 HeadlessHost::WorldToPixels(Vec2 world) const {
  return scene_->Camera().WorldToScreen({world.x, world.y, 0});
}

void HeadlessHost::DragPixels(Vec2 px, int frames) {
  frames = std::max(frames, 1);
  const Vec2 from = pointer_;
  // Counting from 1 makes the first frame see a move and the last land on the target: x from 0 to
  // 90 in 3 frames visits 30, 60 and 90.
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    MovePixels({Lerp(from.x, px.x, t), Lerp(from.y, px.y, t)});
    Frame();
  }
}

void HeadlessHost::TapPixels(Vec2 px) {
  PressPixels(px);
  // Lets the scene see the press before the release replaces it.
  Frame();
  Release();
  Frame();
}

bool HeadlessHost::TapButton(const Button& button) {
  if (!button.IsActiveAndEnabled()) return false;
  const Node* node = button.GetNode();
  // A button has no size of its own, so a UI element found through its node supplies the
  // rectangle. Whatever covers that centre takes the tap instead; true means only that the tap was
  // made.
  const UiElement* element = node ? node->GetComponentInChildren<UiElement>() : nullptr;
  if (!element) return false;
  const auto rect = scene_->Ui().RectOf(*element);
  if (!rect) return false;
  TapPixels(rect->Center());
  return true;
}

}  // namespace sg
