#include "platform/sdl/SolidParts.h"

#include <algorithm>

namespace sg {

namespace {
// Each extra copy costs about as much as blending a few hundred pixels, so only blocks well above
// that are taken, and only a few of them.
constexpr int kMinBlockArea = 1600;
constexpr std::size_t kMaxSolid = 4;
constexpr std::size_t kMaxEmpty = 3;
constexpr std::size_t kMaxCopies = 12;
// The search runs on tiles of this many pixels a side, then each rectangle grows to the pixel.
constexpr int kTile = 4;  // the tile loop below reads four pixels at a time

enum Kind : std::uint8_t { kPartial, kOpaque, kEmpty };

struct Grid {
  int w = 0, h = 0;
  std::vector<std::uint8_t> cells;
  std::uint8_t& At(int x, int y) { return cells[static_cast<std::size_t>(y * w + x)]; }
  std::uint8_t At(int x, int y) const { return cells[static_cast<std::size_t>(y * w + x)]; }
};

// The largest rectangle of cells of `kind`: each row's column heights of such cells ending there,
// and the largest rectangle under that histogram.
PixelRect Largest(const Grid& g, std::uint8_t kind) {
  std::vector<int> height(static_cast<std::size_t>(g.w), 0);
  std::vector<int> stack;
  stack.reserve(static_cast<std::size_t>(g.w) + 1);
  PixelRect best;
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w; ++x) height[x] = g.At(x, y) == kind ? height[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= g.w; ++x) {
      const int hx = x < g.w ? height[x] : 0;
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

bool All(const Grid& px, int x0, int y0, int w, int h, std::uint8_t kind) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (px.At(x, y) != kind) return false;
  return true;
}

// A tile rectangle in pixels, grown a pixel at a time on each side while the new row or column
// is all of `kind` and not yet taken.
PixelRect Grow(const Grid& px, PixelRect tiles, std::uint8_t kind) {
  PixelRect r{tiles.x * kTile, tiles.y * kTile, tiles.w * kTile, tiles.h * kTile};
  for (bool grew = true; grew;) {
    grew = false;
    if (r.x > 0 && All(px, r.x - 1, r.y, 1, r.h, kind)) --r.x, ++r.w, grew = true;
    if (r.x + r.w < px.w && All(px, r.x + r.w, r.y, 1, r.h, kind)) ++r.w, grew = true;
    if (r.y > 0 && All(px, r.x, r.y - 1, r.w, 1, kind)) --r.y, ++r.h, grew = true;
    if (r.y + r.h < px.h && All(px, r.x, r.y + r.h, r.w, 1, kind)) ++r.h, grew = true;
  }
  return r;
}

// Takes up to `most` large rectangles of `kind`, marking them taken in both grids.
void Take(Grid& px, Grid& tiles, std::uint8_t kind, std::size_t most, std::vector<PixelRect>& out) {
  for (std::size_t n = 0; n < most; ++n) {
    const PixelRect t = Largest(tiles, kind);
    if (t.w * t.h * kTile * kTile < kMinBlockArea) return;
    const PixelRect r = Grow(px, t, kind);
    out.push_back(r);
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(px.cells.begin() + y * px.w + r.x, r.w, std::uint8_t{kPartial});
    for (int y = r.y / kTile; y < (r.y + r.h + kTile - 1) / kTile && y < tiles.h; ++y)
      for (int x = r.x / kTile; x < (r.x + r.w + kTile - 1) / kTile && x < tiles.w; ++x) tiles.At(x, y) = kPartial;
  }
}

// The box less the taken rectangles, as bands between their top and bottom edges, a band's gaps
// continuing the ones above it where they line up.
std::vector<PixelRect> Rest(int w, int h, const std::vector<PixelRect>& taken) {
  std::vector<int> ys{0, h};
  for (const PixelRect& r : taken) ys.insert(ys.end(), {r.y, r.y + r.h});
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
    for (const PixelRect& r : taken)
      if (r.y <= y0 && r.y + r.h >= y1) covered.emplace_back(r.x, r.x + r.w);
    std::sort(covered.begin(), covered.end());
    next.clear();
    int x = 0;
    covered.emplace_back(w, w);
    for (const auto& span : covered) {
      const int c0 = span.first, c1 = span.second;  // named, since clang 14 cannot capture a structured binding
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
  if (w < kTile || h < kTile || w * h < kMinBlockArea) return {};
  Grid px{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
  Grid tiles{w / kTile, h / kTile, std::vector<std::uint8_t>(static_cast<std::size_t>(w / kTile) * static_cast<std::size_t>(h / kTile))};
  // Each tile gathers a bit for every kind of pixel in it: one bit alone is a tile of that kind.
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint8_t* kinds = &px.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = row[x] >> 24;
      kinds[x] = static_cast<std::uint8_t>((a == 255) * kOpaque + (a == 0) * kEmpty);
    }
    if (y >= tiles.h * kTile) continue;
    std::uint8_t* bits = &tiles.cells[static_cast<std::size_t>(y / kTile) * static_cast<std::size_t>(tiles.w)];
    for (int t = 0; t < tiles.w; ++t) {
      const std::uint8_t* k = kinds + t * kTile;
      bits[t] |= static_cast<std::uint8_t>(1u << k[0] | 1u << k[1] | 1u << k[2] | 1u << k[3]);
    }
  }
  for (std::uint8_t& t : tiles.cells) t = t == 1u << kOpaque ? kOpaque : t == 1u << kEmpty ? kEmpty : kPartial;
  SolidParts parts;
  Take(px, tiles, kOpaque, kMaxSolid, parts.solid);
  Take(px, tiles, kEmpty, kMaxEmpty, parts.empty);
  if (parts.solid.empty() && parts.empty.empty()) return {};
  auto cut = [&] {
    std::vector<PixelRect> taken = parts.solid;
    taken.insert(taken.end(), parts.empty.begin(), parts.empty.end());
    parts.blended = Rest(w, h, taken);
  };
  cut();
  // Each rectangle taken adds strips around it; stop before the copies cost more than they save.
  while (parts.solid.size() + parts.blended.size() > kMaxCopies && parts.solid.size() + parts.empty.size() > 1) {
    (parts.empty.empty() ? parts.solid : parts.empty).pop_back();
    cut();
  }
  if (parts.solid.size() + parts.blended.size() > kMaxCopies) return {};
  return parts;
}

}  // namespace sg
