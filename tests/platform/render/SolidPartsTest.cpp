// Cutting a picture into opaque blocks, transparent blocks and a blended rest: the parts cover its
// box exactly once, each block holds only pixels of its kind, and pictures where cutting does not
// pay stay whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SolidParts.h"

namespace sg::test {
namespace {

// One test case, with its pixels given as a function so that the test can ask again for the alpha
// at any point when it checks the parts.
struct Picture {
  std::string name;
  int w, h;
  std::function<std::uint32_t(int, int)> alpha;  // of each pixel
  bool cut;                                      // expect it cut
};

// Packs the pixels row by row with alpha in the top byte, so half transparent becomes 0x803366AA.
// The colour stays the same under alpha 0, so transparent pixels are not zero as a whole and must
// be told by their alpha.
std::vector<std::uint32_t> PixelsOf(const Picture& p) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(p.w * p.h));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) px[y * p.w + x] = p.alpha(x, y) << 24 | 0x3366AAu;
  return px;
}

// Alphas for the cases: opaque, half transparent, transparent.
constexpr std::uint32_t kO = 255, kH = 128, kT = 0;
// A test for a half-open rectangle: x1 and y1 lie just outside it, so Inside(2, 2, 74, 74) is 72
// pixels wide.
auto Inside(int x0, int y0, int x1, int y1) {
  return [=](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

class SolidPartsTest : public ::testing::TestWithParam<Picture> {};

TEST_P(SolidPartsTest, PartsCoverTheBoxOnceAndBlocksHoldOneKind) {
  const Picture& p = GetParam();
  const std::vector<std::uint32_t> px = PixelsOf(p);
  const SolidParts parts = FindSolidParts(px.data(), p.w, p.h, p.w);
  EXPECT_EQ(!parts.solid.empty() || !parts.empty.empty(), p.cut);
  // A picture left whole answers three empty lists, not one blended part that covers everything.
  if (!p.cut) {
    EXPECT_TRUE(parts.blended.empty());
    return;
  }
  std::vector<int> covered(px.size(), 0);
  // The bounds are checked before a part is counted, because its coordinates are used as indexes
  // into covered. A failed ASSERT leaves this lambda, not the test.
  auto mark = [&](const PixelRect& r, int kind) {  // 0 blended, 1 opaque, 2 transparent
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, p.w);
    ASSERT_LE(r.y + r.h, p.h);
    ASSERT_GT(r.w * r.h, 0);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        ++covered[y * p.w + x];
        if (kind == 1) ASSERT_EQ(p.alpha(x, y), kO) << "in an opaque block at " << x << "," << y;
        if (kind == 2) ASSERT_EQ(p.alpha(x, y), kT) << "in a transparent block at " << x << "," << y;
      }
  };
  for (const PixelRect& r : parts.solid) mark(r, 1);
  for (const PixelRect& r : parts.empty) mark(r, 2);
  for (const PixelRect& r : parts.blended) mark(r, 0);
  // A count of 0 would be a gap in the picture and 2 an overlap, which would blend some pixels
  // twice.
  for (std::size_t i = 0; i < covered.size(); ++i) ASSERT_EQ(covered[i], 1) << "pixel " << i % p.w << "," << i / p.w;
  // Limits the parts that have to be drawn; transparent blocks are left out of the sum.
  EXPECT_LE(parts.solid.size() + parts.blended.size(), 12u);
}

// Being opaque is not enough to be cut: the 90 x 90 picture is, while the 30 x 30 icon and the 600
// x 2 bar stay whole. The checkerboard has no block of one kind larger than a pixel, and the
// all-translucent picture has nothing but blended pixels.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SolidPartsTest,
    ::testing::Values(
        Picture{"cell_with_soft_rim", 76, 76, [](int x, int y) { return Inside(2, 2, 74, 74)(x, y) ? kO : x == 1 || y == 1 ? kH : kT; }, true},
        Picture{"l_shape_with_empty_corner", 143, 216,
                [](int x, int y) { return Inside(2, 2, 70, 214)(x, y) || Inside(2, 146, 141, 214)(x, y) ? kO : kT; }, true},
        Picture{"frame_round_a_half_clear_hole", 120, 120, [](int x, int y) { return Inside(30, 30, 90, 90)(x, y) ? kH : kO; }, true},
        Picture{"frame_round_a_clear_hole_off_the_tiles", 121, 119, [](int x, int y) { return Inside(31, 29, 91, 90)(x, y) ? kT : kO; }, true},
        Picture{"translucent_shadow_with_clear_margin", 90, 90, [](int x, int y) { return Inside(0, 0, 60, 90)(x, y) ? kH : kT; }, true},
        Picture{"checkerboard", 100, 100, [](int x, int y) { return (x + y) % 2 ? kO : kT; }, false},
        Picture{"small_icon", 30, 30, [](int, int) { return kO; }, false},
        Picture{"all_translucent", 200, 200, [](int, int) { return kH; }, false},
        Picture{"all_opaque", 90, 90, [](int, int) { return kO; }, true},
        Picture{"thin_bar", 600, 2, [](int, int) { return kO; }, false}),
    [](const ::testing::TestParamInfo<Picture>& info) { return info.param.name; });

}  // namespace
}  // namespace sg::test
