// An outlined label at full alpha is laid as one kept picture of its ring and line: it lands where
// the nine copies of a fading label land, in the same colours but for the rounding of the soft
// edge, wherever the label's fractions of a pixel fall.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlText.h"

namespace sg::test {
namespace {

constexpr int kW = 160, kH = 80;

struct Canvas {
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
  std::unique_ptr<SDL_Renderer, RendererFree> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  SdlText text{renderer.get(), SdlPainter::DefaultFontPath()};

  std::vector<std::uint32_t> Draw(float x, float y, float alpha) {
    SDL_FillRect(surface.get(), nullptr, 0xFF6A8CC0u);
    text.Draw({{"45"}}, 34, {1, 0.9f, 0.3f, alpha}, {x, y, 100, 50}, SdlText::Align::Center, true);
    SDL_RenderPresent(renderer.get());
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW * kH));
    for (int row = 0; row < kH; ++row)
      std::copy_n(reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface->pixels) + row * surface->pitch), kW, &px[row * kW]);
    return px;
  }
};

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

TEST(OutlinedText, OnePictureLandsAsTheNineCopies) {
  Canvas whole, nine;
  ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
  ASSERT_TRUE(whole.text.Ready());
  for (auto [x, y] : {std::pair{10.f, 12.f}, {10.6f, 12.3f}, {11.95f, 13.5f}, {-3.4f, 20.7f}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    const std::vector<std::uint32_t> a = whole.Draw(x, y, 1);
    const std::vector<std::uint32_t> b = nine.Draw(x, y, 254.f / 255.f);  // a fading label: the nine copies
    int worst = 0, ink = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(a[i], shift) - Channel(b[i], shift)));
      ink += Channel(a[i], 16) < 60;  // the dark ring is there
    }
    EXPECT_LE(worst, 8);
    EXPECT_GT(ink, 40);
  }
}

}  // namespace
}  // namespace sg::test
