#include "platform/sdl/SolidParts.h"

#include <algorithm>

namespace sg {

namespace {
// Each extra copy costs about as much as blending a few hundred pixels, so only blocks well above
// that are taken, and only a few of them.
constexpr int kMinSolidArea = 1600;
constexpr std::size_t kMaxSolid = 4;
constexpr std::size_t kMaxCopies = 12;

// The largest rectangle of marked cells: each row's column heights of marks ending there, and
// the largest rectangle under that histogram.
PixelRect Largest(const std::vector<std::uint8_t>& mask, int w, int h) {
  std::vector<int> height(static_cast<std::size_t>(w), 0);
  std::vector<int> stack;
  PixelRect best;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) height[x] = mask[static_cast<std::size_t>(y * w + x)] ? height[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int hx = x < w ? height[x] : 0;
      while (!stack.empty() && height[stack.back()] >= hx) {
        const int top = height[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (top * (x - left) > best.w * best.h) best = {left, y - top + 1, x - left, top};
      }
      stack.push_back(x);
    }
  }
  return best;
}

// The box less the solid rectangles, as bands between their top and bottom edges, a band's gaps
// continuing the ones above it where they line up.
std::vector<PixelRect> Rest(int w, int h, const std::vector<PixelRect>& solid) {
  std::vector<int> ys{0, h};
  for (const PixelRect& r : solid) ys.insert(ys.end(), {r.y, r.y + r.h});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  struct Open {
    int x0, x1, y0;
  };
  std::vector<PixelRect> out;
  std::vector<Open> open, next;
  for (std::size_t b = 0; b + 1 < ys.size(); ++b) {
    const int y0 = ys[b], y1 = ys[b + 1];
    std::vector<std::pair<int, int>> covered;
    for (const PixelRect& r : solid)
      if (r.y <= y0 && r.y + r.h >= y1) covered.emplace_back(r.x, r.x + r.w);
    std::sort(covered.begin(), covered.end());
    next.clear();
    int x = 0;
    covered.emplace_back(w, w);
    for (auto [c0, c1] : covered) {
      if (c0 > x) {
        const auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.x0 == x && o.x1 == c0; });
        next.push_back({x, c0, same != open.end() ? same->y0 : y0});
        if (same != open.end()) open.erase(same);
      }
      x = std::max(x, c1);
    }
    for (const Open& o : open) out.push_back({o.x0, o.y0, o.x1 - o.x0, y0 - o.y0});
    std::swap(open, next);
  }
  for (const Open& o : open) out.push_back({o.x0, o.y0, o.x1 - o.x0, h - o.y0});
  return out;
}
}  // namespace

SolidParts FindSolidParts(const std::uint32_t* pixels, int w, int h, int pitch) {
  if (w <= 0 || h <= 0 || w * h < kMinSolidArea) return {};
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask[static_cast<std::size_t>(y * w + x)] = (pixels[y * pitch + x] >> 24) == 255;
  SolidParts parts;
  while (parts.solid.size() < kMaxSolid) {
    const PixelRect r = Largest(mask, w, h);
    if (r.w * r.h < kMinSolidArea) break;
    parts.solid.push_back(r);
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(mask.begin() + y * w + r.x, r.w, std::uint8_t{0});
  }
  if (parts.solid.empty()) return {};
  parts.blended = Rest(w, h, parts.solid);
  // Each rectangle taken adds strips around it; stop before the copies cost more than they save.
  while (parts.solid.size() + parts.blended.size() > kMaxCopies && parts.solid.size() > 1) {
    parts.solid.pop_back();
    parts.blended = Rest(w, h, parts.solid);
  }
  if (parts.solid.size() + parts.blended.size() > kMaxCopies) return {};
  return parts;
}

}  // namespace sg
