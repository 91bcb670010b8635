#pragma once
// Pictures painted anti-aliased with Cairo and kept as textures that SDL copies into each frame.
//
// A picture is collected as its polygons in pixels around an anchor (Begin, Add, End). Its key is
// the polygons themselves, with the anchor's fraction of a pixel rounded to a quarter: a picture
// that only moves (a dragged piece, a board that shakes) is painted once per quarter-pixel phase
// and then only copied. The picture's overall alpha is applied by the copy, so a fade costs
// nothing either. Pictures not copied for a while are dropped, and so are the oldest ones when
// the kept pixels pass a budget.
//
// A large picture that stays on screen has its opaque blocks copied without blending, which on
// the software renderer costs a fraction of a blend, and its transparent blocks not at all; the
// rest is blended.
//
// A caller that knows everything a picture's polygons depend on can name it by a recipe instead
// (CopyKept, then End with the recipe on a miss): a kept picture is then copied without working
// out its polygons at all.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"
#include "platform/sdl/DrawRecord.h"

namespace sg {

/// A 64-bit key built up from everything a picture depends on (FNV-1a over 32-bit words).
struct PictureRecipe {
  std::uint64_t key = 1469598103934665603ull;
  PictureRecipe& Add(std::uint32_t word) {
    key ^= word;
    key *= 1099511628211ull;
    return *this;
  }
  PictureRecipe& Add(float f);
  PictureRecipe& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  PictureRecipe& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  PictureRecipe& Add(std::string_view text);
};

class PaintedPictures final {
 public:
  /// Frames a picture is kept after its last copy.
  static constexpr std::uint64_t kKeepFrames = 120;
  /// Pixels kept in all, about 64 MB.
  static constexpr std::size_t kPixelBudget = 16u << 20;

  explicit PaintedPictures(SDL_Renderer* renderer);
  ~PaintedPictures();
  PaintedPictures(const PaintedPictures&) = delete;
  PaintedPictures& operator=(const PaintedPictures&) = delete;

  /// Where the copies go: into `record`, or (null, the default) straight onto the renderer.
  /// A recorded copy's texture lives until the frame's EndFrame.
  void CopyInto(DrawRecord* record) { out_ = record ? record : &immediate_; }

  /// Starts a picture.
  void Begin();
  /// A convex polygon of the picture, in pixels from its anchor (y down), with its colour.
  void Add(const std::vector<Vec2>& points, Color colour);
  /// Copies the picture into the frame with its anchor at `anchor` (pixels) and its alpha
  /// multiplied by `alpha`, painting it first if it is not kept.
  void End(Vec2 anchor, float alpha = 1);
  /// Copies the picture kept under `recipe` with its anchor at `anchor`, as End would; false when
  /// none is kept for this anchor's fraction of a pixel: then collect it and End it with the recipe.
  bool CopyKept(std::uint64_t recipe, Vec2 anchor, float alpha = 1);
  /// Ends a picture collected for `recipe`, which names it from now on.
  void End(Vec2 anchor, float alpha, std::uint64_t recipe);
  /// Ends a frame: drops pictures that were not copied for a while.
  void EndFrame();
  /// Drops every picture (after the renderer lost its textures, say).
  void Clear();

  std::size_t KeptCount() const { return kept_.size(); }
  /// Pictures painted since the start (a copy of a kept one does not count).
  std::uint64_t Painted() const { return painted_; }
  /// Pictures cut into parts since the start.
  std::uint64_t Cut() const { return cut_; }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    int left = 0, top = 0, w = 0, h = 0;  // from the anchor's whole pixel
    std::uint64_t lastUse = 0;
    // A large picture that is copied again in a later frame is cut into parts (see SolidParts):
    // its transparent blocks are skipped, and at full alpha its opaque blocks are copied without
    // blending. Until then it keeps its pixels for the cutting.
    std::vector<std::uint32_t> uncut;
    bool cut = false;
    std::vector<SDL_Rect> solidParts, blendedParts;
    std::size_t Pixels() const;
    void Free();
  };
  struct Place {
    Vec2 whole, phase;  // the anchor's whole pixel and its fraction, rounded to a step
  };
  static Place PlaceOf(Vec2 anchor);
  static std::uint64_t KeyOf(std::uint64_t recipe, Vec2 phase);
  void Copy(Picture& k, Place at, float alpha);
  void CutUp(Picture& k);
  Picture Paint(Vec2 phase) const;
  void Trim(std::size_t budget);

  SDL_Renderer* renderer_;
  DrawRecord immediate_;
  DrawRecord* out_;
  std::vector<float> points_;  // x, y pairs of every polygon in turn
  std::vector<std::uint32_t> counts_;
  std::vector<Color> colours_;
  std::unordered_map<std::uint64_t, Picture> kept_;
  std::size_t keptPixels_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t painted_ = 0;
  int cutsThisFrame_ = 0;
  std::uint64_t cut_ = 0;
};

}  // namespace sg
