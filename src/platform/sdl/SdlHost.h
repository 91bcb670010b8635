#pragma once
// The SDL2 host: a resizable portrait window that keeps the game's 9:16 frame (letterboxed), the
// mouse or the first finger as the pointer, frames at the display rate (capped at the
// application's target frame rate) with the measured dt, and after each frame that changed what
// is on screen, only the parts that changed painted and presented.
//
// The renderer is chosen by what the machine has (see RendererChoice). The software renderer
// paints into the window's own pixels, which keep the last frame, and presents only the changed
// rectangles; a GPU renderer paints into a texture that keeps it, and presents that whole.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/RendererChoice.h"

namespace sg {

class SdlPainter;

class SdlHost final {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static constexpr float kMaxFrameSeconds = 0.1f;  // a stall (drag of the window, debugger) is one long frame, no more

  struct Options {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string title = "Slidegate";
    std::optional<int> maxFrames;  // end the run after this many frames (an unattended measurement)
    bool stats = false;            // print the frame-time figures to stderr when the run ends
    RendererWish renderer = RendererWish::Auto;
    /// Called after every frame with its own work in seconds and whether it was drawn.
    std::function<void(double seconds, bool drawn)> afterFrame;
  };

  SdlHost();
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  /// The scene the host runs; assemble it before Run.
  Scene& GetScene() { return *scene_; }
  /// Opens the window and the haptics. False, with a one-line reason, when there is no display.
  bool Open(const Options& options, std::string& error);
  /// Runs frames until the window is closed, the application quits or maxFrames are done.
  /// Answers the exit status. In the browser it hands the frames to the page's own loop and
  /// returns at once.
  int Run();

 private:
  /// One frame: events, update, draw. False once the run is over.
  bool Step();
  void HandleEvent(const SDL_Event& e);
  void PointerAt(Vec2 windowPx, bool down);
  void UpdateViewport();
  bool CreateRenderer(const RendererChoice& choice, std::string& error);
  /// Paints what changed since the last frame (all of it after `redraw_`) and presents it.
  void DrawFrame();
  /// The texture a GPU renderer keeps the frame in, sized to the viewport; null if it has none.
  SDL_Texture* FrameTexture();
  void ReportStats(double wallSeconds) const;

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool intoWindow_ = false;            // the software renderer, painting the window's own pixels
  SDL_Texture* frame_ = nullptr;       // otherwise the frame kept between presents
  int frameW_ = 0, frameH_ = 0;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<Scene> scene_;  // after painter_ and the SDL objects: it goes first
  Viewport viewport_;
  Vec2 pointer_{};
  bool held_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool quit_ = false;
  bool redraw_ = true;  // the window's contents are not the last frame drawn
  std::optional<int> maxFrames_;
  std::function<void(double, bool)> afterFrame_;
  double ticksPerSecond_ = 1;
  Uint64 start_ = 0, last_ = 0;
  float dt_ = 1.f / 60.f;
  int frames_ = 0;
  std::optional<FrameStats> stats_;
  std::string rendererName_;
  std::string rendererWhy_;
  bool presented_ = false;  // a first frame is on screen
};

}  // namespace sg
