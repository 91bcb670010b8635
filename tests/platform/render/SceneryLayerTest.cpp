// The board's scenery kept in a texture: a painter that keeps it draws the same frames as a
// fresh one, through moved pieces, changed scenery, a shake and a lost texture. A frame that
// would look like the one on screen is told apart from one that would not.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "board/BoardFixture.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/sdl/SdlPainter.h"

namespace sg::test {
namespace {

using Plan = SceneryLayer::Plan;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// A software renderer on a surface, with its own painter.
struct Canvas {
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
  std::unique_ptr<SDL_Renderer, RendererFree> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  SdlPainter painter{renderer.get()};

  std::vector<std::uint32_t> Draw(const Scene& scene) {
    painter.Draw(scene);
    SDL_RenderPresent(renderer.get());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y * kWidth)], static_cast<const char*>(surface->pixels) + y * surface->pitch, kWidth * 4);
    return pixels;
  }
};

std::size_t Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class SceneryLayerTest : public BoardTest {
 protected:
  void SetUp() override {
    scene().Camera().screenWidth = kWidth;
    scene().Camera().screenHeight = kHeight;
    json level = Level(5, 5);
    level["wallDatas"].push_back(Door("left", 9, 5, -0.82f, 2, {{0, 2}}));
    level["walkDatas"] = json::array({{{"Point", Point(3, 3)}, {"walkID", 4}}});
    level["shapeDatas"] = json::array({ShapeAt(1, 3, 1, 1), ShapeAt(1, 11, 3, 1)});
    board = &Build(level);
    host_.Frame();
    ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
  }

  /// What a painter that keeps nothing draws now.
  std::vector<std::uint32_t> Fresh() { return Canvas().Draw(scene()); }

  SpriteRenderer* FirstSprite(std::string_view prefix) {
    for (SpriteRenderer* r : SpriteDrawOrder(scene()))
      if (r->sprite.name.starts_with(prefix)) return r;
    return nullptr;
  }

  LevelsEntity* board = nullptr;
  Canvas kept;
};

TEST_F(SceneryLayerTest, KeptSceneryDrawsTheFramesAFreshPainterDraws) {
  // Drawn straight until it has held still for a frame, then painted once, then copied.
  for (Plan plan : {Plan::Direct, Plan::Paint, Plan::Copy, Plan::Copy}) {
    const auto frame = kept.Draw(scene());
    EXPECT_EQ(kept.painter.LastSceneryPlan(), plan);
    EXPECT_EQ(Differences(frame, Fresh()), 0u);
  }

  // Pieces are not scenery: moving one keeps the texture.
  Node* piece = board->cShapeObject.front().get();
  ASSERT_NE(piece, nullptr);
  piece->SetPosition(piece->Position() + Vec3{0, 2, 0});
  EXPECT_EQ(Differences(kept.Draw(scene()), Fresh()), 0u);
  EXPECT_EQ(kept.painter.LastSceneryPlan(), Plan::Copy);

  // Changed scenery is drawn afresh, then kept again.
  for (std::string_view changed : {"door/", "walk/", "cell"}) {
    SCOPED_TRACE(changed);
    SpriteRenderer* r = FirstSprite(changed);
    ASSERT_NE(r, nullptr);
    r->color = {0.5f, 0.2f, 0.9f, 1};
    for (Plan plan : {Plan::Direct, Plan::Paint, Plan::Copy}) {
      EXPECT_EQ(Differences(kept.Draw(scene()), Fresh()), 0u);
      EXPECT_EQ(kept.painter.LastSceneryPlan(), plan);
    }
  }

  kept.painter.ForgetScenery();
  EXPECT_EQ(Differences(kept.Draw(scene()), Fresh()), 0u);
  EXPECT_EQ(kept.painter.LastSceneryPlan(), Plan::Direct);
}

TEST_F(SceneryLayerTest, ScenerySteadilyChangingIsNeverKept) {
  SpriteRenderer* cell = FirstSprite("cell");
  ASSERT_NE(cell, nullptr);
  for (int i = 0; i < 6; ++i) {
    cell->color.g = 0.5f + 0.05f * static_cast<float>(i);  // a pulse, say
    EXPECT_EQ(Differences(kept.Draw(scene()), Fresh()), 0u);
    EXPECT_EQ(kept.painter.LastSceneryPlan(), Plan::Direct) << i;
  }
}

TEST_F(SceneryLayerTest, AShakenBoardIsCopiedOffsetWithTheBackgroundInTheStrip) {
  for (int i = 0; i < 3; ++i) kept.Draw(scene());
  ASSERT_EQ(kept.painter.LastSceneryPlan(), Plan::Copy);
  Node* level = board->GetNode();
  const Vec3 home = level->LocalPosition();
  const float unit = scene().Camera().UnitsPerPixel();
  struct Shake {
    float dx, dy;  // pixels
  };
  const std::uint32_t magenta = SDL_MapRGB(kept.surface->format, 255, 0, 255);
  for (Shake s : {Shake{3, 0}, Shake{-2, 4}, Shake{1.4f, -0.6f}}) {
    SCOPED_TRACE(::testing::Message() << s.dx << ", " << s.dy);
    level->SetLocalPosition(home + Vec3{s.dx * unit, -s.dy * unit, 0});
    // Whatever the texture leaves uncovered must be painted over, not left from before.
    SDL_FillRect(kept.surface.get(), nullptr, magenta);
    const auto frame = kept.Draw(scene());
    EXPECT_EQ(kept.painter.LastSceneryPlan(), Plan::Copy);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), magenta), 0);
    // Whole pixels: exactly the fresh frame. Between pixels the scenery lands on the nearest.
    if (s.dx == std::round(s.dx) && s.dy == std::round(s.dy)) {
      EXPECT_EQ(Differences(frame, Fresh()), 0u);
    }
  }
  level->SetLocalPosition(home);
  EXPECT_EQ(Differences(kept.Draw(scene()), Fresh()), 0u);
  EXPECT_EQ(kept.painter.LastSceneryPlan(), Plan::Copy);
}

// A window at rest is not repainted: a frame told unchanged would paint exactly the pixels on
// screen, and every change a player could see is told as a change, once.
TEST_F(SceneryLayerTest, OnlyAFrameThatWouldLookDifferentIsToldChanged) {
  Node* canvasNode = scene().CreateNode("Canvas");
  canvasNode->AddComponent<sg::Canvas>();
  auto* label = canvasNode->CreateChild("Label")->AddComponent<Text>();
  label->text = "1";
  label->size = {300, 100};
  auto* badge = canvasNode->CreateChild("Badge")->AddComponent<Image>();
  badge->size = {200, 200};
  badge->GetNode()->SetLocalPosition({0, -400, 0});
  Node* piece = board->cShapeObject.front().get();
  ASSERT_NE(piece, nullptr);
  SpriteRenderer* door = FirstSprite("door/");
  ASSERT_NE(door, nullptr);
  const float pixel = scene().Camera().UnitsPerPixel();

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a piece moves one pixel", [&] { piece->SetPosition(piece->Position() + Vec3{pixel, 0, 0}); }},
      {"a piece is lifted", [&] { piece->SetPosition(piece->Position() + Vec3{0, 0, -0.1f}); }},
      {"a door is tinted", [&] { door->color = {0.3f, 0.8f, 0.3f, 1}; }},
      {"a door starts to vanish", [&] {
         door->GetMaterial().SetInt("_Direction", 3);
         door->GetMaterial().SetFloat("_DisappearOffset", 0.5f);
       }},
      {"a label's text", [&] { label->text = "2"; }},
      {"a label's size", [&] { label->fontSize = 60; }},
      {"an image fades", [&] { badge->color.a = 0.5f; }},
      {"an image is hidden", [&] { badge->GetNode()->SetActive(false); }},
      {"the camera zooms", [&] { scene().Camera().size *= 1.1f; }},
  };
  ASSERT_FALSE(kept.painter.Unchanged(scene()));  // nothing on screen yet
  std::vector<std::uint32_t> onScreen = kept.Draw(scene());
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(kept.painter.Unchanged(scene()));
    EXPECT_EQ(Differences(Fresh(), onScreen), 0u) << "a frame told unchanged looks the same";
    c.make();
    EXPECT_FALSE(kept.painter.Unchanged(scene()));
    const std::vector<std::uint32_t> next = kept.Draw(scene());
    EXPECT_GT(Differences(next, onScreen), 0u) << "the change shows";
    onScreen = next;
  }
  EXPECT_TRUE(kept.painter.Unchanged(scene()));
  kept.painter.ForgetScenery();
  EXPECT_FALSE(kept.painter.Unchanged(scene())) << "after the textures went, the frame is drawn again";
}

}  // namespace
}  // namespace sg::test
