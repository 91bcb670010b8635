#pragma once
// Which SDL renderer a window gets. A real GPU draws through hardware GL; without one, SDL's
// software renderer draws straight into the window's own pixels, with SDL's framebuffer
// acceleration off: otherwise SDL would present those pixels through a GL texture, and on a
// machine without a GPU that loads a software GL rasteriser (tens of megabytes, and a copy of
// every frame through it) for nothing.

#include <string>
#include <string_view>
#include <vector>

namespace sg {

enum class RendererWish { Auto, Gpu, Software };

struct RendererChoice {
  bool gpu = false;
  std::string why;  // for --stats: "forced by --renderer software", "no GPU: ...", ...
};

/// What the machine shows of its graphics, read before any GL library is loaded.
struct GraphicsFacts {
  std::string videoDriver;               // SDL's current video driver ("x11", "offscreen", ...)
  std::vector<std::string> renderNodes;  // GPU render nodes that can be opened (/dev/dri/renderD*)
  bool gpuByPlatform = false;            // a platform whose every device draws with a GPU (phones, browsers)
};

/// "auto", "gpu" or "software"; nothing for any other word.
bool ParseRendererWish(std::string_view word, RendererWish& out);

/// The facts of this machine. Call after SDL's video has started.
GraphicsFacts ReadGraphicsFacts();

RendererChoice ChooseRenderer(RendererWish wish, const GraphicsFacts& facts);

}  // namespace sg
