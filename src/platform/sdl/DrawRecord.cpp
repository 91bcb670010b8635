/*
 * Records a frame's fills and texture copies as ops grouped into spans, finds where two such
 * frames differ, and repaints just those places. A frame goes through Begin, then Item, Clip and
 * Fill or Copy for each object; Add stamps every op with the current clip and derives its bounds
 * and covers. Changes pairs the spans of two records by id and reduces the differences to a few
 * rectangles, which Replay paints by passing each one to Execute as a further clip. A record built
 * on a renderer stores nothing and paints each op at once.
 */
#include "platform/sdl/DrawRecord.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

namespace sg {

namespace {

// Widened to 64 bits before multiplying, as 50000 by 50000 already overflows an int.
std::int64_t Area(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0 ? 0 : std::int64_t{r.w} * r.h; }

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// An empty side is ignored rather than joined, so a default rectangle at the origin can start a
// running union without dragging it to 0,0.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersection(a, b)); }

// The whole pixels a float rectangle surely covers.
SDL_Rect Inside(const SDL_FRect& r) {
  // Rounds inwards: x 1.2 with width 3.5 ends at 4.7, so the covered pixels run from 2 up to 4, a
  // width of 2. A rectangle thinner than a pixel may give zero size.
  const int x0 = static_cast<int>(std::ceil(r.x)), y0 = static_cast<int>(std::ceil(r.y));
  const int x1 = static_cast<int>(std::floor(r.x + r.w)), y1 = static_cast<int>(std::floor(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Shared edges count as inside. A default, empty `outer` at the origin holds no rectangle that has
// an area, so ops without `covers` are never chosen as a starting point in Replay.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Every pixel a float rectangle can touch: SDL's renderers truncate, round or filter, never
// beyond the pixels around its edges.
SDL_Rect Cover(const SDL_FRect& r) {
  // Rounds outwards and adds a pixel on each side: x 1.2 with width 3.5 gives 0 up to 6. Bounds
  // that are too large only cost extra painting; too small ones would leave stale pixels.
  const int x0 = static_cast<int>(std::floor(r.x)) - 1, y0 = static_cast<int>(std::floor(r.y)) - 1;
  const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 1, y1 = static_cast<int>(std::ceil(r.y + r.h)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Paints one call, clipped to `within` as well as its own clip (null: no further clip).
void Execute(SDL_Renderer* renderer, const DrawOp& op, const SDL_Rect* within) {
  SDL_Rect clip{};
  const bool clipped = op.clipped || within;
  if (op.clipped && within) clip = Intersection(op.clip, *within);
  else if (op.clipped) clip = op.clip;
  else if (within) clip = *within;
  if (clipped && Empty(clip)) return;
  // The clip stays set on the renderer between calls, so each op sets its own, or null for none;
  // otherwise the previous op's clip would cut this one.
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  if (op.kind == DrawOp::Kind::Fill) {
    SDL_SetRenderDrawBlendMode(renderer, op.blend);
    SDL_SetRenderDrawColor(renderer, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
    SDL_RenderFillRectF(renderer, op.whole ? nullptr : &op.dst);
    return;
  }
  // Blend mode and mods belong to the texture, which several ops may share with different values,
  // so they are set again before every copy.
  SDL_SetTextureBlendMode(op.texture, op.blend);
  SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
  SDL_SetTextureAlphaMod(op.texture, op.colour.a);
  SDL_RenderCopyF(renderer, op.texture, op.whole ? nullptr : &op.src, &op.dst);
}

// Merges rectangles that cost no more together than apart, then the cheapest pairs until at
// most `most` are left.
void Merge(std::vector<SDL_Rect>& rects, std::size_t most) {
  // Empty rectangles go first so that a list of nothing else ends up empty, which Changes reports
  // as no difference.
  rects.erase(std::remove_if(rects.begin(), rects.end(), Empty), rects.end());
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const SDL_Rect u = Union(rects[i], rects[j]);
        // Two 10x10 squares side by side have a union of 200, no more than their sum, and merge;
        // with a gap of 5 between them the union is 250 and they stay apart. After a merge the
        // scan restarts, since the larger rectangle may now absorb one already passed.
        if (Area(u) > Area(rects[i]) + Area(rects[j])) continue;
        rects[i] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  // Each round joins the pair whose union adds the least area. `most` must be at least 1, because
  // a round needs two rectangles to join.
  while (rects.size() > most) {
    std::size_t bi = 0, bj = 1;
    std::int64_t best = INT64_MAX;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const std::int64_t waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (waste < best) best = waste, bi = i, bj = j;
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

// Positions (into `values`) of one longest strictly increasing run, in order.
std::vector<std::size_t> LongestIncreasing(const std::vector<std::uint32_t>& values) {
  // tails[k] is the position of the smallest value known to end an increasing run of k + 1 values,
  // and `previous` links each position to the one before it in its run. For values 0, 2, 3, 1 the
  // last value replaces 2 in `tails`, but following the links back from 3 still yields positions
  // 0, 1, 2.
  std::vector<std::size_t> tails, previous(values.size(), SIZE_MAX);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&](std::size_t t, std::uint32_t v) { return values[t] < v; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<std::size_t> run;
  for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i]) run.push_back(i);
  std::reverse(run.begin(), run.end());
  return run;
}

}  // namespace

std::uint64_t NewTextureSerial() {
  // Counting starts at 1, so no serial equals the 0 of a default DrawOp. Relaxed order is enough,
  // as only uniqueness matters.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Compares only fields that affect the painting: Add copies the last clip even into unclipped ops,
// so `clip` counts only when `clipped` is set, and `dst` or `src` is skipped where `whole` makes
// it unused.
bool DrawOp::SameAs(const DrawOp& o) const {
  if (kind != o.kind || whole != o.whole || clipped != o.clipped || !SameColour(colour, o.colour)) return false;
  if (clipped && !SameRect(clip, o.clip)) return false;
  if (blend != o.blend) return false;
  if (kind == Kind::Fill) return whole || SameRect(dst, o.dst);
  return serial == o.serial && SameRect(dst, o.dst) && (whole || SameRect(src, o.src));
}

void DrawRecord::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  ops_.clear();
  spans_.clear();
  clipped_ = false;
}

// Leaves a record with no ops, which Changes, given it as `before`, answers with the whole
// viewport.
void DrawRecord::Clear() { Begin(0, 0); }

void DrawRecord::Item(const void* id) {
  spans_.push_back({id, static_cast<std::uint32_t>(ops_.size()), 0, {}});
  clipped_ = false;
}

void DrawRecord::Clip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

void DrawRecord::Add(DrawOp op) {
  op.clipped = clipped_;
  op.clip = clip_;
  // Bounds and covers serve only stored ops, so immediate painting skips them.
  if (immediate_) {
    Execute(immediate_, op, nullptr);
    return;
  }
  SDL_Rect bounds = op.kind == DrawOp::Kind::Fill && op.whole ? SDL_Rect{0, 0, width_, height_} : Cover(op.dst);
  bounds = Intersection(bounds, {0, 0, width_, height_});
  if (op.clipped) bounds = Intersection(bounds, op.clip);
  op.bounds = bounds;
  // An unblended fill or copy replaces what it covers; the pixels at a stretched copy's edges
  // depend on its filtering.
  const bool replaces = op.blend == SDL_BLENDMODE_NONE && !op.stretched;
  if (replaces) op.covers = Intersection(op.kind == DrawOp::Kind::Fill && op.whole ? bounds : Intersection(Inside(op.dst), bounds), bounds);
  if (spans_.empty()) Item(nullptr);
  Span& span = spans_.back();
  ++span.count;
  // An op wholly outside the viewport or its clip adds no area but is still stored and counted, so
  // SameOps compares it too.
  span.bounds = Union(span.bounds, Empty(bounds) ? SDL_Rect{} : bounds);
  ops_.push_back(op);
}

void DrawRecord::Fill(const SDL_FRect* rect, SDL_Color colour, SDL_BlendMode blend) {
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.whole = rect == nullptr;
  if (rect) op.dst = *rect;
  op.colour = colour;
  op.blend = blend;
  Add(op);
}

void DrawRecord::Copy(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod,
                      std::optional<SDL_BlendMode> blend) {
  if (!texture) return;
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  op.texture = texture;
  op.serial = serial;
  op.whole = src == nullptr;
  int w = 0, h = 0;
  if (src) {
    op.src = *src;
    w = src->w, h = src->h;
  } else {
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  }
  op.dst = dst;
  op.colour = mod;
  // The mode is settled here because Add needs it to work out `covers`. If it cannot be read,
  // blending is assumed, which keeps the copy from claiming to replace what lies under it.
  if (blend) op.blend = *blend;
  else if (SDL_GetTextureBlendMode(texture, &op.blend) != 0) op.blend = SDL_BLENDMODE_BLEND;
  op.stretched = static_cast<int>(dst.w) != w || static_cast<int>(dst.h) != h;
  Add(op);
}

// Spans refer to ops by index, so each copied span is shifted by the ops already here: with 5
// present, a span starting at 2 now starts at 7. Bounds are taken over unchanged, which is why
// both records need the same viewport size.
void DrawRecord::Append(const DrawRecord& other) {
  const auto offset = static_cast<std::uint32_t>(ops_.size());
  ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
  for (Span s : other.spans_) {
    s.first += offset;
    spans_.push_back(s);
  }
  clipped_ = false;
}

void DrawRecord::Replay(SDL_Renderer* renderer) const {
  for (const DrawOp& op : ops_) Execute(renderer, op, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawRecord::Replay(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects) const {
  for (const SDL_Rect& r : rects) {
    // Searches from the last op backwards for one that replaces all of `r`; if there is none,
    // painting starts at the first op.
    std::size_t first = 0;
    for (std::size_t i = ops_.size(); i-- > 0;)
      if (Contains(ops_[i].covers, r)) {
        first = i;
        break;
      }
    for (std::size_t i = first; i < ops_.size(); ++i)
      if (Overlap(ops_[i].bounds, r)) Execute(renderer, ops_[i], &r);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

bool DrawRecord::SameOps(const Span& a, const DrawRecord& other, const Span& b) const {
  if (a.count != b.count) return false;
  for (std::uint32_t i = 0; i < a.count; ++i)
    if (!ops_[a.first + i].SameAs(other.ops_[b.first + i])) return false;
  return true;
}

// Repeats until a pass changes nothing, since growing over one stretched copy can make the
// rectangle touch another. It ends because a copy already held whole no longer counts.
void DrawRecord::GrowOverStretched(std::vector<SDL_Rect>& rects) const {
  for (SDL_Rect& r : rects)
    for (bool grown = true; grown;) {
      grown = false;
      for (const DrawOp& op : ops_)
        if (op.stretched && Overlap(op.bounds, r) && !Contains(r, op.bounds)) {
          r = Union(r, op.bounds);
          grown = true;
        }
    }
}

std::vector<SDL_Rect> DrawRecord::Changes(const DrawRecord& before, const DrawRecord& now) {
  const SDL_Rect whole{0, 0, now.width_, now.height_};
  if (before.width_ != now.width_ || before.height_ != now.height_ || before.ops_.empty()) return {whole};
  std::unordered_map<const void*, std::uint32_t> oldIndex;
  oldIndex.reserve(before.spans_.size());
  constexpr std::uint32_t kTwice = UINT32_MAX;  // an id drawn twice is matched by nothing
  for (std::uint32_t j = 0; j < before.spans_.size(); ++j) {
    const auto [it, fresh] = oldIndex.try_emplace(before.spans_[j].id, j);
    if (!fresh) it->second = kTwice;
  }
  std::vector<SDL_Rect> changed;
  std::vector<char> matched(before.spans_.size(), 0);
  std::vector<std::uint32_t> keptOld;  // the old places of the spans that stayed the same, in new order
  std::vector<std::uint32_t> keptNew;
  for (std::uint32_t i = 0; i < now.spans_.size(); ++i) {
    const Span& s = now.spans_[i];
    const auto it = oldIndex.find(s.id);
    // An id new to this frame, ambiguous in the old one, or already paired has no counterpart, so
    // its whole area counts as changed.
    if (it == oldIndex.end() || it->second == kTwice || matched[it->second]) {
      changed.push_back(s.bounds);
      continue;
    }
    const Span& old = before.spans_[it->second];
    matched[it->second] = 1;
    if (now.SameOps(s, before, old)) {
      keptOld.push_back(it->second);
      keptNew.push_back(i);
    } else {
      // Both areas are needed: the new one to draw the object, the old one to remove what it left
      // behind.
      changed.push_back(s.bounds);
      changed.push_back(old.bounds);
    }
  }
  for (std::uint32_t j = 0; j < before.spans_.size(); ++j)
    if (!matched[j]) changed.push_back(before.spans_[j].bounds);
  // Unchanged objects that changed places in the order: all but the longest run in the old order.
  const std::vector<std::size_t> inOrder = LongestIncreasing(keptOld);
  std::vector<char> stays(keptOld.size(), 0);
  for (std::size_t k : inOrder) stays[k] = 1;
  for (std::size_t k = 0; k < keptOld.size(); ++k)
    if (!stays[k]) changed.push_back(now.spans_[keptNew[k]].bounds);

  Merge(changed, kMaxRects);
  if (changed.empty()) return {};
  now.GrowOverStretched(changed);
  // Growing can make rectangles overlap, so they are merged once more.
  Merge(changed, kMaxRects);
  std::int64_t covered = 0;
  for (const SDL_Rect& r : changed) covered += Area(r);
  // In a 1000 by 1000 frame, more than 600000 changed pixels repaint everything; overlapping
  // rectangles count their shared pixels twice.
  if (static_cast<float>(covered) > kWholeShare * static_cast<float>(Area(whole))) return {whole};
  return changed;
}

}  // namespace sg
