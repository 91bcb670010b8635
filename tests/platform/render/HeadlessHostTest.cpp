/*
 * Drives scenes through a host that takes its pointer, frames, clock and random seed from the
 * test. Press and release calls set the pointer state, and the next frame lets the buttons act on
 * it, so the tests run a frame before they count clicks. The tap helpers need no further frame.
 * The same host is also checked for its timekeeping, its repeatable random numbers and its mapping
 * between world and pixels.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessHost.h"

namespace sg {
namespace {

class ButtonClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* canvas = host.GetScene().CreateNode("canvas");
    canvas->AddComponent<Canvas>();
    Node* n = host.GetScene().CreateNode("btnStart", canvas);
    // The image gives the button its 300 x 120 extent. kOnButton must fall within it, and
    // kOffButton is 540 pixels away along y.
    n->AddComponent<Image>()->size = {300, 120};
    button = n->AddComponent<Button>();
    button->onClick = [this] { ++clicks; };
  }
  static constexpr Vec2 kOnButton{540, 960};
  static constexpr Vec2 kOffButton{540, 1500};
  HeadlessHost host;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonClicks, PressAndReleaseOverTheButtonClicksOnceOnRelease) {
  host.PressPixels(kOnButton);
  // Several held frames show that neither the press nor holding it counts as a click.
  host.Frames(3);
  EXPECT_EQ(clicks, 0);
  host.Release();
  host.Frame();
  EXPECT_EQ(clicks, 1);
  host.Frames(3);
  EXPECT_EQ(clicks, 1);
  // TapButton goes through press and release by itself, so the count rises without another frame.
  EXPECT_TRUE(host.TapButton(*button));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClicks, NoClickWhenThePressOrReleaseIsElsewhere) {
  host.PressPixels(kOnButton);
  host.Frame();
  host.DragPixels(kOffButton, 5);
  host.Release();
  host.Frame();
  EXPECT_EQ(clicks, 0);

  // The reverse way: a release over the button is not enough when the press began elsewhere.
  host.PressPixels(kOffButton);
  host.Frame();
  host.DragPixels(kOnButton, 5);
  host.Release();
  host.Frame();
  EXPECT_EQ(clicks, 0);

  // Leaving and coming back before the release still clicks.
  host.PressPixels(kOnButton);
  host.Frame();
  host.DragPixels(kOffButton, 2);
  host.DragPixels(kOnButton, 2);
  host.Release();
  host.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, NotInteractableOrHiddenDoesNotClick) {
  button->interactable = false;
  host.TapPixels(kOnButton);
  EXPECT_EQ(clicks, 0);

  button->interactable = true;
  button->GetNode()->SetActive(false);
  // A hidden button cannot be tapped, and TapButton says so by returning false. The tap at its old
  // place must not reach it either.
  EXPECT_FALSE(host.TapButton(*button));
  host.TapPixels(kOnButton);
  EXPECT_EQ(clicks, 0);

  // Turned off between press and release.
  button->GetNode()->SetActive(true);
  host.PressPixels(kOnButton);
  host.Frame();
  // The press was accepted while the button was on, so the state must be looked at again on
  // release.
  button->interactable = false;
  host.Release();
  host.Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClicks, ButtonDestroyedWhileHeldIsForgotten) {
  host.PressPixels(kOnButton);
  host.Frame();
  // The node goes between press and release. The pointer kept in the fixture must not be used
  // after this, and the later release must not run the callback.
  host.GetScene().Destroy(button->GetNode());
  host.Frame();
  host.Release();
  host.Frame();
  EXPECT_EQ(clicks, 0);
}

TEST(HeadlessHost, FramesAreSixtiethsAndTheWallClockFollows) {
  HeadlessHost host({.nowUtc = 1767225600});
  // Half a second is 30 frames of 1/60 s. With the extra frame below, scene time and wall clock
  // both stand at 31/60 s, about 0.517, and not at the 0.51 s asked for.
  host.RunSeconds(0.5);
  EXPECT_EQ(host.FrameCount(), 30u);
  host.RunSeconds(0.01);  // rounded up to one whole frame
  EXPECT_EQ(host.FrameCount(), 31u);
  EXPECT_NEAR(host.GetScene().Time(), 31.0 / 60.0, 1e-4);
  const Clock& clock = host.GetScene().Services().GetClock();
  EXPECT_NEAR(clock.NowUtcPrecise(), 1767225600 + 31.0 / 60.0, 1e-6);
  EXPECT_EQ(clock.LocalDate(), "20260101");
  // 86400 seconds are one day, so the date moves on although no frame runs.
  host.WallClock().Advance(86400);
  EXPECT_EQ(clock.LocalDate(), "20260102");
}

// Both hosts draw in step, so each pair compares the same position in the two sequences.
TEST(HeadlessHost, SameSeedSameRandomSequence) {
  HeadlessHost a({.seed = 7});
  HeadlessHost b({.seed = 7});
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(a.GetScene().Services().GetRandom().Range(0, 1000), b.GetScene().Services().GetRandom().Range(0, 1000));
}

TEST(HeadlessHost, WorldPointerRoundTripsThroughTheCamera) {
  HeadlessHost host({.screenWidth = 1080, .screenHeight = 1920});
  Camera& cam = host.GetScene().Camera();
  cam.size = 9.775f;
  cam.position = {2.5f, 4.f, -10};
  // The point the camera is centred on must land in the middle of the 1080 x 1920 screen.
  EXPECT_NEAR(host.WorldToPixels({2.5f, 4.f}).x, 540, 1e-3);
  EXPECT_NEAR(host.WorldToPixels({2.5f, 4.f}).y, 960, 1e-3);
  // y up in the world is y down on the screen.
  EXPECT_LT(host.WorldToPixels({2.5f, 5.f}).y, 960);

  for (Vec2 w : {Vec2{0, 0}, Vec2{5, 8}, Vec2{-0.82f, 5.82f}, Vec2{2.25f, -3.5f}}) {
    host.PressWorld(w);
    host.Frame();
    // Reads the pixels the input really holds and maps them back, so an error in either direction
    // of the mapping shows up.
    const Vec3 back = cam.ScreenToWorld(host.GetScene().Input().PointerPixels());
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
    host.Release();
    host.Frame();
  }
}

TEST(HeadlessHost, PointerEdgesLastOneFrame) {
  HeadlessHost host;
  host.PressPixels({10, 10});
  const Input& in = host.GetScene().Input();
  // The press is visible before any frame has run. The next frame ends the edge but not the hold,
  // and the release edge below behaves the same way.
  EXPECT_TRUE(in.PressedThisFrame());
  host.Frame();
  EXPECT_FALSE(in.PressedThisFrame());
  EXPECT_TRUE(in.Held());
  host.DragPixels({110, 10}, 4);
  EXPECT_FLOAT_EQ(in.PointerPixels().x, 110);
  EXPECT_TRUE(in.Held());
  host.Release();
  EXPECT_TRUE(in.ReleasedThisFrame());
  host.Frame();
  EXPECT_FALSE(in.ReleasedThisFrame());
  EXPECT_FALSE(in.Held());
}

}  // namespace
}  // namespace sg
