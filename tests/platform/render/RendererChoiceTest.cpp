// The window's renderer from what the machine shows: a GPU draws with hardware GL, anything else
// with SDL's software renderer, and the command line can force either; --stats says why.

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/RendererChoice.h"

namespace sg::test {
namespace {

TEST(RendererChoice, AGpuDrawsWithGlAndAnythingElseInSoftwareUnlessForced) {
  struct Case {
    const char* name;
    RendererWish wish;
    GraphicsFacts facts;
    bool gpu;
    const char* why;
  };
  const GraphicsFacts desktopWithGpu{"x11", {"/dev/dri/renderD128", "/dev/dri/renderD129"}, false};
  const GraphicsFacts virtualDisplay{"x11", {}, false};
  const Case cases[] = {
      {"a render node", RendererWish::Auto, desktopWithGpu, true, "GPU at /dev/dri/renderD128"},
      {"none", RendererWish::Auto, virtualDisplay, false, "no GPU: no render node in /dev/dri"},
      {"a phone or a browser", RendererWish::Auto, {"Android", {}, true}, true, "a GPU on this platform"},
      {"drawing into memory", RendererWish::Auto, {"offscreen", {"/dev/dri/renderD128"}, false}, false,
       "no GPU: the offscreen video driver draws into memory"},
      {"forced software", RendererWish::Software, desktopWithGpu, false, "forced by --renderer software"},
      {"forced GPU", RendererWish::Gpu, virtualDisplay, true, "forced by --renderer gpu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RendererChoice choice = ChooseRenderer(c.wish, c.facts);
    EXPECT_EQ(choice.gpu, c.gpu);
    EXPECT_EQ(choice.why, c.why);
  }
  RendererWish wish = RendererWish::Gpu;
  EXPECT_TRUE(ParseRendererWish("auto", wish));
  EXPECT_EQ(wish, RendererWish::Auto);
  EXPECT_FALSE(ParseRendererWish("opengl", wish));
}

}  // namespace
}  // namespace sg::test
