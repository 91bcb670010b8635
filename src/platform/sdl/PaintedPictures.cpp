/*
 * Rasterises collected polygons with Cairo into SDL textures, keeps those in kept_ under a 64-bit
 * key and sends copies of them to out_. Begin clears the three polygon arrays, Add fills them, and
 * End hashes them, or takes the caller's recipe, mixes in the quarter-pixel phase and paints only
 * on a miss. Copy stamps a picture with frame_, and both the cutting into parts and the dropping
 * of old pictures go by that stamp. EndFrame therefore has to run once per frame, after the
 * recorded copies have been drawn.
 */
#include "platform/sdl/PaintedPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>

#include "platform/sdl/SolidParts.h"

namespace sg {

namespace {
constexpr float kPhaseSteps = 4;  // a picture's place is kept to a quarter of a pixel
constexpr int kMaxSide = 8192;
constexpr int kMinCutArea = 1600;   // pixels; smaller pictures are always copied whole
constexpr int kCutsPerFrame = 8;    // cutting is spread over frames after a new screen shows

// Rounds to the nearest step, so 0.5 gives 128, and clamps first because a value outside 0 to 1
// would not fit the eight-bit cast.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Cairo keeps premultiplied alpha; SDL's blend wants it straight.
void Unpremultiply(unsigned char* data, int w, int h, int stride) {
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      if (a == 0 || a == 255) continue;
      // Adding a / 2 rounds to nearest: a channel of 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128.
      auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
  }
}
}  // namespace

PictureRecipe& PictureRecipe::Add(float f) {
  std::uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  return Add(w);
}

// The length goes in first, so that "ab" then "c" does not feed the same words as "a" then "bc".
PictureRecipe& PictureRecipe::Add(std::string_view text) {
  Add(static_cast<std::uint32_t>(text.size()));
  for (unsigned char c : text) Add(std::uint32_t{c});
  return *this;
}

std::size_t PaintedPictures::Picture::Pixels() const {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

// Picture has no destructor that does this, so Free must come before its entry leaves kept_, or
// the texture leaks.
void PaintedPictures::Picture::Free() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  uncut = {};
}

PaintedPictures::PaintedPictures(SDL_Renderer* renderer) : renderer_(renderer), immediate_(renderer), out_(&immediate_) {}

PaintedPictures::~PaintedPictures() { Clear(); }

void PaintedPictures::Begin() {
  points_.clear();
  counts_.clear();
  colours_.clear();
}

void PaintedPictures::Add(const std::vector<Vec2>& points, Color colour) {
  // Skipped polygons leave no trace in the arrays, so points_, counts_ and colours_ stay in step
  // and a picture made only of such polygons counts as empty.
  if (points.size() < 3 || colour.a <= 0) return;
  for (Vec2 p : points) points_.insert(points_.end(), {p.x, p.y});
  counts_.push_back(static_cast<std::uint32_t>(points.size()));
  colours_.push_back(colour);
}

// An anchor at 10.3 gives whole 10 and phase 0.25. At 10.9 the fraction rounds up to 1.0 while
// whole stays 10, so the picture is painted a full pixel further along instead of being moved by
// the copy.
PaintedPictures::Place PaintedPictures::PlaceOf(Vec2 anchor) {
  const Vec2 whole{std::floor(anchor.x), std::floor(anchor.y)};
  return {whole, {std::round((anchor.x - whole.x) * kPhaseSteps) / kPhaseSteps,
                  std::round((anchor.y - whole.y) * kPhaseSteps) / kPhaseSteps}};
}

std::uint64_t PaintedPictures::KeyOf(std::uint64_t recipe, Vec2 phase) {
  PictureRecipe key;
  key.Add(static_cast<std::uint32_t>(recipe)).Add(static_cast<std::uint32_t>(recipe >> 32)).Add(phase);
  return key.key;
}

void PaintedPictures::End(Vec2 anchor, float alpha) {
  if (counts_.empty() || alpha <= 0) return;
  PictureRecipe polygons;
  for (std::uint32_t n : counts_) polygons.Add(n);
  for (float f : points_) polygons.Add(f);
  // Colours are hashed as eight-bit channels, so two that round to the same bytes share one
  // picture.
  for (Color c : colours_)
    polygons.Add(static_cast<std::uint32_t>(Channel(c.r)) | Channel(c.g) << 8 | Channel(c.b) << 16 |
                 static_cast<std::uint32_t>(Channel(c.a)) << 24);
  if (!CopyKept(polygons.key, anchor, alpha)) End(anchor, alpha, polygons.key);
}

// True means the recipe is settled, even if the kept picture is empty or alpha is 0 and nothing is
// drawn.
bool PaintedPictures::CopyKept(std::uint64_t recipe, Vec2 anchor, float alpha) {
  const Place at = PlaceOf(anchor);
  const auto it = kept_.find(KeyOf(recipe, at.phase));
  if (it == kept_.end()) return false;
  Copy(it->second, at, alpha);
  return true;
}

void PaintedPictures::End(Vec2 anchor, float alpha, std::uint64_t recipe) {
  const Place at = PlaceOf(anchor);
  const std::uint64_t key = KeyOf(recipe, at.phase);
  if (const auto kept = kept_.find(key); kept != kept_.end()) {
    Copy(kept->second, at, alpha);
    return;
  }
  // A recipe that paints nothing is kept as well, so it is not worked out again every frame.
  Picture painted = counts_.empty() ? Picture{} : Paint(at.phase);
  // A picture that has polygons but got no texture is not kept, so the next End tries it again.
  if (!counts_.empty()) {
    ++painted_;
    if (!painted.texture) return;
  }
  keptPixels_ += painted.Pixels();
  // Stamped before Copy, which would otherwise see an older frame and could cut the picture in the
  // very frame that painted it.
  painted.lastUse = frame_;
  Copy(kept_.emplace(key, std::move(painted)).first->second, at, alpha);
}

void PaintedPictures::Copy(Picture& k, Place at, float alpha) {
  // A picture still wanted a frame after it was painted is likely to stay: cut it now.
  if (!k.uncut.empty() && k.lastUse != frame_ && cutsThisFrame_ < kCutsPerFrame) CutUp(k);
  // Must follow the test above, which needs the previous stamp. It also comes before the alpha
  // test, so a picture faded to nothing stays kept.
  k.lastUse = frame_;
  if (!k.texture || alpha <= 0) return;
  const std::uint8_t alpha8 = Channel(alpha);
  const SDL_Color mod{255, 255, 255, alpha8};
  const int x = static_cast<int>(at.whole.x) + k.left, y = static_cast<int>(at.whole.y) + k.top;
  auto place = [x, y](const SDL_Rect& part) {
    return SDL_FRect{static_cast<float>(x + part.x), static_cast<float>(y + part.y), static_cast<float>(part.w),
                     static_cast<float>(part.h)};
  };
  if (!k.cut) {
    out_->Copy(k.texture, k.serial, nullptr, place({0, 0, k.w, k.h}), mod, SDL_BLENDMODE_BLEND);
    return;
  }
  // An opaque pixel blended at full alpha is the picture's own colour: the same as a plain copy.
  // Faded, the opaque blocks are blended like the rest.
  const SDL_BlendMode solid = alpha8 == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  for (const SDL_Rect& part : k.solidParts) out_->Copy(k.texture, k.serial, &part, place(part), mod, solid);
  for (const SDL_Rect& part : k.blendedParts) out_->Copy(k.texture, k.serial, &part, place(part), mod, SDL_BLENDMODE_BLEND);
}

void PaintedPictures::CutUp(Picture& k) {
  ++cutsThisFrame_;
  // Taking the pixels out leaves uncut empty, so a picture is examined once, whatever the result.
  const std::vector<std::uint32_t> pixels = std::move(k.uncut);
  k.uncut = {};
  const SolidParts parts = FindSolidParts(pixels.data(), k.w, k.h, k.w);
  // With neither solid nor empty blocks every part would be blended, so the single whole copy
  // stays.
  if (parts.solid.empty() && parts.empty.empty()) return;
  for (const PixelRect& r : parts.solid) k.solidParts.push_back({r.x, r.y, r.w, r.h});
  for (const PixelRect& r : parts.blended) k.blendedParts.push_back({r.x, r.y, r.w, r.h});
  k.cut = true;
  ++cut_;
}

PaintedPictures::Picture PaintedPictures::Paint(Vec2 phase) const {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (std::size_t i = 0; i < points_.size(); i += 2) {
    minX = std::min(minX, points_[i]), maxX = std::max(maxX, points_[i]);
    minY = std::min(minY, points_[i + 1]), maxY = std::max(maxY, points_[i + 1]);
  }
  Picture k;
  // One pixel of margin all round holds the soft edge.
  k.left = static_cast<int>(std::floor(minX + phase.x)) - 1;
  k.top = static_cast<int>(std::floor(minY + phase.y)) - 1;
  // With minX -3.2, maxX 5.1 and phase 0.25, left is floor(-2.95) - 1 = -4 and w is ceil(5.35) + 1
  // + 4 = 11.
  k.w = static_cast<int>(std::ceil(maxX + phase.x)) + 1 - k.left;
  k.h = static_cast<int>(std::ceil(maxY + phase.y)) + 1 - k.top;
  if (k.w <= 0 || k.h <= 0 || k.w > kMaxSide || k.h > kMaxSide) return {};

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, k.w, k.h);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, phase.x - static_cast<double>(k.left), phase.y - static_cast<double>(k.top));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Neighbouring polygons of one colour are filled as one path, so no faint seam shows where
  // their soft edges meet (and overlapping translucent ones do not darken). Each goes round the
  // same way, so the winding rule fills their union.
  std::size_t at = 0;
  for (std::size_t i = 0; i < counts_.size();) {
    const Color c = colours_[i];
    cairo_new_path(cr);
    for (; i < counts_.size() && colours_[i] == c; ++i) {
      const std::uint32_t n = counts_[i];
      const float* p = &points_[at];
      at += 2 * n;
      float area = 0;
      for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t k2 = (j + 1) % n;
        // Twice the signed area: the square (0,0), (1,0), (1,1), (0,1) sums to 2 and the same
        // points in reverse to -2, which makes the next loop read them backwards.
        area += p[2 * j] * p[2 * k2 + 1] - p[2 * k2] * p[2 * j + 1];
      }
      for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t idx = area >= 0 ? j : n - 1 - j;
        if (j == 0)
          cairo_move_to(cr, p[2 * idx], p[2 * idx + 1]);
        else
          cairo_line_to(cr, p[2 * idx], p[2 * idx + 1]);
      }
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Unpremultiply(data, k.w, k.h, stride);
  // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888.
  k.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, k.w, k.h);
  if (k.texture) {
    k.serial = NewTextureSerial();
    SDL_UpdateTexture(k.texture, nullptr, data, stride);
    SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_BLEND);
    if (k.w * k.h >= kMinCutArea) {
      k.uncut.resize(static_cast<std::size_t>(k.w) * static_cast<std::size_t>(k.h));
      // Drops Cairo's row padding, since CutUp passes k.w as the stride.
      for (int row = 0; row < k.h; ++row) std::memcpy(&k.uncut[static_cast<std::size_t>(row * k.w)], data + row * stride, static_cast<std::size_t>(k.w) * 4);
    }
  }
  cairo_surface_destroy(surface);
  return k;
}

void PaintedPictures::EndFrame() {
  for (auto it = kept_.begin(); it != kept_.end();) {
    // A picture last copied in frame 100 survives the end of frame 220 and goes at the end of 221.
    if (frame_ - it->second.lastUse > kKeepFrames) {
      keptPixels_ -= it->second.Pixels();
      it->second.Free();
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
  // Trimming to half leaves room for new pictures, so going just over the budget does not start a
  // trim every frame.
  if (keptPixels_ > kPixelBudget) Trim(kPixelBudget / 2);
  ++frame_;
  cutsThisFrame_ = 0;
}

void PaintedPictures::Trim(std::size_t budget) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // last use, key
  byAge.reserve(kept_.size());
  for (const auto& [key, k] : kept_) byAge.emplace_back(k.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [use, key] : byAge) {
    if (keptPixels_ <= budget) break;
    Picture& k = kept_.at(key);
    keptPixels_ -= k.Pixels();
    k.Free();
    kept_.erase(key);
  }
}

void PaintedPictures::Clear() {
  for (auto& [key, k] : kept_) k.Free();
  kept_.clear();
  keptPixels_ = 0;
}

}  // namespace sg
