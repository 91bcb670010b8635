/*
 * Keeps the layer in a render-target texture and settles frame by frame whether to copy it,
 * repaint it or draw directly. Prepare compares the new keys with those the texture was painted
 * from, then with the previous frame's. A Paint plan stores its keys but leaves valid_ false;
 * Paint replays the record into the texture and sets it. CopyInto relies on the shift_ and frame_
 * those calls leave behind, so it must follow a Copy plan or a successful Paint.
 */
#include "platform/sdl/SceneryLayer.h"

#include <cmath>

namespace sg {

namespace {
// Two sprites moved "by the same amount" when their shifts differ by less than this, in pixels.
constexpr float kShiftTolerance = 1e-3f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); }
}  // namespace

bool SceneryLayer::SpriteKey::SameBut(const SpriteKey& o) const {
  return renderer == o.renderer && picture == o.picture && size == o.size && rotation == o.rotation && flipX == o.flipX &&
         flipY == o.flipY && color == o.color && direction == o.direction && vanish == o.vanish && lift == o.lift &&
         cells == o.cells && cellSize == o.cellSize;
}

SceneryLayer::SceneryLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

SceneryLayer::~SceneryLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

// Measures from the positions the texture was painted at, not from the last frame's, so rounding
// never adds up over a long pan. If the first sprite went from x 100 to 103.4, the others must
// also have moved 3.4 within the tolerance, and the shift becomes 3. An empty list never matches,
// and `shift` is written only on success.
bool SceneryLayer::Matches(const std::vector<SpriteKey>& sprites, SDL_Point& shift) const {
  if (sprites.size() != painted_.size() || sprites.empty()) return false;
  const Vec2 d0 = sprites[0].screenCentre - painted_[0].screenCentre;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (!sprites[i].SameBut(painted_[i])) return false;
    const Vec2 d = sprites[i].screenCentre - painted_[i].screenCentre;
    if (std::fabs(d.x - d0.x) > kShiftTolerance || std::fabs(d.y - d0.y) > kShiftTolerance) return false;
  }
  shift = {static_cast<int>(std::lround(d0.x)), static_cast<int>(std::lround(d0.y))};
  return true;
}

SceneryLayer::Plan SceneryLayer::Prepare(const FrameKey& frame, std::vector<SpriteKey> sprites) {
  if (valid_ && frame == frame_ && Matches(sprites, shift_)) {
    lastFrame_ = frame;
    last_ = std::move(sprites);
    return Plan::Copy;
  }
  // Stillness needs exactly equal positions; a common shift does not count. From a fresh layer,
  // three identical frames give Direct, Paint, then Copy.
  bool still = frame == lastFrame_ && sprites.size() == last_.size() && !sprites.empty();
  for (std::size_t i = 0; still && i < sprites.size(); ++i)
    still = sprites[i].SameBut(last_[i]) && sprites[i].screenCentre == last_[i].screenCentre;
  lastFrame_ = frame;
  last_ = sprites;
  // Dropped before the keys are replaced, so new keys are never paired with the old pixels if
  // Paint fails or is not called.
  valid_ = false;
  if (!still || frame.width <= 0 || frame.height <= 0 || !SDL_RenderTargetSupported(renderer_)) return Plan::Direct;
  frame_ = frame;
  painted_ = std::move(sprites);
  return Plan::Paint;
}

bool SceneryLayer::Paint(const DrawRecord& layer) {
  if (!texture_ || textureW_ != frame_.width || textureH_ != frame_.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_RendererInfo info{};
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, frame_.width, frame_.height);
    textureW_ = texture_ ? frame_.width : 0;
    textureH_ = texture_ ? frame_.height : 0;
    if (!texture_) {
      valid_ = false;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  // Setting a target changes the viewport too, so the caller's viewport is put back after its
  // target.
  SDL_Texture* const savedTarget = SDL_GetRenderTarget(renderer_);
  SDL_Rect savedViewport{};
  SDL_RenderGetViewport(renderer_, &savedViewport);
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
    valid_ = false;
    return false;
  }
  SDL_RenderSetViewport(renderer_, nullptr);
  layer.Replay(renderer_);
  SDL_SetRenderTarget(renderer_, savedTarget);
  SDL_RenderSetViewport(renderer_, &savedViewport);
  // A repaint can reuse the same texture pointer; the new serial tells its fresh pixels from the
  // old ones.
  serial_ = NewTextureSerial();
  valid_ = true;
  shift_ = {0, 0};
  return true;
}

void SceneryLayer::CopyInto(DrawRecord& frame) const {
  frame.Item(this);
  // Shifted, the texture leaves a strip of the frame uncovered; the background shows there.
  if (shift_.x != 0 || shift_.y != 0)
    frame.Fill(nullptr, {Channel(frame_.background.r), Channel(frame_.background.g), Channel(frame_.background.b), 255},
               SDL_BLENDMODE_NONE);
  const SDL_FRect to{static_cast<float>(shift_.x), static_cast<float>(shift_.y), static_cast<float>(frame_.width),
                     static_cast<float>(frame_.height)};
  frame.Copy(texture_, serial_, nullptr, to, {255, 255, 255, 255});
}

// With last_ empty, the next frame cannot count as still: it is drawn directly, and painting waits
// for a repeat.
void SceneryLayer::Invalidate() {
  valid_ = false;
  last_.clear();
}

}  // namespace sg
