// Two recorded frames side by side: where they can differ, and nowhere else.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/DrawRecord.h"

namespace sg::test {
namespace {

constexpr int kW = 400, kH = 600;
// Index 0 is the background and pictures use the rest, so a picture id must stay between 1 and 39.
constexpr int kIds = 40;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Shared edges count as inside, so a rectangle lies inside itself.
bool Inside(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
// One rectangle must hold all of r. An r covered only by several rectangles together is reported
// as not covered.
bool Covered(const std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
  for (const SDL_Rect& c : rects)
    if (Inside(c, r)) return true;
  return false;
}
// Overlapping rectangles are counted twice, so this is the amount painted, not the size of the
// region touched.
long Area(const std::vector<SDL_Rect>& rects) {
  long a = 0;
  for (const SDL_Rect& r : rects) a += long{r.w} * r.h;
  return a;
}

class DrawRecordTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the texture goes before its renderer, and the renderer
  // before the surface it draws on. Keep this order when adding members.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
  std::unique_ptr<SDL_Renderer, RendererFree> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  std::unique_ptr<SDL_Texture, TextureFree> texture{SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 40, 40)};
  std::uint64_t serial = NewTextureSerial();
  // Only the addresses are used. The same address in two frames marks the same item, wherever it
  // is drawn.
  int ids[kIds] = {};

  /// A frame: the background, then a 40 x 40 picture per item at its place.
  struct Picture {
    int id;
    float x, y;
    SDL_Color mod{255, 255, 255, 255};
  };
  // The order of the pictures is the order of drawing, so a later one lies on top. The texture
  // serial is read at the time of the call, which lets a test change it between two frames.
  DrawRecord Frame(const std::vector<Picture>& pictures, int w = kW, int h = kH, SDL_Color background = {20, 30, 40, 255}) {
    DrawRecord r;
    r.Begin(w, h);
    r.Item(&ids[0]);
    r.Fill(nullptr, background, SDL_BLENDMODE_NONE);
    for (const Picture& p : pictures) {
      r.Item(&ids[p.id]);
      r.Copy(texture.get(), serial, nullptr, {p.x, p.y, 40, 40}, p.mod);
    }
    return r;
  }
};

TEST_F(DrawRecordTest, TheRectanglesCoverEveryChangeAndLittleElse) {
  ASSERT_NE(texture, nullptr) << SDL_GetError();
  const std::vector<Picture> still = {{1, 10, 10}, {2, 30, 20}, {3, 200, 300}};
  const SDL_Rect second{30, 20, 40, 40};
  struct Case {
    const char* name;
    std::vector<Picture> now;
    std::vector<SDL_Rect> covered;  // each must lie inside one rectangle
    long mostArea;
  };
  // The area limits grant each 40-pixel picture 5 spare pixels per axis: 45 * 45 = 2025 against
  // 1600. For the swap, picture 1 spans 10 to 50 on both axes and picture 2 starts at (30, 20), so
  // they share 20 x 30 pixels from there.
  const Case cases[] = {
      {"the same", still, {}, 0},
      {"one moved", {{1, 10, 10}, {2, 130, 40}, {3, 200, 300}}, {second, {130, 40, 40, 40}}, 2 * 45 * 45},
      {"one faded", {{1, 10, 10}, {2, 30, 20, {255, 255, 255, 128}}, {3, 200, 300}}, {second}, 45 * 45},
      {"one gone", {{1, 10, 10}, {3, 200, 300}}, {second}, 45 * 45},
      {"one new", {{1, 10, 10}, {2, 30, 20}, {4, 300, 500}, {3, 200, 300}}, {{300, 500, 40, 40}}, 45 * 45},
      // Drawn unchanged but in another order: where they overlap, the other one is on top.
      {"two swapped", {{2, 30, 20}, {1, 10, 10}, {3, 200, 300}}, {{30, 20, 20, 30}}, 45 * 45},
  };
  const DrawRecord before = Frame(still);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SDL_Rect> rects = DrawRecord::Changes(before, Frame(c.now));
    // Rectangles must come back exactly when a change is expected; an unchanged frame yields none.
    EXPECT_EQ(rects.empty(), c.covered.empty());
    for (const SDL_Rect& r : c.covered) EXPECT_TRUE(Covered(rects, r)) << r.x << "," << r.y;
    EXPECT_LE(Area(rects), c.mostArea);
  }
}

TEST_F(DrawRecordTest, ManyOrLargeChangesMergeAndANewSizeOrTextureIsWhole) {
  std::vector<Picture> spread, moved;
  // Six columns 65 apart and five rows 110 apart keep the 40-pixel pictures separate and inside
  // the frame; the last one is at (325, 440). Each then shifts right by 3, which makes thirty
  // separate changes.
  for (int i = 0; i < 30; ++i) {
    spread.push_back({i + 1, static_cast<float>(i % 6) * 65, static_cast<float>(i / 6) * 110});
    moved.push_back({i + 1, static_cast<float>(i % 6) * 65 + 3, static_cast<float>(i / 6) * 110});
  }
  const DrawRecord before = Frame(spread);
  const std::vector<SDL_Rect> many = DrawRecord::Changes(before, Frame(moved));
  EXPECT_LE(many.size(), DrawRecord::kMaxRects);
  // However the changes are grouped to respect the limit, each new place must still lie wholly in
  // one rectangle.
  for (const Picture& p : moved) EXPECT_TRUE(Covered(many, {static_cast<int>(p.x), static_cast<int>(p.y), 40, 40}));

  auto whole = [](const std::vector<SDL_Rect>& rects) {
    return rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].w == kW && rects[0].h == kH;
  };
  // Most of the frame changed.
  EXPECT_TRUE(whole(DrawRecord::Changes(before, Frame(spread, kW, kH, {9, 9, 9, 255}))));
  EXPECT_TRUE(whole(DrawRecord::Changes(DrawRecord{}, before))) << "nothing drawn before";
  // The contents are the same and only the width differs, so the single rectangle must take the
  // new width, 390.
  const DrawRecord smaller = Frame(spread, kW - 10, kH);
  EXPECT_EQ(DrawRecord::Changes(before, smaller).size(), 1u);
  EXPECT_EQ(DrawRecord::Changes(before, smaller)[0].w, kW - 10);

  // Another texture at the same address is another picture.
  const DrawRecord same = Frame({{1, 10, 10}});
  // Pointer, place and colour stay as they were, so the serial alone can reveal the change.
  serial = NewTextureSerial();
  EXPECT_TRUE(Covered(DrawRecord::Changes(same, Frame({{1, 10, 10}})), {10, 10, 40, 40}));
}

TEST_F(DrawRecordTest, ARectangleThatTouchesAStretchedCopyHoldsAllOfIt) {
  auto frame = [&](float w) {
    DrawRecord r;
    r.Begin(kW, kH);
    r.Item(&ids[0]);
    r.Fill(nullptr, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
    r.Item(&ids[1]);
    r.Copy(texture.get(), serial, nullptr, {100, 100, 120, 120}, {255, 255, 255, 255});  // stretched three times
    r.Item(&ids[2]);
    r.Copy(texture.get(), serial, nullptr, {200, 150, w, 40}, {255, 255, 255, 255});
    return r;
  };
  // Only the last copy differs, by one pixel of width. It starts at x = 200, inside the stretched
  // copy that ends at 220, so the changed area touches that copy and must grow to hold it whole.
  const std::vector<SDL_Rect> rects = DrawRecord::Changes(frame(40), frame(41));
  EXPECT_TRUE(Covered(rects, {100, 100, 120, 120}));
  EXPECT_TRUE(Covered(rects, {200, 150, 41, 40}));
}

// Replaying within the rectangles leaves every pixel as a whole replay of the new frame would.
TEST_F(DrawRecordTest, ReplayingTheChangesPaintsTheNewFrame) {
  std::vector<Uint32> px(40 * 40);
  // The top bit is set in every pixel, which keeps alpha at 128 or more while the rest varies.
  // With blending on, most pixels let what lies beneath show through, so a wrong order or a missed
  // background shows in the result.
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0x80000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  SDL_UpdateTexture(texture.get(), nullptr, px.data(), 40 * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const DrawRecord a = Frame({{1, 10, 10}, {2, 30.5f, 20}, {3, 200, 300}});
  // Combines three changes: picture 1 moves by 2 pixels and is now drawn over picture 2, and
  // picture 3 gets a red, fainter tint. Picture 2 stays at a half-pixel position.
  const DrawRecord b = Frame({{2, 30.5f, 20}, {1, 12, 10}, {3, 200, 300, {255, 0, 0, 200}}});
  auto pixels = [&] {
    // SDL may hold draw commands back in a batch, so they must be flushed before the surface is
    // read. The copy below takes the rows as lying end to end without padding.
    SDL_RenderFlush(renderer.get());
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    return std::vector<Uint32>(p, p + kW * kH);
  };
  // The old frame must be on the surface first, because the partial replay leaves everything
  // outside its rectangles as it finds it. The pixels are saved before the whole replay paints
  // over them.
  a.Replay(renderer.get());
  b.Replay(renderer.get(), DrawRecord::Changes(a, b));
  const std::vector<Uint32> changed = pixels();
  b.Replay(renderer.get());
  EXPECT_EQ(changed, pixels());
}

}  // namespace
}  // namespace sg::test
