// A window that paints only the rectangles that changed shows, frame after frame, exactly what a
// painter that paints every frame whole shows: the whole game played through its screens, with
// the game's own levels and art. And it paints far less than the whole frame where little moves.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/sdl/SdlPainter.h"
#include "data/GameEnums.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

constexpr int kLargest = 1200;  // the targets' side: every frame size of the table fits

/// A software renderer on a surface larger than any frame, drawing into its top-left corner as
/// a window's renderer draws into the letterboxed frame.
struct Target {
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> surface{SDL_CreateRGBSurfaceWithFormat(0, kLargest, kLargest * 2, 32, SDL_PIXELFORMAT_ARGB8888)};
  std::unique_ptr<SDL_Renderer, RendererFree> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  SdlPainter painter{renderer.get()};

  void Aim(int w, int h) {
    const SDL_Rect frame{0, 0, w, h};
    SDL_RenderSetViewport(renderer.get(), &frame);
  }
  std::vector<std::uint32_t> Pixels(int w, int h) {
    SDL_RenderFlush(renderer.get());
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      std::memcpy(&px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                  static_cast<const char*>(surface->pixels) + y * surface->pitch, static_cast<std::size_t>(w) * 4);
    return px;
  }
};

struct PlayedScene {
  const char* name;
  int level;
  /// Plays the scene; `frames(n)` runs n frames, each checked.
  std::function<void(class ChangedRectangles&)> play;
  /// The most of a drawn frame's pixels that may be painted on average, once the scene is under way.
  double maxShare;
};

class ChangedRectangles : public ScreensTest, public ::testing::WithParamInterface<PlayedScene> {
 public:
  using ScreensTest::Map;
  using ScreensTest::Mgr;
  HeadlessHost& Host() { return host_; }

  void SetUp() override {
    ASSERT_NE(changed.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
    GetScene().Resources().SetRoot(SLIDEGATE_RESOURCES);
    Resize(540, 960);
    SeedPlayer(GetParam().level, 5, 500);
    Boot();
    Check();
  }

  void Resize(int w, int h) {
    GetScene().Camera().screenWidth = w;
    GetScene().Camera().screenHeight = h;
  }
  /// Runs frames, each drawn as the window draws it and held against the whole one.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host_.Frame();
      Check();
    }
  }
  void Tap(std::string_view button, const Ref<Node>& view) {
    ASSERT_TRUE(Press(view, button)) << button;
    Check();
  }
  /// Starts counting the painted share from here on.
  void Measure() { painted_ = framePixels_ = 0; }

  /// The frame as the window draws it: nothing when it would look the same, else what changed.
  void Check() {
    const int w = GetScene().Camera().screenWidth, h = GetScene().Camera().screenHeight;
    changed.Aim(w, h);
    whole.Aim(w, h);
    if (!changed.painter.Unchanged(GetScene())) {
      for (const SDL_Rect& r : changed.painter.DrawChanged(GetScene())) painted_ += static_cast<double>(r.w) * r.h;
      framePixels_ += static_cast<double>(w) * h;
    }
    whole.painter.Draw(GetScene());
    const std::vector<std::uint32_t> a = changed.Pixels(w, h), b = whole.Pixels(w, h);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    ++frame_;
    if (differ > 0 && failures_++ < 3) ADD_FAILURE() << differ << " pixels differ at frame " << frame_;
  }
  double Share() const { return framePixels_ > 0 ? painted_ / framePixels_ : 0; }

  Target changed, whole;

 private:
  double painted_ = 0, framePixels_ = 0;
  int frame_ = 0, failures_ = 0;
};

// Level 1's only piece at (4, 1) leaves by the door below (3, 0); its hint sweeps that way.
void StartLevel(ChangedRectangles& t) { t.Tap("btnStartLevel", t.Mgr().uiInitPanel); }

const PlayedScene kScenes[] = {
    {"pulse", 27, [](ChangedRectangles& t) { t.Frames(20); t.Measure(); t.Frames(60); }, 0.1},
    {"hint", 1, [](ChangedRectangles& t) { StartLevel(t); t.Frames(30); t.Measure(); t.Frames(90); }, 0.03},
    {"drag", 27,
     [](ChangedRectangles& t) {
       StartLevel(t);
       t.Frames(10);
       const Vec3 p = t.Map().Board()->cShapeObject.front()->Position();
       t.Measure();
       t.Host().PressWorld({p.x, p.y});
       t.Frames(2);
       for (int i = 1; i <= 20; ++i) {
         t.Host().MoveWorld({p.x + 0.15f * static_cast<float>(i % 10), p.y + 0.1f * static_cast<float>(i)});
         t.Frames(1);
       }
       t.Host().Release();
       t.Frames(30);
     },
     0.15},
    {"exit, the win dialog in and out", 1,
     [](ChangedRectangles& t) {
       StartLevel(t);
       t.Frames(5);
       t.Host().PressWorld({4, 1});
       t.Frames(2);
       for (Vec2 at : {Vec2{3.5f, 1}, Vec2{3, 1}, Vec2{3, 0.5f}, Vec2{3, 0}, Vec2{3, -0.6f}, Vec2{3, -1.4f}}) {
         t.Host().MoveWorld(at);
         t.Frames(2);
       }
       t.Host().Release();
       t.Frames(150);  // the slide out, the win, the title growing in
       ASSERT_TRUE(GameOverSystem::IsShowing());
       t.Tap("btnComplete", t.Mgr().uiOverPanel);
       t.Frames(40);
     },
     0.3},
    {"pause dialog in and out", 27,
     [](ChangedRectangles& t) {
       StartLevel(t);
       t.Frames(10);
       t.Tap("btnstop", t.Mgr().uiLevelPanel);
       t.Frames(40);
       t.Tap("btnContinue", t.Mgr().uiPause);
       t.Frames(40);
     },
     1},
    {"language switch", 27,
     [](ChangedRectangles& t) {
       t.Frames(5);
       t.Mgr().SetDisplayLanguage(LanguageEnum::En);
       t.Frames(5);
       t.Mgr().SetDisplayLanguage(LanguageEnum::Zw);
       t.Frames(5);
     },
     1},
    {"resize", 27,
     [](ChangedRectangles& t) {
       StartLevel(t);
       t.Frames(5);
       t.Resize(1080, 1920);
       t.Frames(3);
       t.Resize(540, 1260);  // 9:21
       t.Frames(3);
       t.Resize(540, 960);
       t.Frames(3);
     },
     1},
};

TEST_P(ChangedRectangles, PaintTheFrameAWholeRepaintPaints) {
  GetParam().play(*this);
  EXPECT_LE(Share(), GetParam().maxShare) << "of the drawn frames' pixels painted";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChangedRectangles, ::testing::ValuesIn(kScenes), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace sg::testing
