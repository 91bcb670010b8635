#pragma once
// Pictures painted anti-aliased with Cairo and kept as textures that SDL copies into each frame.
//
// A picture is collected as its polygons in pixels around an anchor (Begin, Add, End). Its key is
// the polygons themselves, with the anchor's fraction of a pixel rounded to a quarter: a picture
// that only moves (a dragged piece, a board that shakes) is painted once per quarter-pixel phase
// and then only copied. The picture's overall alpha is applied by the copy, so a fade costs
// nothing either. Pictures not copied for a while are dropped, and so are the oldest ones when
// the kept pixels pass a budget.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"

namespace sg {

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

  /// Starts a picture.
  void Begin();
  /// A convex polygon of the picture, in pixels from its anchor (y down), with its colour.
  void Add(const std::vector<Vec2>& points, Color colour);
  /// Copies the picture into the frame with its anchor at `anchor` (pixels) and its alpha
  /// multiplied by `alpha`, painting it first if it is not kept.
  void End(Vec2 anchor, float alpha = 1);
  /// Ends a frame: drops pictures that were not copied for a while.
  void EndFrame();
  /// Drops every picture (after the renderer lost its textures, say).
  void Clear();

  std::size_t KeptCount() const { return kept_.size(); }
  /// Pictures painted since the start (a copy of a kept one does not count).
  std::uint64_t Painted() const { return painted_; }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int left = 0, top = 0, w = 0, h = 0;  // from the anchor's whole pixel
    std::uint64_t lastUse = 0;
  };
  Picture Paint(Vec2 phase) const;
  void Trim(std::size_t budget);

  SDL_Renderer* renderer_;
  std::vector<float> points_;  // x, y pairs of every polygon in turn
  std::vector<std::uint32_t> counts_;
  std::vector<Color> colours_;
  std::unordered_map<std::uint64_t, Picture> kept_;
  std::size_t keptPixels_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t painted_ = 0;
};

}  // namespace sg
