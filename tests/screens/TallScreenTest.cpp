// Every screen on every portrait shape from 9:16 to 9:21: nothing drawn past the screen's edges,
// the bars at the top and the bottom edge, the home screen's extra height shared out between
// them, and the board, the largest included, whole between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiSystem.h"
#include "screens/ScreenPicture.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

struct Shape {
  int w, h;
  friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << " x " << s.h; }
};

class TallScreens : public ScreensTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    GetScene().Camera().screenWidth = GetParam().w;
    GetScene().Camera().screenHeight = GetParam().h;
    GetScene().Resources().SetRoot(SLIDEGATE_RESOURCES);
  }
  float W() const { return static_cast<float>(GetParam().w); }
  float H() const { return static_cast<float>(GetParam().h); }
  /// Reference pixels (of the 1080 x 1920 canvas) per screen pixel.
  float Reference() const { return 1080.f / W(); }

  ScreenRect RectOf(const Ref<Node>& view, std::string_view name) {
    Node* node = In(view, name);
    const UiElement* element = node ? node->GetComponent<Image>() : nullptr;
    if (!element) {
      ADD_FAILURE() << "no image " << name;
      return {};
    }
    return *GetScene().Ui().RectOf(*element);
  }

  /// Fails for every element drawn now that reaches past the screen's edges.
  void ExpectAllOnScreen(const std::string& screen) {
    constexpr float kSlack = 1;  // pixels, for rounding
    for (const UiElement* e : GetScene().Ui().DrawOrder()) {
      const auto r = GetScene().Ui().RectOf(*e);
      ASSERT_TRUE(r);
      EXPECT_TRUE(r->x >= -kSlack && r->y >= -kSlack && r->x + r->w <= W() + kSlack && r->y + r->h <= H() + kSlack)
          << screen << ": " << e->GetNode()->name << " at " << r->x << ", " << r->y << " size " << r->w << " x " << r->h;
    }
  }

  /// The screen rows the board's pictures cover, top and bottom.
  std::pair<float, float> BoardRows() {
    float top = 1e9f, bottom = -1e9f;
    const Camera& cam = GetScene().Camera();
    int pictures = 0;
    for (const SpriteRenderer* r : SpriteDrawOrder(GetScene())) {
      if (!Map().LevObj || !r->GetNode()->IsChildOf(Map().LevObj.get())) continue;
      ++pictures;
      const SpritePlacement p = PlaceSprite(*r);
      top = std::min(top, cam.WorldToScreen({p.centre.x, p.centre.y + p.size.y * 0.5f, 0}).y);
      bottom = std::max(bottom, cam.WorldToScreen({p.centre.x, p.centre.y - p.size.y * 0.5f, 0}).y);
    }
    EXPECT_GT(pictures, 20) << "no board drawn";
    return {top, bottom};
  }
};

TEST_P(TallScreens, EveryScreenFitsWithTheBarsAtTheEdgesAndTheBoardWholeBetweenThem) {
  SeedPlayer(3);
  Boot();
  std::string error;
  for (const char* screen : {"home", "level", "result", "pause", "shop", "revive"}) {
    ASSERT_TRUE(ScreenPicture::Open(host_, screen, error)) << screen << ": " << error;
    ExpectAllOnScreen(screen);
  }

  ASSERT_TRUE(ScreenPicture::Open(host_, "home", error));
  const ScreenRect homeTop = RectOf(Mgr().uiInitPanel, "TopBar/Back");
  const ScreenRect dock = RectOf(Mgr().uiInitPanel, "Dock/Back");
  EXPECT_NEAR(homeTop.y * Reference(), 10, 1) << "the top bar keeps its place under the top edge";
  EXPECT_NEAR(dock.y + dock.h, H(), 1) << "the dock sits on the bottom edge";
  EXPECT_NEAR(RectOf(Mgr().uiInitPanel, "Background").h, H(), 1) << "the backdrop fills the screen";
  {
    // Top to bottom: the top bar, the strip's stops, the start control, the dock. On 9:16 the
    // widest empty band is the 210 reference pixels under the top bar; a taller screen spreads
    // its extra height over all the bands instead of leaving it above and below the middle.
    std::vector<ScreenRect> column{homeTop, RectOf(Mgr().uiInitPanel, "btnStartLevel"), dock};
    for (int k = 2; k <= 8; ++k) column.push_back(RectOf(Mgr().uiInitPanel, "LevelStrip/Level" + std::to_string(k)));
    std::sort(column.begin(), column.end(), [](const ScreenRect& a, const ScreenRect& b) { return a.y < b.y; });
    float reach = column.front().y + column.front().h, widest = 0;
    for (const ScreenRect& r : column) {
      widest = std::max(widest, r.y - reach);
      reach = std::max(reach, r.y + r.h);
    }
    EXPECT_LT(widest * Reference(), 300) << "an empty band of " << widest * Reference() << " reference pixels";
  }

  for (int level : {3, 10, 99}) {  // small, zoomed out, the largest board (9 x 12)
    SCOPED_TRACE("level " + std::to_string(level));
    Store().SetInt("tap_gamelevel", level);
    ASSERT_TRUE(ScreenPicture::Open(host_, "home", error));
    ASSERT_TRUE(ScreenPicture::Open(host_, "level", error)) << error;
    const ScreenRect band = RectOf(Mgr().uiLevelPanel, "URootLv/Back");
    const ScreenRect bar = RectOf(Mgr().uiLevelPanel, "BoosterBar/Back");
    EXPECT_NEAR(band.y, 0, 1);
    EXPECT_NEAR(bar.y + bar.h, H(), 1);
    const auto [top, bottom] = BoardRows();
    EXPECT_GT(top, band.y + band.h) << "the board is below the top band";
    EXPECT_LT(bottom, bar.y) << "the board is above the booster bar";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TallScreens,
                         ::testing::Values(Shape{1080, 1920}, Shape{540, 960}, Shape{1080, 2340}, Shape{1080, 2400},
                                           Shape{720, 1600}, Shape{1080, 2520}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace sg::testing
