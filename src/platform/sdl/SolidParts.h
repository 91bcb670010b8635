#pragma once
// A painted picture cut for a cheap copy: its large fully opaque rectangles, which the software
// renderer copies row by row without blending, its large fully transparent ones, which need no
// copy at all, and the rest of its box in rectangles that are blended as before. Together they
// cover the box exactly once, so the copy lands the same pixels.

#include <cstdint>
#include <vector>

namespace sg {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct SolidParts {
  std::vector<PixelRect> solid;    // every pixel of these has alpha 255
  std::vector<PixelRect> empty;    // every pixel of these has alpha 0
  std::vector<PixelRect> blended;  // the rest of the box
};

/// The parts of a `w` x `h` picture of ARGB words (`pitch` words a row). Every list is empty when
/// cutting would not pay: a small picture, or one with no large opaque or transparent block.
SolidParts FindSolidParts(const std::uint32_t* pixels, int w, int h, int pitch);

}  // namespace sg
