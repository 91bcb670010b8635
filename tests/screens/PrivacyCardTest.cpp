// The privacy notice is the first thing a new player sees: around its card only the dimmed
// backdrop shows, with nothing of the screens beneath peeking out at its sides.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/BootGame.h"
#include "platform/Camera.h"
#include "platform/UiSystem.h"
#include "platform/sdl/SdlPainter.h"
#include "screens/ScreenSizes.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

using Case = ScreenCase;

class PrivacyCard : public ScreensTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PrivacyCard, OnlyTheBackdropShowsAroundTheCard) {
  GetScene().Camera().screenWidth = GetParam().width;
  GetScene().Camera().screenHeight = GetParam().height;
  ServeLevels({1});
  objects_ = BootGame(GetScene());  // a first start: the notice is not agreed yet
  host_.Frame();
  Mgr().SetDisplayLanguage(GetParam().language);
  host_.Frames(5);
  ASSERT_TRUE(Shown(Mgr().uiYingSi));
  const auto box = GetScene().Ui().RectOf(*In(Mgr().uiYingSi, "Box")->GetComponent<UiElement>());
  ASSERT_TRUE(box.has_value());

  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, GetParam().width, GetParam().height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  {
    SdlPainter painter(renderer);
    painter.Draw(GetScene());
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);

  // The card's own anti-aliased edge is left out.
  constexpr float kEdge = 3;
  const auto pixel = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
  };
  const Uint32 backdrop = pixel(0, surface->h / 2);
  int others = 0;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      const bool nearCard = x >= box->x - kEdge && x <= box->x + box->w + kEdge && y >= box->y - kEdge &&
                            y <= box->y + box->h + kEdge;
      if (!nearCard && pixel(x, y) != backdrop) ++others;
    }
  EXPECT_EQ(others, 0) << "pixels other than the backdrop beside the card";
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesSmallestAndTallest, PrivacyCard, kBothLanguagesSmallestAndTallest, ScreenCaseName);

}  // namespace
}  // namespace sg::testing
