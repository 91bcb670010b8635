/*
 * Renders a scene through SdlPainter into a surface in memory, then writes that surface as a PNG.
 * Each step that fails fills `error` and returns early, leaving the smart pointers to free what
 * was made so far.
 */
#include "platform/sdl/Screenshot.h"

#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlPainter.h"

namespace sg {

namespace {
constexpr int kMaxSide = 8192;  // a surface larger than this is a mistake, not a screenshot
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
}  // namespace

bool SaveScreenshot(const Scene& scene, const std::string& file, std::string& error) {
  const int w = scene.Camera().screenWidth, h = scene.Camera().screenHeight;
  // Checked before anything is allocated: a side of 8192 passes, 0 or 8193 is refused.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = fmt::format("screenshot: bad screen size {} x {}", w, h);
    return false;
  }
  // The window's usual format, and the kept pictures': their blends round as they do on screen.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = fmt::format("screenshot: no surface ({})", SDL_GetError());
    return false;
  }
  {
    // The renderer draws into the surface's pixels without owning them. This scope destroys the
    // painter first, then the renderer, both before the surface is saved; the surface outlives
    // them.
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
      error = fmt::format("screenshot: no software renderer ({})", SDL_GetError());
      return false;
    }
    SdlPainter painter(renderer.get());
    painter.Draw(scene);
    SDL_RenderPresent(renderer.get());
  }
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    error = fmt::format("screenshot: cannot write {} ({})", file, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace sg
