#include "platform/sdl/SdlHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlVibrator.h"

namespace sg {

namespace {
// As near the program's start as the host can see: its static objects are made before main.
const std::chrono::steady_clock::time_point gProgramStart = std::chrono::steady_clock::now();
}  // namespace

SdlHost::SdlHost() : scene_(std::make_unique<Scene>()) {}

SdlHost::~SdlHost() {
  scene_.reset();  // its vibrator may hold a haptic device
  painter_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool SdlHost::Open(const Options& options, std::string& error) {
  // The first finger is the pointer; SDL must not also turn it into mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = fmt::format("cannot start SDL video: {}", SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  const RendererChoice choice = ChooseRenderer(options.renderer, ReadGraphicsFacts());
  // Without it SDL shows the software renderer's pixels through a GL texture, loading GL after all.
  if (!choice.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;  // a phone's page: draw at its device pixels, not its CSS pixels
#endif
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    error = fmt::format("cannot open the window: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kAspectW * 20, kAspectH * 20);
  if (!CreateRenderer(choice, error)) return false;
  maxFrames_ = options.maxFrames;
  afterFrame_ = options.afterFrame;
  if (options.stats) stats_.emplace();
  painter_ = std::make_unique<SdlPainter>(renderer_);
  scene_->Services().SetVibrator(SdlVibrator::Create());
  // Without a working audio device the game plays on silently.
  std::string audioError;
  if (auto audio = SdlAudio::Open(audioError))
    scene_->Services().SetAudio(std::move(audio));
  else
    Log::Info(audioError + "; the game plays without sound");
  UpdateViewport();
  return true;
}

bool SdlHost::CreateRenderer(const RendererChoice& choice, std::string& error) {
  rendererWhy_ = choice.why;
  if (choice.gpu) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
      rendererWhy_ = fmt::format("the GPU renderer failed ({}), after {}", SDL_GetError(), choice.why);
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (!renderer_) {
    // By its index, so that SDL_RENDER_DRIVER cannot swap another in.
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer_; ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == "software")
        renderer_ = SDL_CreateRenderer(window_, i, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    error = fmt::format("cannot create a renderer: {}", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  rendererName_ = known && info.name ? info.name : "unknown";
  intoWindow_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return true;
}

void SdlHost::UpdateViewport() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_ = LetterboxViewport(w, h);
  scene_->Camera().screenWidth = std::max(1, viewport_.w);
  scene_->Camera().screenHeight = std::max(1, viewport_.h);
}

void SdlHost::PointerAt(Vec2 windowPx, bool down) {
  // Window coordinates to renderer pixels (they differ on high-density displays), then into the
  // letterboxed frame.
  int ww = 1, wh = 1, rw = 1, rh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  pointer_ = {windowPx.x * rw / std::max(1, ww) - viewport_.x, windowPx.y * rh / std::max(1, wh) - viewport_.y};
  held_ = down;
  scene_->Input().SetPointer(pointer_, held_);
}

void SdlHost::HandleEvent(const SDL_Event& e) {
  Application& app = scene_->Services().App();
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        PointerAt({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        PointerAt({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, held_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      }
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;  // only the first finger counts
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      const bool up = e.type == SDL_FINGERUP;
      if (up) fingerDown_ = false;
      PointerAt({e.tfinger.x * ww, e.tfinger.y * wh}, !up);
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      std::optional<Key> key;
      if (k == SDLK_DELETE) key = Key::Delete;
      if (k == SDLK_BACKSPACE) key = Key::Backspace;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) key = Key::Escape;
      if (k == SDLK_z) key = Key::Z;
      if (k == SDLK_y) key = Key::Y;
      if (k == SDLK_s) key = Key::S;
      if (key && !e.key.repeat) scene_->Input().PressKey({*key, ctrl});
      // The phone's back key, for the screens.
      if (!e.key.repeat && (k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE)) scene_->Input().PressBack();
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:  // the kept scenery and frame went with the textures
      if (painter_) painter_->ForgetScenery();
      redraw_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND: app.NotifyPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: app.NotifyPause(false); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
      // The window's contents may be gone: a frame that looks the same is drawn all the same.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        redraw_ = true;
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app.NotifyPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) app.NotifyPause(false);
      break;
    default: break;
  }
}

SDL_Texture* SdlHost::FrameTexture() {
  if (frame_ && frameW_ == viewport_.w && frameH_ == viewport_.h) return frame_;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frameW_ = frameH_ = 0;
  if (viewport_.w <= 0 || viewport_.h <= 0 || !SDL_RenderTargetSupported(renderer_)) return nullptr;
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport_.w, viewport_.h);
  if (!frame_) return nullptr;
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  frameW_ = viewport_.w, frameH_ = viewport_.h;
  redraw_ = true;  // a new texture holds no frame yet
  return frame_;
}

void SdlHost::DrawFrame() {
  const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  SDL_Texture* const kept = intoWindow_ ? nullptr : FrameTexture();
  const bool whole = redraw_;
  redraw_ = false;
  if (whole) painter_->Repaint();
  if (kept) {
    SDL_SetRenderTarget(renderer_, kept);
    SDL_RenderSetViewport(renderer_, nullptr);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
    if (whole || !intoWindow_) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
      SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &vp);
    // A renderer that keeps no frame paints it whole every time.
    if (!intoWindow_) painter_->Repaint();
  }
  std::vector<SDL_Rect> rects = painter_->DrawChanged(*scene_);
  if (stats_) {
    double pixels = 0;
    for (const SDL_Rect& r : rects) pixels += static_cast<double>(r.w) * r.h;
    if (!rects.empty()) stats_->Drawn(pixels, static_cast<double>(vp.w) * vp.h);
  }
  if (kept) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rects.empty() && !whole) return;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, kept, nullptr, &vp);
    SDL_RenderPresent(renderer_);
  } else if (whole || !intoWindow_) {
    SDL_RenderPresent(renderer_);
  } else if (!rects.empty()) {
    // The software renderer's pixels are the window's: show just the rectangles painted.
    SDL_RenderFlush(renderer_);
    for (SDL_Rect& r : rects) r.x += vp.x, r.y += vp.y;
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  if (!presented_ && stats_)
    stats_->FirstFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - gProgramStart).count());
  presented_ = true;
}

void SdlHost::ReportStats(double wallSeconds) const {
  if (!stats_) return;
  const std::string line = FrameStats::Format(stats_->Summarize(wallSeconds), rendererName_, rendererWhy_);
  std::fprintf(stderr, "slidegate: %s\n", line.c_str());
}

bool SdlHost::Step() {
  Application& app = scene_->Services().App();
  if (quit_ || app.QuitRequested() || (maxFrames_ && frames_ >= *maxFrames_)) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (quit_) return false;
  if (app.IsPaused() && !app.runInBackground) {
#ifndef __EMSCRIPTEN__
    SDL_WaitEventTimeout(nullptr, 100);  // the browser stops calling a hidden page by itself
#endif
    last_ = SDL_GetPerformanceCounter();
    return true;
  }
  const Uint64 begin = SDL_GetPerformanceCounter();
  scene_->Frame(dt_);
  // A frame that would look like the one on screen is neither painted nor presented.
  const bool drawn = !painter_->Unchanged(*scene_) || redraw_;
  if (drawn) DrawFrame();
  ++frames_;
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - begin) / ticksPerSecond_;
  if (stats_) stats_->Add(seconds);
  if (afterFrame_) afterFrame_(seconds, drawn);
#ifndef __EMSCRIPTEN__
  // Hold to the target rate on fast displays, so a 144 Hz screen plays at the game's speed. (The
  // browser calls each frame at its display's rate; a wait here would only block its page.)
  if (app.targetFrameRate > 0) {
    const double minSeconds = 1.0 / app.targetFrameRate;
    const double spent = (SDL_GetPerformanceCounter() - last_) / ticksPerSecond_;
    if (spent < minSeconds) SDL_Delay(static_cast<Uint32>((minSeconds - spent) * 1000));
  }
#endif
  const Uint64 now = SDL_GetPerformanceCounter();
  dt_ = std::min(static_cast<float>((now - last_) / ticksPerSecond_), kMaxFrameSeconds);
  last_ = now;
  return true;
}

int SdlHost::Run() {
  if (!renderer_) return 1;
  ticksPerSecond_ = static_cast<double>(SDL_GetPerformanceFrequency());
  start_ = last_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: it calls one frame per display refresh from here on, and Run
  // returns at once. The host must outlive main.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* host = static_cast<SdlHost*>(self);
        if (host->Step()) return;
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onQuit) Module.onQuit(); });  // a page cannot close itself: it says so
      },
      this, 0, 0);
#else
  while (Step()) {
  }
  ReportStats(static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_);
#endif
  return 0;
}

}  // namespace sg
