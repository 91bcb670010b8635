// Every tutorial card and item page drawn in both languages on the smallest and the tallest
// screen: no pixel of its texts may fall outside the card. A text pixel is one that changes
// when the card's texts are hidden.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/UiSystem.h"
#include "platform/sdl/SdlPainter.h"
#include "screens/GameGuidePanel.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/ScreenSizes.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

// Lets unique_ptr release a surface through SDL, which allocated it, instead of delete.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

using Case = ScreenCase;

// Each case brings a screen size and a language.
class GuideCards : public ScreensTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    // The size is set before Boot so that the views are laid out for this screen from the start.
    GetScene().Camera().screenWidth = GetParam().width;
    GetScene().Camera().screenHeight = GetParam().height;
    SeedPlayer(7);
    ServeLevels({7});
    Boot();
    Mgr().SetDisplayLanguage(GetParam().language);
    GameLevelSystem::Instance().ShowView();
  }

  // Renders the scene as it stands into a new surface that the caller owns. No frame is run, so
  // two calls in a row differ just by what was changed between them.
  Surface Draw() {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, GetParam().width, GetParam().height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
      // The inner scope ends the painter before the renderer it draws with is destroyed.
      SdlPainter painter(renderer);
      painter.Draw(GetScene());
    }
    // Flushes drawing still queued in the renderer into the surface, so it must come before the
    // renderer goes.
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
  }

  // Walks the page and all its descendants with a stack, hidden ones included. The pointers are
  // borrowed from the nodes.
  static std::vector<Text*> Texts(Node& page) {
    std::vector<Text*> out;
    std::vector<Node*> todo{&page};
    while (!todo.empty()) {
      Node* n = todo.back();
      todo.pop_back();
      if (auto* t = n->GetComponent<Text>()) out.push_back(t);
      for (const auto& c : n->Children()) todo.push_back(c.get());
    }
    return out;
  }

  /// Pixels that hold text and lie outside the card, in one frame of what is showing.
  int TextPixelsOutsideCard(Node& page) {
    const std::vector<Text*> texts = Texts(page);
    int shown = 0;
    for (const Text* t : texts) shown += t->GetNode()->ActiveInHierarchy() && !t->text.empty();
    EXPECT_GE(shown, 2) << page.name << ": a card has a title and a text";
    const Surface with = Draw();
    std::vector<Color> colours;
    // Zero alpha hides a text without touching its layout; the old colour is saved first and put
    // back by the same index after the second drawing.
    for (Text* t : texts) colours.push_back(t->color), t->color.a = 0;
    const Surface without = Draw();
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->color = colours[i];
    const Node* box = page.Parent();
    const auto card = GetScene().Ui().RectOf(*box->GetComponent<Image>());
    EXPECT_TRUE(card.has_value());
    // EXPECT does not stop the function, so it leaves here; -1 also fails the caller's comparison
    // with 0.
    if (!card) return -1;
    int outside = 0, inside = 0;
    for (int y = 0; y < with->h; ++y) {
      // Rows are stepped in bytes by pitch, which may be larger than the width times four.
      const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(with->pixels) + y * with->pitch);
      const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(without->pixels) + y * without->pitch);
      for (int x = 0; x < with->w; ++x) {
        // A changed pixel is judged by its centre: column 10 is tested at 10.5.
        if (a[x] == b[x]) continue;
        (card->Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) ? inside : outside)++;
      }
    }
    // Without this a card whose texts draw nothing would pass with zero pixels outside.
    EXPECT_GT(inside, 0) << page.name << ": its texts drew nothing";
    return outside;
  }
};

TEST_P(GuideCards, EveryCardKeepsItsTextsInsideTheCard) {
  GameGuideSystem& guide = GameGuideSystem::Instance();
  auto* panel = guide.ViewAs<GameGuidePanel>();
  ASSERT_NE(panel, nullptr);
  // Types are numbered from 1 and the count itself is the last one, hence the inclusive bound.
  for (int type = 1; type <= static_cast<int>(GameGuideSystem::kGuideCount); ++type) {
    guide.guideType = static_cast<GuideType>(type);
    guide.ShowView();
    Ref<Node>* page = panel->PageOf(guide.guideType);
    ASSERT_TRUE(page && *page && (*page)->ActiveInHierarchy()) << type;
    EXPECT_EQ(TextPixelsOutsideCard(**page), 0) << "guide " << type;
    // The booster cards go on to the item page, one gift showing.
    const bool booster = guide.guideType == GuideType::TimeGuide || guide.guideType == GuideType::HammerGuide ||
                         guide.guideType == GuideType::HairdryeGuide;
    if (booster) {
      panel->OnBtnHideClose();
      ASSERT_TRUE(Shown(panel->uiguideItem));
      EXPECT_EQ(TextPixelsOutsideCard(*panel->uiguideItem), 0) << "item page of guide " << type;
    }
    // Dropped before closing, so nothing left from this card can run on into the next round.
    guide.CallBack = nullptr;
    guide.CloseView();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesSmallestAndTallest, GuideCards, kBothLanguagesSmallestAndTallest, ScreenCaseName);

}  // namespace
}  // namespace sg::testing
