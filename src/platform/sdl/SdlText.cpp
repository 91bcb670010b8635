#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"

namespace sg {

namespace {
constexpr std::size_t kMaxCachedLines = 256;  // labels that change every frame must not pile up
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

struct Piece {
  std::string text;
  bool digit = false;  // a digit sprite, drawn as its number with a shadow
};

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::vector<std::vector<Piece>> SplitLines(const std::vector<TextRun>& runs) {
  std::vector<std::vector<Piece>> lines(1);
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
}  // namespace

struct SdlText::Line {
  std::vector<std::pair<const Cached*, bool>> pieces;
  int w = 0, h = 0;
};

SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {}

SdlText::~SdlText() {
  ClearCache();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

void SdlText::ClearCache() {
  for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
  cache_.clear();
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
  return Font(32) != nullptr;
}

TTF_Font* SdlText::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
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
  const Cached c{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  return &cache_.emplace(key, c).first->second;
}

void SdlText::Draw(const std::vector<TextRun>& runs, int pixelSize, Color color, const ScreenRect& rect, Align align,
                   bool outlined, float scale) {
  if (!Ready() || runs.empty() || color.a <= 0 || scale <= 0) return;
  // Trimmed only here, never while this call still holds textures from the cache.
  if (cache_.size() >= kMaxCachedLines) ClearCache();
  const SDL_Color fg = ToSdl(color);
  const SDL_Color shadow{0, 0, 0, static_cast<Uint8>(fg.a / 2)};
  std::vector<Line> lines;
  int totalH = 0;
  for (const auto& pieces : SplitLines(runs)) {
    Line line;
    for (const Piece& p : pieces) {
      const Cached* c = Render(p.text, pixelSize);
      if (!c) continue;
      line.pieces.push_back({c, p.digit});
      line.w += c->w;
      line.h = std::max(line.h, c->h);
    }
    if (line.h == 0) line.h = TTF_FontLineSkip(Font(pixelSize));
    totalH += line.h;
    lines.push_back(std::move(line));
  }
  float y = rect.y + (rect.h - static_cast<float>(totalH)) * 0.5f;
  const float shadowOffset = std::max(1.f, pixelSize / 16.f);
  for (const Line& line : lines) {
    float x = rect.x;
    if (align == Align::Center) x += (rect.w - line.w) * 0.5f;
    if (align == Align::Right) x += rect.w - line.w;
    for (auto [c, digit] : line.pieces) {
      const Vec2 centre = rect.Center();
      const float w = static_cast<float>(c->w) * scale, h = static_cast<float>(c->h) * scale;
      auto place = [centre, scale, w, h](float px, float py) {
        return SDL_FRect{centre.x + (px - centre.x) * scale, centre.y + (py - centre.y) * scale, w, h};
      };
      const SDL_FRect dst = place(x, y);
      SDL_SetTextureAlphaMod(c->texture, fg.a);
      if (outlined) {
        const float o = std::max(1.f, pixelSize / 14.f);
        SDL_SetTextureColorMod(c->texture, 24, 28, 40);
        for (auto [dx, dy] : {std::pair{-o, 0.f}, {o, 0.f}, {0.f, -o}, {0.f, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}}) {
          const SDL_FRect ring = place(x + dx, y + dy);
          SDL_RenderCopyF(renderer_, c->texture, nullptr, &ring);
        }
      } else if (digit) {
        // The digit sprites stand out from plain text with a soft shadow.
        SDL_SetTextureColorMod(c->texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(c->texture, shadow.a);
        const SDL_FRect back = place(x + shadowOffset, y + shadowOffset);
        SDL_RenderCopyF(renderer_, c->texture, nullptr, &back);
        SDL_SetTextureAlphaMod(c->texture, fg.a);
      }
      SDL_SetTextureColorMod(c->texture, fg.r, fg.g, fg.b);
      SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
      x += c->w;
    }
    y += line.h;
  }
}

}  // namespace sg
