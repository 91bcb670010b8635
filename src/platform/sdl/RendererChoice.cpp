#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <SDL.h>
#include <fmt/format.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sg {

namespace {
// Video drivers that draw into memory: no GPU is behind them whatever the machine has.
bool DrawsIntoMemory(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }
}  // namespace

bool ParseRendererWish(std::string_view word, RendererWish& out) {
  if (word == "auto") out = RendererWish::Auto;
  else if (word == "gpu") out = RendererWish::Gpu;
  else if (word == "software") out = RendererWish::Software;
  else return false;
  return true;
}

GraphicsFacts ReadGraphicsFacts() {
  GraphicsFacts facts;
  if (const char* driver = SDL_GetCurrentVideoDriver()) facts.videoDriver = driver;
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(__APPLE__) || defined(_WIN32)
  facts.gpuByPlatform = true;
#elif defined(__linux__)
  // A GPU's driver offers a render node; a machine without one (a server, a container, a virtual
  // display) has none, and GL there would be a software rasteriser.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("renderD")) continue;
    const int fd = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    close(fd);
    facts.renderNodes.push_back(entry.path().string());
  }
  std::sort(facts.renderNodes.begin(), facts.renderNodes.end());
#endif
  return facts;
}

RendererChoice ChooseRenderer(RendererWish wish, const GraphicsFacts& facts) {
  switch (wish) {
    case RendererWish::Gpu: return {true, "forced by --renderer gpu"};
    case RendererWish::Software: return {false, "forced by --renderer software"};
    case RendererWish::Auto: break;
  }
  if (DrawsIntoMemory(facts.videoDriver)) return {false, fmt::format("no GPU: the {} video driver draws into memory", facts.videoDriver)};
  if (facts.gpuByPlatform) return {true, "a GPU on this platform"};
  if (facts.renderNodes.empty()) return {false, "no GPU: no render node in /dev/dri"};
  return {true, fmt::format("GPU at {}", facts.renderNodes.front())};
}

}  // namespace sg
