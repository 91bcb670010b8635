// Cutting a picture into opaque blocks and blended rest: the parts cover its box exactly once,
// the opaque blocks hold only opaque pixels, and pictures where cutting does not pay stay whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SolidParts.h"

namespace sg::test {
namespace {

struct Picture {
  std::string name;
  int w, h;
  std::function<bool(int, int)> opaque;  // else half transparent
  bool cut;                              // expect it cut
};

std::vector<std::uint32_t> PixelsOf(const Picture& p) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(p.w * p.h));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) px[y * p.w + x] = p.opaque(x, y) ? 0xFF3366AAu : 0x803366AAu;
  return px;
}

class SolidPartsTest : public ::testing::TestWithParam<Picture> {};

TEST_P(SolidPartsTest, PartsCoverTheBoxOnceAndBlocksAreOpaque) {
  const Picture& p = GetParam();
  const std::vector<std::uint32_t> px = PixelsOf(p);
  const SolidParts parts = FindSolidParts(px.data(), p.w, p.h, p.w);
  EXPECT_EQ(!parts.solid.empty(), p.cut);
  if (parts.solid.empty()) {
    EXPECT_TRUE(parts.blended.empty());
    return;
  }
  std::vector<int> covered(px.size(), 0);
  auto mark = [&](const PixelRect& r, bool solid) {
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, p.w);
    ASSERT_LE(r.y + r.h, p.h);
    ASSERT_GT(r.w * r.h, 0);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        ++covered[y * p.w + x];
        if (solid) ASSERT_TRUE(p.opaque(x, y)) << "a translucent pixel in an opaque block at " << x << "," << y;
      }
  };
  for (const PixelRect& r : parts.solid) mark(r, true);
  for (const PixelRect& r : parts.blended) mark(r, false);
  for (std::size_t i = 0; i < covered.size(); ++i) ASSERT_EQ(covered[i], 1) << "pixel " << i % p.w << "," << i / p.w;
  EXPECT_LE(parts.solid.size() + parts.blended.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SolidPartsTest,
    ::testing::Values(
        Picture{"cell_with_soft_rim", 76, 76, [](int x, int y) { return x >= 2 && x < 74 && y >= 2 && y < 74; }, true},
        Picture{"l_shape", 143, 216, [](int x, int y) { return (x >= 2 && x < 70 && y >= 2 && y < 214) || (x >= 2 && x < 141 && y >= 146 && y < 214); }, true},
        Picture{"frame_with_hole", 120, 120, [](int x, int y) { return !(x >= 30 && x < 90 && y >= 30 && y < 90); }, true},
        Picture{"checkerboard", 100, 100, [](int x, int y) { return (x + y) % 2 == 0; }, false},
        Picture{"small_icon", 30, 30, [](int, int) { return true; }, false},
        Picture{"all_translucent", 200, 200, [](int, int) { return false; }, false},
        Picture{"all_opaque", 90, 90, [](int, int) { return true; }, true},
        Picture{"thin_bar", 600, 2, [](int, int) { return true; }, false}),
    [](const ::testing::TestParamInfo<Picture>& info) { return info.param.name; });

}  // namespace
}  // namespace sg::test
