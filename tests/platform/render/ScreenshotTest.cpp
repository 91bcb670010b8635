/*
 * Builds small scenes in a headless host, saves them as PNG files through SaveScreenshot, loads
 * the files back and compares single pixels with expected colours. Apart from the unwritable-file
 * test, a fixture test adds its nodes, calls Shoot and then reads pixels; Shoot has to come first
 * because the pixel readers work on the image it loads. The scene stays alive after a shot, so a
 * test can change a node and shoot again. A separate table test at the end checks the viewport
 * that LetterboxViewport answers for a range of window sizes, with no drawing involved.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/Screenshot.h"

namespace sg {
namespace {

// Signed ints rather than bytes, so that Near can subtract channels without wrapping and
// PixelAtScreen can answer values no real pixel has.
struct Rgb {
  int r, g, b;
};

// A 540 x 960 screen showing 10 board units of height: 96 px per unit, world (0, 0) at the centre.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera& cam = host.GetScene().Camera();
    // This is half the visible height: 5 units up and 5 down are the 10 units spread over 960 px.
    // The pixel positions worked out in the tests depend on it.
    cam.size = 5;
    cam.position = {0, 0, -10};
    // The test name in the file name keeps the tests of this fixture from writing over each
    // other's pictures.
    file = std::filesystem::temp_directory_path() /
           ("slidegate_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  // Removing a file that was never written is no error here; the unwritable-file test leaves none
  // at this path.
  void TearDown() override { std::filesystem::remove(file); }

  // Makes a node named after the picture, at z 0, with a sprite whose size is in world units. The
  // renderer is returned so that a test can go on to change its material, its enabled state or,
  // through GetNode, its position, rotation and active state.
  SpriteRenderer* AddSprite(const char* picture, Vec2 at, Vec2 size, Color color, int order = 0) {
    Node* n = host.GetScene().CreateNode(picture);
    n->SetPosition({at.x, at.y, 0});
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = {picture, size};
    r->color = color;
    r->sortingOrder = order;
    return r;
  }
  // Saves the screenshot and loads it back as RGBA pixels.
  void Shoot() {
    std::string error;
    // ASSERT macros return from the function they stand in, which is why this helper returns void.
    // The error text filled in by SaveScreenshot becomes the failure message.
    ASSERT_TRUE(SaveScreenshot(host.GetScene(), file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    if (image) SDL_FreeSurface(image);  // a test may shoot more than once
    // RGBA32 puts the bytes in memory in the order red, green, blue, alpha on any byte order, and
    // PixelAtScreen relies on that and on 4 bytes per pixel.
    image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    // Pixel positions in the tests are written for exactly this size, so a picture of another size
    // ends the shot here.
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 960);
  }
  Rgb PixelAtScreen(Vec2 px) const {
    // A point off the picture fails the test and answers a colour that is out of Near's reach for
    // any real colour, instead of reading outside the pixel buffer.
    if (px.x < 0 || px.y < 0 || px.x >= image->w || px.y >= image->h) {
      ADD_FAILURE() << "pixel (" << px.x << ", " << px.y << ") is off the screen";
      return {-1000, -1000, -1000};
    }
    // Rows are found by pitch, since SDL may pad a row beyond width times 4. The casts cut
    // fractions off, so x 500.4 reads column 500.
    const auto* row = static_cast<const Uint8*>(image->pixels) + static_cast<int>(px.y) * image->pitch;
    const Uint8* p = row + static_cast<int>(px.x) * 4;
    return {p[0], p[1], p[2]};
  }
  // World y runs up while screen y runs down. With the fixture's camera, world (2, 3) is x 270 + 2
  // * 96 = 462 and y 480 - 3 * 96 = 192.
  Rgb PixelAtWorld(Vec2 w) const { return PixelAtScreen(host.GetScene().Camera().WorldToScreen({w.x, w.y, 0})); }
  // Compares channel by channel, with the pixel found as the first argument and the wanted colour
  // as the second; the failure message depends on that order. The tolerance leaves room for
  // rounding in blending and colour conversion.
  static ::testing::AssertionResult Near(Rgb a, Rgb b, int tolerance = 3) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << a.r << ", " << a.g << ", " << a.b << "), wanted (" << b.r
                                         << ", " << b.g << ", " << b.b << ")";
  }
  static Rgb Background() {
    const Color c = SdlPainter::kDefaultBackground;
    // Adding 0.5 before the cut rounds to the nearest byte value: a channel of 0.5 gives 127.5 +
    // 0.5 = 128.
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
  }
  // Frees the image of the last shot, as Shoot has freed the earlier ones. The pointer is still
  // null in a test that takes no shot.
  ~Screenshot() override {
    if (image) SDL_FreeSurface(image);
  }

  HeadlessHost host{{.screenWidth = 540, .screenHeight = 960}};
  std::filesystem::path file;
  // Owned by the fixture and replaced on each successful load in Shoot.
  SDL_Surface* image = nullptr;
  static constexpr Rgb kRed{255, 0, 0};
  static constexpr Color kRedColor{1, 0, 0, 1};
};

// The sprite covers x 1.5 to 2.5 and y 2.5 to 3.5. The points at 2.4 and 2.6 lie 0.1 unit, about
// 10 px, inside and outside its right edge, which pins down the scale; the mirrored point (-2, -3)
// would turn red if both axes were flipped.
TEST_F(Screenshot, RedSpriteAtAKnownWorldPoint) {
  AddSprite("rect", {2, 3}, {1, 1}, kRedColor);
  Shoot();
  EXPECT_TRUE(Near(PixelAtWorld({2, 3}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld({2.4f, 2.6f}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld({2.6f, 3}), Background()));
  EXPECT_TRUE(Near(PixelAtWorld({-2, -3}), Background()));
  EXPECT_TRUE(Near(PixelAtScreen({1, 1}), Background()));
}

// Two overlapping pairs, each set up so that drawing in the order of creation would give the wrong
// answer. The blue box is made first and must still cover the larger red one, which shows at x
// 1.3, past blue's half width of 1 but within red's 1.5. The green box is also made before its red
// twin of equal order and wins by depth alone.
TEST_F(Screenshot, SortingOrderThenDepthDecideWhatIsOnTop) {
  AddSprite("rect", {0, 0}, {2, 2}, {0, 0, 1, 1}, 1);  // blue, higher order, added first
  AddSprite("rect", {0, 0}, {3, 3}, kRedColor, 0);
  SpriteRenderer* nearer = AddSprite("rect", {2, 3}, {1, 1}, {0, 1, 0, 1});
  // The camera stands at z -10 and looks towards larger z, so -0.1 is closer to it than 0.
  nearer->GetNode()->SetPosition({2, 3, -0.1f});  // a held piece sits nearer the camera
  AddSprite("rect", {2, 3}, {1, 1}, kRedColor);
  Shoot();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), {0, 0, 255}));
  EXPECT_TRUE(Near(PixelAtWorld({1.3f, 0}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld({2, 3}), {0, 255, 0}));
}

// Three separate ways of not being seen: an inactive node, a disabled renderer and a colour with
// alpha 0. The boxes are 1 wide and 2 apart, so a failing point tells which of them was drawn.
TEST_F(Screenshot, HiddenAndTransparentSpritesAreNotDrawn) {
  AddSprite("rect", {0, 0}, {1, 1}, kRedColor)->GetNode()->SetActive(false);
  AddSprite("rect", {2, 0}, {1, 1}, kRedColor)->SetEnabled(false);
  AddSprite("rect", {-2, 0}, {1, 1}, {1, 0, 0, 0});
  Shoot();
  for (Vec2 w : {Vec2{0, 0}, Vec2{2, 0}, Vec2{-2, 0}}) EXPECT_TRUE(Near(PixelAtWorld(w), Background()));
}

TEST_F(Screenshot, DisappearOffsetVanishesFromTheNamedSideOfTheSprite) {
  struct Case {
    int direction;   // 1 -x, 2 +x, 3 -y, 4 +y of the sprite's own frame
    float rotation;  // degrees
    // Both points lie 0.35 from the centre of a box that reaches 0.5, well inside it and on
    // opposite sides of the middle.
    Vec2 gone, kept; // world offsets from the sprite centre
  };
  // The last two cases show that the direction turns with the sprite: its own +y turned by 90
  // degrees points to world -x, and its own -x turned by 180 degrees points to world +x.
  const Case cases[] = {{1, 0, {-0.35f, 0}, {0.35f, 0}}, {2, 0, {0.35f, 0}, {-0.35f, 0}},
                        {3, 0, {0, -0.35f}, {0, 0.35f}}, {4, 0, {0, 0.35f}, {0, -0.35f}},
                        {4, 90, {-0.35f, 0}, {0.35f, 0}}, {1, 180, {0.35f, 0}, {-0.35f, 0}}};
  const Vec2 centres[] = {{-1.5f, 3}, {1.5f, 3}, {-1.5f, 0}, {1.5f, 0}, {-1.5f, -3}, {1.5f, -3}};
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer* r = AddSprite("rect", centres[i], {1, 1}, kRedColor);
    r->GetNode()->SetLocalRotation(cases[i].rotation);
    r->GetMaterial().SetInt("_Direction", cases[i].direction);
    // At 0.5 the vanishing line runs near the middle, so one half is gone and the other stays.
    r->GetMaterial().SetFloat("_DisappearOffset", 0.5f);
  }
  SpriteRenderer* gone = AddSprite("rect", {0, 1.5f}, {1, 1}, kRedColor);
  gone->GetMaterial().SetInt("_Direction", 4);
  // An offset beyond 1 takes away the whole sprite, so that even its centre shows background.
  gone->GetMaterial().SetFloat("_DisappearOffset", 1.1f);
  SpriteRenderer* whole = AddSprite("rect", {0, -1.5f}, {1, 1}, kRedColor);
  whole->GetMaterial().SetInt("_Direction", 4);
  // At offset 0 nothing may be missing; the check below looks 0.45 towards +y, close to the edge
  // where vanishing would begin.
  whole->GetMaterial().SetFloat("_DisappearOffset", 0);
  Shoot();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(PixelAtWorld(centres[i] + cases[i].gone), Background()));
    EXPECT_TRUE(Near(PixelAtWorld(centres[i] + cases[i].kept), kRed));
  }
  EXPECT_TRUE(Near(PixelAtWorld({0, 1.5f}), Background()));
  EXPECT_TRUE(Near(PixelAtWorld({0, -1.5f + 0.45f}), kRed));
}

// The world sprite has sorting order 100 and still has to lie under the canvas. The panel reaches
// 25 px from the centre, so the point 40 px to the right shows the red sprite, which reaches 192
// px.
TEST_F(Screenshot, UiIsDrawnOverTheWorldWithText) {
  AddSprite("rect", {0, 0}, {4, 4}, kRedColor, 100);
  Node* canvas = host.GetScene().CreateNode("canvas");
  canvas->AddComponent<Canvas>();
  Node* panel = host.GetScene().CreateNode("panel", canvas);
  panel->AddComponent<Image>()->color = {0, 0, 1, 1};  // 100 x 100 reference px = 50 x 50 here
  Node* label = host.GetScene().CreateNode("label", canvas);
  label->SetLocalPosition({0, 600, 0});  // reference px above the centre: screen y 480 - 300
  auto* text = label->AddComponent<Text>();
  // In screen pixels this is 500 x 80 round (270, 180), which gives the scan its bounds of x 20 to
  // 520 and y 140 to 220.
  text->size = {1000, 160};
  text->fontSize = 120;
  text->text = "滑门 <sprite=4><sprite=2>";
  text->color = {1, 1, 1, 1};
  Shoot();
  EXPECT_TRUE(Near(PixelAtScreen({270, 480}), {0, 0, 255}));
  EXPECT_TRUE(Near(PixelAtScreen({270 + 40, 480}), kRed));
  // The label's band holds bright glyph pixels; the band below it holds none.
  int bright = 0, brightBelow = 0;
  for (int y = 140; y < 220; ++y)
    for (int x = 20; x < 520; ++x) {
      const Rgb p = PixelAtScreen({static_cast<float>(x), static_cast<float>(y)});
      // All three channels have to be high, so the red sprite, which reaches into the lower band,
      // does not count as text.
      if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
      const Rgb q = PixelAtScreen({static_cast<float>(x), static_cast<float>(y + 100)});
      if (q.r > 200 && q.g > 200 && q.b > 200) ++brightBelow;
    }
  EXPECT_GT(bright, 200);
  EXPECT_EQ(brightBelow, 0);
}

TEST_F(Screenshot, TextFollowsItsNodesScaleAndAlpha) {
  // The width of the bright glyph pixels, drawn at a node scale and a text alpha.
  Node* canvas = host.GetScene().CreateNode("canvas");
  canvas->AddComponent<Canvas>();
  Node* label = host.GetScene().CreateNode("label", canvas);
  auto* text = label->AddComponent<Text>();
  text->size = {1000, 200};
  text->fontSize = 120;
  text->text = "SLIDEGATE";
  // Takes a fresh shot for the given scale and alpha and answers the distance between the
  // outermost bright columns, together with the highest green value seen.
  auto inkWidth = [&](float scale, float alpha) {
    label->SetLocalScale({scale, scale, 1});
    text->color = {1, 1, 1, alpha};
    Shoot();
    // These starting values make the width -541 when no bright pixel is found, which fails the
    // width check below instead of passing for narrow text.
    int left = 540, right = -1, brightest = 0;
    // The box is 200 reference px high, 100 px on screen, so it spans y 430 to 530 and the scan
    // leaves 50 px to spare on both sides.
    for (int y = 380; y < 580; ++y)
      for (int x = 0; x < 540; ++x) {
        const Rgb p = PixelAtScreen({static_cast<float>(x), static_cast<float>(y)});
        brightest = std::max(brightest, p.g);
        // The comma joins both updates into one statement, so both depend on the condition.
        if (p.r > 200 && p.g > 200 && p.b > 200) left = std::min(left, x), right = std::max(right, x);
      }
    return std::pair{right - left, brightest};
  };
  const auto [whole, full] = inkWidth(1, 1);
  const auto [half, stillFull] = inkWidth(0.5f, 1);
  // Without a minimum width, the comparison below would pass for a few stray pixels, as its
  // tolerance is 6.
  ASSERT_GT(whole, 100);
  EXPECT_NEAR(half, whole / 2, 6);
  EXPECT_GT(stillFull, 240);
  // A label at half alpha is half-way to the background.
  const float background = SdlPainter::kDefaultBackground.g * 255;
  // Just the brightness is used here, since glyphs at half alpha can fall below the 200 that the
  // width measure asks for. With a background green of 55, for example, the expected value would
  // be (255 + 55) / 2 = 155.
  EXPECT_NEAR(inkWidth(1, 0.5f).second, (255 + background) / 2, 8);
}

TEST_F(Screenshot, UnwritableFileIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(SaveScreenshot(host.GetScene(), "/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

// The box reaches 1 unit to the side and 0.5 up, so the points at 1.1 and 0.6 are about 10 px
// outside it. The last point is about 1 px inside the plain rectangle's corner and would be green
// if the corners were square.
TEST_F(Screenshot, UnknownPictureIsATintedRoundedBoxOfItsSize) {
  AddSprite("no/such/picture", {0, 0}, {2, 1}, {0, 1, 0, 1});
  Shoot();
  EXPECT_TRUE(Near(PixelAtWorld({0.9f, 0}), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAtWorld({1.1f, 0}), Background()));
  EXPECT_TRUE(Near(PixelAtWorld({0, 0.6f}), Background()));
  EXPECT_TRUE(Near(PixelAtWorld({0.99f, 0.49f}), Background()));  // the corner is rounded off
}

TEST(Letterbox, FillsPortraitWindowsFromNineBySixteenToNineByTwentyOneAndBarsTheRest) {
  struct Case {
    int w, h;
    Viewport expected;
  };
  // A window that is too wide gets bars at the sides: at height 960 the width is 960 * 9 / 16 =
  // 540, and x is (1000 - 540) / 2 = 230. One that is too tall gets them above and below: at width
  // 540 the height is 540 * 21 / 9 = 1260, and y is (1400 - 1260) / 2 = 70. A 1 x 1 window must
  // not round down to nothing, and a window without width gives an empty viewport.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},   {1080, 1920, {0, 0, 1080, 1920}}, {1000, 960, {230, 0, 540, 960}},
      {540, 1200, {0, 0, 540, 1200}},  {1080, 2400, {0, 0, 1080, 2400}}, {1080, 2520, {0, 0, 1080, 2520}},
      {720, 1600, {0, 0, 720, 1600}},  {540, 1400, {0, 70, 540, 1260}},  {1, 1, {0, 0, 1, 1}},
      {0, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(LetterboxViewport(c.w, c.h), c.expected);
  }
}

}  // namespace
}  // namespace sg
