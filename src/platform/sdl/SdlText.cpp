/*
 * Turns runs of text into lines, renders each piece once as a texture and copies the textures out
 * through out_. Draw splits the runs at newlines, or lets Fit wrap and shrink them first, then
 * gathers pieces from Render, sums their sizes to place the block, and emits the copies. Ready
 * must succeed before that, as it starts SDL_ttf and tries the font; a failure sets failed_ for
 * good. Pointers handed out by Render and RenderOutlined point into cache_, so the cache may be
 * emptied only between uses.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "platform/Log.h"

namespace sg {

namespace {
constexpr std::size_t kMaxCachedLines = 256;  // labels that change every frame must not pile up
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;
constexpr SDL_Color kInk{24, 28, 40, 255};  // the ring round outlined labels

using Piece = SdlText::Piece;
using Pieces = SdlText::Pieces;
constexpr float kShrinkStep = 0.94f;  // each try of a fitted label's font is this much smaller

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Starts with one line and adds one per newline, so "a\n\nb" gives three lines with the middle one
// empty, and a newline at the end leaves an empty last line. Runs continue the current line: only
// a newline in the text starts another.
std::vector<Pieces> SplitLines(const std::vector<TextRun>& runs) {
  std::vector<Pieces> lines(1);
  for (const TextRun& run : runs) {
    if (run.IsSprite()) {
      lines.back().push_back({std::to_string(run.sprite), true});
      continue;
    }
    std::size_t start = 0;
    while (start <= run.text.size()) {
      const std::size_t nl = run.text.find('\n', start);
      const std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!part.empty()) lines.back().push_back({part, false});
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
  }
  return lines;
}

// The code point that starts at `i` and its length in bytes.
char32_t CodePointAt(const std::string& s, std::size_t i, std::size_t& length) {
  const auto c = static_cast<unsigned char>(s[i]);
  length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the string is taken as one byte, which keeps the reads below
  // inside the string.
  if (i + length > s.size()) length = 1;
  // The shift drops the length bits of the lead byte: for E4 B8 AD the length is 3, the mask 0x0F,
  // and the result 0x4E2D.
  char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// Chinese text breaks between any two characters, except before closing punctuation.
bool IsWide(char32_t cp) { return cp >= 0x2E80 && cp <= 0xFFEF; }
bool NoBreakBefore(char32_t cp) {
  static constexpr std::u32string_view kClosing = U"，。、！？：；）》」』”’…,.!?:;)";
  return kClosing.find(cp) != std::u32string_view::npos;
}

// A line's pieces cut into the smallest units that may not be broken: a word with the spaces
// after it, one wide character with the closing marks after it, a digit sprite.
Pieces Tokens(const Pieces& pieces) {
  Pieces out;
  for (const Piece& p : pieces) {
    if (p.digit) {
      out.push_back(p);
      continue;
    }
    std::string token;
    bool breakable = false;  // a break may come before the next character
    auto flush = [&] {
      if (!token.empty()) out.push_back({std::move(token), false});
      // A moved-from string has no promised content, so it is cleared before the next token
      // gathers in it.
      token.clear();
    };
    for (std::size_t i = 0; i < p.text.size();) {
      std::size_t n = 1;
      const char32_t cp = CodePointAt(p.text, i, n);
      const bool space = cp == U' ';
      // The flush comes before the character is added, so spaces and closing marks stay with what
      // precedes them: "go on" gives "go " and "on".
      if (!space && !NoBreakBefore(cp) && (breakable || IsWide(cp))) flush();
      token += p.text.substr(i, n);
      breakable = space || IsWide(cp);
      i += n;
    }
    flush();
  }
  return out;
}

// Adjacent plain pieces joined, so a line is rendered (and kerned) as one string.
Pieces Joined(const Pieces& pieces) {
  Pieces out;
  for (const Piece& p : pieces) {
    if (!p.digit && !out.empty() && !out.back().digit) {
      out.back().text += p.text;
      continue;
    }
    out.push_back(p);
  }
  return out;
}

// Spaces at the end of a wrapped line take no room.
void TrimEnd(Pieces& line) {
  // Goes on past a piece that was nothing but spaces, since the one before it may end in spaces
  // too. A digit sprite stops the trimming.
  while (!line.empty() && !line.back().digit) {
    std::string& t = line.back().text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (!t.empty()) return;
    line.pop_back();
  }
}
}  // namespace

/// Where the eight copies of the ring land, in whole pixels from the line's own copy.
struct SdlText::Ring {
  std::array<SDL_Point, 8> offsets{};
};

// One laid-out line during Draw, its size unscaled. The parts borrow their textures from cache_,
// and keep their text because RenderOutlined renders from it again.
struct SdlText::Line {
  struct Part {
    const Cached* cached;
    bool digit;
    std::string text;
  };
  std::vector<Part> pieces;
  int w = 0, h = 0;
};

SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), immediate_(renderer), out_(&immediate_), fontPath_(std::move(fontPath)) {}

// Textures go first, while the renderer must still exist, then the fonts, and SDL_ttf last,
// because fonts have to be closed before TTF_Quit.
SdlText::~SdlText() {
  ClearCache();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

void SdlText::EndFrame() {
  // The cache is dropped whole, not entry by entry; labels still on screen are rendered again at
  // their next Draw.
  if (cache_.size() >= kMaxCachedLines) ClearCache();
}

void SdlText::ClearCache() {
  for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
  cache_.clear();
  fitted_.clear();
}

bool SdlText::Ready() {
  if (failed_) return false;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      failed_ = true;
      Log::Error(fmt::format("text disabled: SDL_ttf did not start ({})", TTF_GetError()));
      return false;
    }
    ttfStarted_ = true;
  }
  // Size 32 is only a probe that the file opens; after the first success it is a map lookup.
  return Font(32) != nullptr;
}

TTF_Font* SdlText::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Looked up before failed_ is tested, so a size that is already open is still returned after
  // another size has failed.
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  if (failed_) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), pixelSize, 0);
  if (!font) {
    failed_ = true;
    Log::Error(fmt::format("text disabled: cannot open font {} ({})", fontPath_, TTF_GetError()));
    return nullptr;
  }
  fonts_[pixelSize] = font;
  return font;
}

const SdlText::Cached* SdlText::Render(const std::string& text, int pixelSize) {
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  const std::string key = fmt::format("{}|{}", pixelSize, text);
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), kWhite);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const Cached c{texture, NewTextureSerial(), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  // Map nodes do not move, so this pointer stays good while other lines are added, until
  // ClearCache.
  return &cache_.emplace(key, c).first->second;
}

const SdlText::Cached* SdlText::RenderOutlined(const std::string& text, int pixelSize, SDL_Color color, const Ring& ring,
                                              SDL_Point& at) {
  // The bounds start at zero so that the box also holds the line's own copy: offsets from -2 to 2
  // both ways make it 4 pixels wider and taller than the glyphs.
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (SDL_Point o : ring.offsets) {
    minX = std::min(minX, o.x), maxX = std::max(maxX, o.x);
    minY = std::min(minY, o.y), maxY = std::max(maxY, o.y);
  }
  // Set before the cache lookup, so the caller gets the position on a hit as well.
  at = {minX, minY};
  // Colour and offsets are baked into the pixels, so both belong to the key. Alpha is left out:
  // Draw comes here only with an opaque colour.
  std::string key = fmt::format("{}|{}|{:02x}{:02x}{:02x}|", pixelSize, text, color.r, color.g, color.b);
  for (SDL_Point o : ring.offsets) key += fmt::format("{},{};", o.x, o.y);
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!line) return nullptr;
  // Fixes the layout of a pixel word, so that coverage can read alpha from the top byte.
  SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(line);
  if (!glyphs) return nullptr;
  const int w = glyphs->w + maxX - minX, h = glyphs->h + maxY - minY;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(glyphs);
    return nullptr;
  }
  auto coverage = [glyphs](int x, int y) {
    // A shifted copy does not reach every pixel of the larger box; outside the glyphs it covers
    // nothing.
    if (x < 0 || y < 0 || x >= glyphs->w || y >= glyphs->h) return 0.f;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
    return static_cast<float>(row[x] >> 24) / 255.f;
  };
  // Premultiplied "over", layer by layer in the order the copies were laid: the ring, then the line.
  const float ink[3] = {kInk.r / 255.f, kInk.g / 255.f, kInk.b / 255.f};
  const float fg[3] = {color.r / 255.f, color.g / 255.f, color.b / 255.f};
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      float c[3] = {0, 0, 0}, a = 0;
      auto over = [&](const float* colour, float alpha) {
        for (int i = 0; i < 3; ++i) c[i] = colour[i] * alpha + c[i] * (1 - alpha);
        a = alpha + a * (1 - alpha);
      };
      // Pixel (x, y) of the box is pixel (x + minX - o.x, y + minY - o.y) of a copy laid at o.
      for (SDL_Point o : ring.offsets) over(ink, coverage(x + minX - o.x, y + minY - o.y));
      over(fg, coverage(x + minX, y + minY));
      const auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      // Divided by alpha because SDL's blend mode expects colour that is not premultiplied; zero
      // alpha is caught first. With one ring copy and the line both at coverage 0.5, alpha is 0.75
      // and red under white text is (24 * 0.25 + 255 * 0.5) / 0.75 = 178.
      row[x] = a <= 0 ? 0 : byte(a) << 24 | byte(c[0] / a) << 16 | byte(c[1] / a) << 8 | byte(c[2] / a);
    }
  }
  SDL_FreeSurface(glyphs);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, out);
  const Cached c{texture, NewTextureSerial(), w, h};
  SDL_FreeSurface(out);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &cache_.emplace(std::move(key), c).first->second;
}

int SdlText::Measure(const Pieces& pieces, int pixelSize) {
  TTF_Font* font = Font(pixelSize);
  if (!font) return 0;
  int total = 0;
  // Joined first, so that tokens are measured with the kerning they will have when rendered as one
  // string.
  for (const Piece& p : Joined(pieces)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, p.text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

// Greedy: each token joins the current line unless that makes it too wide. A token wider than the
// box by itself still gets a line, which Fit notices by measuring again. Without pieces the result
// is one empty line, so blank lines survive.
std::vector<SdlText::Pieces> SdlText::Wrap(const Pieces& pieces, int pixelSize, float width) {
  std::vector<Pieces> lines;
  Pieces line;
  for (const Piece& token : Tokens(pieces)) {
    Pieces longer = line;
    longer.push_back(token);
    // Measured without its trailing spaces, so a word is not pushed down by the space after it,
    // while `longer` keeps that space for the word that follows.
    Pieces trimmed = longer;
    TrimEnd(trimmed);
    if (!line.empty() && static_cast<float>(Measure(trimmed, pixelSize)) > width) {
      TrimEnd(line);
      lines.push_back(Joined(line));
      line = {token};
      continue;
    }
    line = std::move(longer);
  }
  TrimEnd(line);
  lines.push_back(Joined(line));
  return lines;
}

const SdlText::Fitted& SdlText::Fit(const std::vector<TextRun>& runs, int pixelSize, float width, float height) {
  // The box is rounded to whole pixels in the key, so sizes that differ by a fraction can share a
  // layout.
  std::string key = fmt::format("{}|{}|{}|", pixelSize, std::lround(width), std::lround(height));
  for (const TextRun& r : runs) key += r.IsSprite() ? fmt::format("<{}>", r.sprite) : r.text;
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  const std::vector<Pieces> given = SplitLines(runs);
  Fitted fitted;
  // Truncation makes each try at least one pixel smaller, as in 32, 30, 28, 26, so the loop
  // reaches kMinPixelSize, where the layout is taken whether it fits or not.
  for (int px = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);; px = std::max(kMinPixelSize, static_cast<int>(px * kShrinkStep))) {
    fitted = {px, {}};
    bool fits = true;
    for (const Pieces& line : given)
      for (Pieces& wrapped : Wrap(line, px, width)) {
        fits = fits && static_cast<float>(Measure(wrapped, px)) <= width;
        fitted.lines.push_back(std::move(wrapped));
      }
    TTF_Font* font = Font(px);
    const int skip = font ? TTF_FontLineSkip(font) : px;
    const auto count = static_cast<int>(fitted.lines.size());
    fits = fits && (count <= 1 || static_cast<float>(count * skip) <= height);
    if (fits || px == kMinPixelSize || !font) break;
  }
  // Cleared before the new entry goes in, so the returned reference is valid; it lasts only until
  // a later Fit or ClearCache empties the map.
  if (fitted_.size() >= kMaxCachedLines) fitted_.clear();
  return fitted_.emplace(std::move(key), std::move(fitted)).first->second;
}

SdlText::Layout SdlText::FitLayout(const std::vector<TextRun>& runs, int pixelSize, float width, float height) {
  Layout layout;
  if (!Ready()) return layout;
  const Fitted& f = Fit(runs, pixelSize, width, height);
  layout.pixelSize = f.pixelSize;
  for (const Pieces& line : f.lines) {
    std::string text;
    for (const Piece& p : line) text += p.text;
    layout.lines.push_back(std::move(text));
  }
  return layout;
}

void SdlText::Draw(const std::vector<TextRun>& runs, int pixelSize, Color color, const ScreenRect& rect, Align align,
                   bool outlined, float scale, bool fit) {
  if (!Ready() || runs.empty() || color.a <= 0 || scale <= 0) return;
  // Trimmed only here, never while this call still holds textures from the cache; a recorded
  // frame holds them to its end.
  if (out_ == &immediate_) EndFrame();
  std::vector<Pieces> laidOut;
  if (fit) {
    const Fitted& f = Fit(runs, pixelSize, rect.w, rect.h);
    // From here on the fitted size replaces the requested one, for the glyphs, the ring and the
    // shadow alike.
    pixelSize = f.pixelSize;
    laidOut = f.lines;
  } else {
    laidOut = SplitLines(runs);
  }
  const SDL_Color fg = ToSdl(color);
  const SDL_Color shadow{0, 0, 0, static_cast<Uint8>(fg.a / 2)};
  std::vector<Line> lines;
  int totalH = 0;
  for (const auto& pieces : laidOut) {
    Line line;
    for (const Piece& p : pieces) {
      const Cached* c = Render(p.text, pixelSize);
      if (!c) continue;
      line.pieces.push_back({c, p.digit, p.text});
      line.w += c->w;
      line.h = std::max(line.h, c->h);
    }
    // A line without pieces still takes the font's line height, so a blank line leaves a gap.
    if (line.h == 0) line.h = TTF_FontLineSkip(Font(pixelSize));
    totalH += line.h;
    lines.push_back(std::move(line));
  }
  // A block taller than the rectangle starts above it and sticks out equally at top and bottom.
  float y = rect.y + (rect.h - static_cast<float>(totalH)) * 0.5f;
  const float shadowOffset = std::max(1.f, pixelSize / 16.f);
  for (const Line& line : lines) {
    float x = rect.x;
    if (align == Align::Center) x += (rect.w - line.w) * 0.5f;
    if (align == Align::Right) x += rect.w - line.w;
    for (const auto& [c, digit, text] : line.pieces) {
      const Vec2 centre = rect.Center();
      const float w = static_cast<float>(c->w) * scale, h = static_cast<float>(c->h) * scale;
      // Layout runs in unscaled coordinates and is scaled only here: with the centre at 100 and
      // scale 1.5, an x of 80 lands at 70.
      auto place = [centre, scale, w, h](float px, float py) {
        return SDL_FRect{centre.x + (px - centre.x) * scale, centre.y + (py - centre.y) * scale, w, h};
      };
      const SDL_FRect dst = place(x, y);
      // The baked picture has full alpha and its natural size; faded or scaled labels, and those
      // whose picture could not be made, use the separate copies below.
      if (outlined && fg.a == 255 && scale == 1) {
        // The copies land on whole pixels (the renderer drops the fraction), so the nine of them
        // are one picture for each way the fractions fall.
        const float o = std::max(1.f, pixelSize / 14.f);
        const SDL_Point line{static_cast<int>(dst.x), static_cast<int>(dst.y)};
        Ring ring;
        std::size_t i = 0;
        for (auto [dx, dy] : {std::pair{-o, 0.f}, {o, 0.f}, {0.f, -o}, {0.f, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}}) {
          const SDL_FRect r = place(x + dx, y + dy);
          // At size 32 the offset o is about 2.29: from x = 10.6 the right copy lands 2 pixels
          // away, from 10.8 it lands 3 away, hence a ring for each case.
          ring.offsets[i++] = {static_cast<int>(r.x) - line.x, static_cast<int>(r.y) - line.y};
        }
        SDL_Point at{};
        if (const Cached* whole = RenderOutlined(text, pixelSize, fg, ring, at)) {
          const SDL_FRect to{static_cast<float>(line.x + at.x), static_cast<float>(line.y + at.y),
                             static_cast<float>(whole->w), static_cast<float>(whole->h)};
          out_->Copy(whole->texture, whole->serial, nullptr, to, {255, 255, 255, 255});
          // Advances by the line's own width, not the ringed one, so an outline does not change
          // the spacing.
          x += c->w;
          continue;
        }
      }
      if (outlined) {
        const float o = std::max(1.f, pixelSize / 14.f);
        for (auto [dx, dy] : {std::pair{-o, 0.f}, {o, 0.f}, {0.f, -o}, {0.f, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}})
          out_->Copy(c->texture, c->serial, nullptr, place(x + dx, y + dy), {kInk.r, kInk.g, kInk.b, fg.a});
      } else if (digit) {
        // The digit sprites stand out from plain text with a soft shadow.
        out_->Copy(c->texture, c->serial, nullptr, place(x + shadowOffset, y + shadowOffset), {0, 0, 0, shadow.a});
      }
      out_->Copy(c->texture, c->serial, nullptr, dst, {fg.r, fg.g, fg.b, fg.a});
      x += c->w;
    }
    y += line.h;
  }
}

}  // namespace sg
