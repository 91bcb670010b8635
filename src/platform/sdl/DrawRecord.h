#pragma once
// A frame kept as the SDL calls that paint it (fills and texture copies, each with its clip), in
// order and grouped by the scene object they draw. Two frames held side by side tell where the
// picture can differ: the rectangles of the objects whose calls changed, appeared, went or changed
// places in the order. Painting only those rectangles, every call that touches them clipped to
// them, gives the picture the whole frame would, since the first call of every frame covers it
// opaquely and every call touches only the pixels of its bounds.
//
// A rectangle is painted from the last call that replaces all of it (an opaque fill, an unblended
// copy): what lies under that call cannot show.
//
// One exception to clipping: SDL's software renderer scales a stretched copy from the clipped
// part of its source, rounding differently from the whole copy, so a rectangle that touches a
// stretched copy grows to hold all of it.
//
// A texture is named by a serial that stays with its pixels: a texture destroyed and another
// created at the same address are two textures.

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

namespace sg {

/// A new texture's serial, never given before.
std::uint64_t NewTextureSerial();

struct DrawOp {
  enum class Kind : std::uint8_t { Fill, Copy };
  Kind kind = Kind::Copy;
  bool whole = false;    // Fill: the whole viewport; Copy: the whole texture (src unused)
  bool clipped = false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Color colour{255, 255, 255, 255};      // Fill: its colour; Copy: the colour and alpha mods
  SDL_Texture* texture = nullptr;
  std::uint64_t serial = 0;
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_Rect clip{};
  SDL_Rect bounds{};  // every pixel it can touch, inside the viewport and its clip
  SDL_Rect covers{};  // pixels it surely replaces whole (colour and alpha), whatever lies under them
  bool stretched = false;

  /// The same pixels from the same place (the texture by its serial).
  bool SameAs(const DrawOp& o) const;
};

class DrawRecord final {
 public:
  /// Frames of more rectangles than this are painted in fewer, larger ones.
  static constexpr std::size_t kMaxRects = 8;
  /// Changes that cover more than this share of the frame repaint all of it.
  static constexpr float kWholeShare = 0.6f;

  /// Recording; Replay paints it.
  DrawRecord() = default;
  /// Painting each call on `renderer` as it comes (no record kept).
  explicit DrawRecord(SDL_Renderer* renderer) : immediate_(renderer) {}

  /// Starts a frame of a viewport of this size.
  void Begin(int width, int height);
  /// The calls that follow draw the object `id` (until the next Item).
  void Item(const void* id);
  /// The clip of the calls that follow, in viewport pixels; null: none. Items start without one.
  void Clip(const SDL_Rect* clip);
  void Fill(const SDL_FRect* rect, SDL_Color colour, SDL_BlendMode blend);
  /// `src` null: the whole texture; `mod` is its colour and alpha mod; `blend` the copy's blend
  /// mode, if not the texture's own.
  void Copy(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod,
            std::optional<SDL_BlendMode> blend = std::nullopt);

  /// Adds the calls of `other` (recorded at this frame's size) after these, object by object.
  void Append(const DrawRecord& other);

  /// Paints every call, or only within `rects` (viewport pixels).
  void Replay(SDL_Renderer* renderer) const;
  void Replay(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects) const;

  /// Where the frame `now` can differ from `before` (both of one viewport size; otherwise the
  /// whole viewport), merged into at most kMaxRects rectangles, or the whole frame when they
  /// cover most of it. Empty: the frames look the same.
  static std::vector<SDL_Rect> Changes(const DrawRecord& before, const DrawRecord& now);

  std::size_t OpCount() const { return ops_.size(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Clear();

 private:
  struct Span {
    const void* id = nullptr;
    std::uint32_t first = 0, count = 0;
    SDL_Rect bounds{};
  };
  void Add(DrawOp op);
  bool SameOps(const Span& a, const DrawRecord& other, const Span& b) const;
  void GrowOverStretched(std::vector<SDL_Rect>& rects) const;

  SDL_Renderer* immediate_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<DrawOp> ops_;
  std::vector<Span> spans_;
  bool clipped_ = false;
  SDL_Rect clip_{};
};

}  // namespace sg
