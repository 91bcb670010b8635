// Pictures painted once and copied: a picture that only moves or fades is not painted again, one
// that changes is, a picture named by its recipe is copied without its polygons, a large one
// cut into parts lands as one blend would, and pictures not copied for a while are dropped.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>

#include "platform/sdl/PaintedPictures.h"

namespace sg::test {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class PaintedPicturesTest : public ::testing::Test {
 protected:
  std::unique_ptr<SDL_Surface, SurfaceFree> surface{SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888)};
  std::unique_ptr<SDL_Renderer, RendererFree> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  PaintedPictures pictures{renderer.get()};

  void Square(Vec2 anchor, float side, float alpha = 1) {
    pictures.Begin();
    pictures.Add({{-side, -side}, {side, -side}, {side, side}, {-side, side}}, {1, 0, 0, 1});
    pictures.End(anchor, alpha);
  }
  Uint32 PixelAt(int x, int y) const {
    SDL_RenderPresent(renderer.get());
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

TEST_F(PaintedPicturesTest, MovingOrFadingIsACopyAndAChangeIsAPaint) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  Square({10, 10}, 4);
  Square({30, 20}, 4);            // whole pixels away
  Square({40.26f, 40}, 4);        // a quarter pixel off: its own phase
  Square({20.24f, 10}, 4);        // the same phase again
  Square({30, 30}, 4, 0.5f);      // faded
  EXPECT_EQ(pictures.Painted(), 2u);
  Square({10, 10}, 5);  // larger
  EXPECT_EQ(pictures.Painted(), 3u);
  EXPECT_EQ(pictures.KeptCount(), 3u);
  // The copy lands where it was asked, at the faded alpha.
  EXPECT_EQ(PixelAt(30, 20), 0xFFFF0000u);
  const Uint32 faded = PixelAt(30, 30);
  EXPECT_GT((faded >> 16) & 255, 100u);
  EXPECT_LT((faded >> 16) & 255, 160u);
  EXPECT_EQ(PixelAt(50, 5), 0u);
}

TEST_F(PaintedPicturesTest, ARecipeNamesItsPictureAtEachPhase) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  const std::uint64_t recipe = PictureRecipe{}.Add("square").Add(Vec2{4, 4}).key;
  EXPECT_FALSE(pictures.CopyKept(recipe, {10, 10}));
  pictures.Begin();
  pictures.Add({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, {0, 1, 0, 1});
  pictures.End({10, 10}, 1, recipe);
  EXPECT_TRUE(pictures.CopyKept(recipe, {40, 30}));
  EXPECT_EQ(PixelAt(40, 30), 0xFF00FF00u);
  EXPECT_FALSE(pictures.CopyKept(recipe, {40.5f, 30}));  // another phase is another picture
  EXPECT_FALSE(pictures.CopyKept(PictureRecipe{}.Add("square").Add(Vec2{5, 4}).key, {10, 10}));
  // A recipe that paints nothing is remembered too.
  const std::uint64_t empty = PictureRecipe{}.Add("nothing").key;
  pictures.Begin();
  pictures.End({10, 10}, 1, empty);
  EXPECT_TRUE(pictures.CopyKept(empty, {10, 10}));
  EXPECT_EQ(pictures.Painted(), 1u);
}

TEST_F(PaintedPicturesTest, ALargePictureCutIntoPartsLandsAsOneBlendWould) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // A 100 x 100 frame, opaque to its whole-pixel edges, round a 48 x 48 hole, in a box with a
  // transparent margin: cut into opaque blocks, a skipped hole and blended strips.
  auto frame = [this](float alpha) {
    pictures.Begin();
    for (auto [x0, y0, x1, y1] : {std::array{-50, -50, 50, -24}, {-50, 24, 50, 50}, {-50, -24, -24, 24}, {24, -24, 50, 24}})
      pictures.Add({{float(x0), float(y0)}, {float(x1), float(y0)}, {float(x1), float(y1)}, {float(x0), float(y1)}}, {1, 0, 0, 1});
    pictures.End({64, 64}, alpha);
  };
  frame(1);
  pictures.EndFrame();
  for (float alpha : {1.f, 0.5f}) {
    SCOPED_TRACE(alpha);
    SDL_FillRect(surface.get(), nullptr, 0xFF0000FFu);
    frame(alpha);
    EXPECT_EQ(PixelAt(64, 64), 0xFF0000FFu) << "the hole";
    EXPECT_EQ(PixelAt(13, 64), 0xFF0000FFu) << "the margin";
    EXPECT_EQ(PixelAt(114, 114), 0xFF0000FFu);
    const Uint32 bar = PixelAt(20, 64), corner = PixelAt(14, 14), inner = PixelAt(89, 89);
    EXPECT_EQ(bar, corner);
    EXPECT_EQ(bar, inner);
    if (alpha == 1) {
      EXPECT_EQ(bar, 0xFFFF0000u);
    } else {
      EXPECT_GT(bar & 255, 100u);  // the blue shows through
      EXPECT_GT((bar >> 16) & 255, 100u);
    }
  }
  EXPECT_EQ(pictures.Cut(), 1u);
  EXPECT_EQ(pictures.Painted(), 1u);
}

TEST_F(PaintedPicturesTest, PicturesNotCopiedForAWhileAreDropped) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  Square({10, 10}, 4);
  for (std::uint64_t f = 0; f <= PaintedPictures::kKeepFrames; ++f) {
    Square({20, 20}, 3);  // still in use
    pictures.EndFrame();
  }
  Square({20, 20}, 3);
  pictures.EndFrame();
  EXPECT_EQ(pictures.KeptCount(), 1u);
  Square({10, 10}, 4);
  EXPECT_EQ(pictures.Painted(), 3u);  // painted again
}

}  // namespace
}  // namespace sg::test
