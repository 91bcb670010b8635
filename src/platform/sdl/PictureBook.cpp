#include "platform/sdl/PictureBook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace sg {

namespace {

using Polys = std::vector<PicturePolygon>;
constexpr int kArcSegments = 6;     // per rounded corner
constexpr int kCircleSegments = 32;

PicturePolygon Rect(Vec2 centre, Vec2 size, float shade = 1) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  return {{{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy}, {centre.x + hx, centre.y + hy},
           {centre.x - hx, centre.y + hy}},
          shade};
}

PicturePolygon RoundedRect(Vec2 centre, Vec2 size, float radius, float shade = 1) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  radius = std::clamp(radius, 0.f, std::min(hx, hy));
  if (radius <= 0) return Rect(centre, size, shade);
  PicturePolygon p{{}, shade};
  const Vec2 corners[] = {{hx - radius, -hy + radius}, {hx - radius, hy - radius},
                          {-hx + radius, hy - radius}, {-hx + radius, -hy + radius}};
  for (int c = 0; c < 4; ++c) {
    const float start = -std::numbers::pi_v<float> / 2 + c * std::numbers::pi_v<float> / 2;
    for (int i = 0; i <= kArcSegments; ++i) {
      const float a = start + (std::numbers::pi_v<float> / 2) * i / kArcSegments;
      p.points.push_back({centre.x + corners[c].x + radius * std::cos(a), centre.y + corners[c].y + radius * std::sin(a)});
    }
  }
  return p;
}

PicturePolygon Ellipse(Vec2 centre, Vec2 size, float shade = 1) {
  PicturePolygon p{{}, shade};
  for (int i = 0; i < kCircleSegments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / kCircleSegments;
    p.points.push_back({centre.x + size.x * 0.5f * std::cos(a), centre.y + size.y * 0.5f * std::sin(a)});
  }
  return p;
}

// A ring as quads, each convex.
void Ring(Polys& out, Vec2 centre, float outer, float inner, float shade = 1) {
  for (int i = 0; i < kCircleSegments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * i / kCircleSegments;
    const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / kCircleSegments;
    auto at = [&](float r, float a) { return Vec2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}; };
    out.push_back({{at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)}, shade});
  }
}

float Min(Vec2 s) { return std::min(s.x, s.y); }

Polys Cell(Vec2 s) {
  const float m = Min(s);
  const Vec2 body{s.x - 0.06f * m, s.y - 0.06f * m};
  return {RoundedRect({0, 0}, body, 0.2f * m, 0.8f),
          RoundedRect({0, 0.03f * m}, {body.x - 0.12f * m, body.y - 0.16f * m}, 0.14f * m, 1.0f),
          RoundedRect({0, 0.22f * m}, {body.x * 0.55f, 0.1f * m}, 0.05f * m, 1.35f)};
}

Polys Box(Vec2 s) { return {RoundedRect({0, 0}, s, 0.12f * Min(s))}; }

Polys Star(Vec2 s) {
  // Five tip triangles around a pentagon: every piece convex.
  const float r = Min(s) * 0.5f, inner = r * 0.42f;
  const float step = 2 * std::numbers::pi_v<float> / 5;
  auto at = [](float radius, float a) { return Vec2{radius * std::cos(a), radius * std::sin(a)}; };
  Polys out;
  PicturePolygon core{{}, 1};
  for (int k = 0; k < 5; ++k) {
    const float tip = std::numbers::pi_v<float> / 2 + k * step;
    out.push_back({{at(inner, tip - step / 2), at(r, tip), at(inner, tip + step / 2)}, 1});
    core.points.push_back(at(inner, tip + step / 2));
  }
  out.push_back(core);
  return out;
}

Polys Lock(Vec2 s) {
  const float m = Min(s);
  Polys out;
  Ring(out, {0, 0.12f * m}, 0.26f * m, 0.16f * m, 0.85f);
  out.push_back(RoundedRect({0, -0.15f * m}, {0.7f * m, 0.5f * m}, 0.08f * m));
  out.push_back(Rect({0, -0.17f * m}, {0.08f * m, 0.2f * m}, 0.4f));
  return out;
}

Polys Key(Vec2 s) {
  const float m = Min(s);
  Polys out;
  Ring(out, {-0.25f * m, 0}, 0.2f * m, 0.09f * m);
  out.push_back(Rect({0.15f * m, 0}, {0.6f * m, 0.1f * m}));
  out.push_back(Rect({0.35f * m, -0.1f * m}, {0.08f * m, 0.15f * m}));
  out.push_back(Rect({0.2f * m, -0.08f * m}, {0.08f * m, 0.12f * m}));
  return out;
}

Polys Bomb(Vec2 s) {
  const float m = Min(s);
  return {Ellipse({0, -0.08f * m}, {0.76f * m, 0.76f * m}), Rect({0.16f * m, 0.32f * m}, {0.12f * m, 0.18f * m}, 0.6f),
          Ellipse({-0.12f * m, 0.04f * m}, {0.16f * m, 0.16f * m}, 1.5f)};
}

Polys Arrow(Vec2 s) {
  // Points right; the node's rotation or flip turns it.
  const float hx = s.x * 0.5f, hy = s.y * 0.5f;
  return {Rect({-hx * 0.25f, 0}, {hx * 1.3f, hy * 0.4f}), {{{hx * 0.35f, -hy * 0.8f}, {hx, 0}, {hx * 0.35f, hy * 0.8f}}, 1}};
}

Polys Clock(Vec2 s) {
  const float m = Min(s);
  Polys out{Ellipse({0, 0}, {0.8f * m, 0.8f * m}, 1.6f)};
  Ring(out, {0, 0}, 0.42f * m, 0.34f * m);
  out.push_back(Rect({0, 0.12f * m}, {0.06f * m, 0.26f * m}));
  out.push_back(Rect({0.09f * m, 0}, {0.2f * m, 0.06f * m}));
  return out;
}

Polys Hammer(Vec2 s) {
  const float m = Min(s);
  return {Rect({0, -0.12f * m}, {0.12f * m, 0.66f * m}, 0.7f), RoundedRect({0, 0.26f * m}, {0.7f * m, 0.26f * m}, 0.05f * m)};
}

Polys Heart(Vec2 s) {
  const float m = Min(s);
  return {Ellipse({-0.17f * m, 0.1f * m}, {0.42f * m, 0.42f * m}), Ellipse({0.17f * m, 0.1f * m}, {0.42f * m, 0.42f * m}),
          {{{-0.37f * m, 0.04f * m}, {0, -0.4f * m}, {0.37f * m, 0.04f * m}, {0, 0.15f * m}}, 1}};
}

Polys Coin(Vec2 s) {
  const float m = Min(s);
  return {Ellipse({0, 0}, {0.8f * m, 0.8f * m}, 0.8f), Ellipse({0, 0}, {0.6f * m, 0.6f * m}, 1.0f)};
}

Polys Cross(Vec2 s) {
  // A close mark: two bars at right angles, turned 45 degrees.
  const float m = Min(s), h = 0.42f * m, w = 0.07f * m;
  return {{{{-h + w, -h - w}, {h + w, h - w}, {h - w, h + w}, {-h - w, -h + w}}, 1},
          {{{h - w, -h - w}, {h + w, -h + w}, {-h + w, h + w}, {-h - w, h - w}}, 1}};
}

Polys Frame(Vec2 s) {
  const float t = 0.12f * Min(s), hx = s.x * 0.5f, hy = s.y * 0.5f;
  return {Rect({0, hy - t * 0.5f}, {s.x, t}, 0.6f), Rect({0, -hy + t * 0.5f}, {s.x, t}, 0.6f),
          Rect({-hx + t * 0.5f, 0}, {t, s.y - 2 * t}, 0.6f), Rect({hx - t * 0.5f, 0}, {t, s.y - 2 * t}, 0.6f)};
}

Polys DoubleArrow(Vec2 s, bool vertical) {
  const float m = Min(s) * 0.5f;
  Polys out{Rect({0, 0}, vertical ? Vec2{0.2f * m, 1.1f * m} : Vec2{1.1f * m, 0.2f * m})};
  auto head = [&](float dir) {
    const Vec2 tip = vertical ? Vec2{0, dir * 0.95f * m} : Vec2{dir * 0.95f * m, 0};
    const Vec2 a = vertical ? Vec2{-0.4f * m, dir * 0.5f * m} : Vec2{dir * 0.5f * m, -0.4f * m};
    const Vec2 b = vertical ? Vec2{0.4f * m, dir * 0.5f * m} : Vec2{dir * 0.5f * m, 0.4f * m};
    out.push_back({{a, b, tip}, 1});
  };
  head(1);
  head(-1);
  return out;
}

Polys Translucent(Polys p, float alpha, float shade) {
  for (auto& poly : p) {
    poly.alpha *= alpha;
    poly.shade = shade;
  }
  return p;
}

using Painter = std::function<Polys(Vec2)>;
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters{
      {"cell", Cell},           {"box", Box},
      {"rect", [](Vec2 s) { return Polys{Rect({0, 0}, s)}; }},
      {"circle", [](Vec2 s) { return Polys{Ellipse({0, 0}, s)}; }},
      {"icon/star", Star},      {"icon/star-door", Star}, {"icon/lock", Lock},     {"icon/lock-left", Lock},
      {"icon/lock-right", Lock}, {"icon/key", Key},       {"icon/bomb", Bomb},     {"icon/arrow", Arrow},
      {"icon/arrow-updown", [](Vec2 s) { return DoubleArrow(s, true); }},
      {"icon/arrow-leftright", [](Vec2 s) { return DoubleArrow(s, false); }},
      {"icon/clock", Clock},    {"icon/hammer", Hammer},  {"icon/heart", Heart},   {"icon/coin", Coin},
      {"icon/close", Cross},    {"icon/scissors", Cross},
      {"icon/rope", [](Vec2 s) { return Polys{Rect({0, 0}, s, 0.55f)}; }},
      {"icon/ice", [](Vec2 s) { return Translucent(Box(s), 0.55f, 1.7f); }},
      {"icon/child", [](Vec2 s) { return Polys{Ellipse({0, 0}, s)}; }},
      {"door/frame", Frame},
      {"door/leaf", [](Vec2 s) { return Translucent(Box(s), 1, 0.75f); }},
      {"door/ice", [](Vec2 s) { return Translucent(Box(s), 0.6f, 1.7f); }},
      {"effect/burst", [](Vec2 s) { return Translucent({Ellipse({0, 0}, s)}, 0.6f, 1.5f); }},
      {"guide/hand", [](Vec2 s) { return Translucent({Ellipse({0, 0}, s * 0.6f)}, 0.8f, 1.8f); }},
  };
  return painters;
}

// Families: the name up to its last "/" picks the picture when the whole name has none.
const std::map<std::string, Painter, std::less<>>& Families() {
  static const std::map<std::string, Painter, std::less<>> families{
      {"shape", Cell},
      {"cover", [](Vec2 s) { return Translucent(Cell(s), 1, 0.7f); }},
      {"door", Box},
      {"wall", [](Vec2 s) { return Translucent(Box(s), 1, 0.5f); }},
      {"walk", [](Vec2 s) { return Translucent({Rect({0, 0}, s)}, 0.45f, 1); }},
      {"obstacle", [](Vec2 s) { return Translucent(Box(s), 1, 0.35f); }},
      {"icon/child", [](Vec2 s) { return Polys{Ellipse({0, 0}, s)}; }},
      {"effect", [](Vec2 s) { return Translucent(Box(s), 0.6f, 1.3f); }},
  };
  return families;
}

const Painter* Find(std::string_view name) {
  if (auto it = Painters().find(name); it != Painters().end()) return &it->second;
  // "shape/7/3" -> "shape/7" -> "shape": the nearest family that has a painter.
  for (std::size_t cut = name.rfind('/'); cut != std::string_view::npos && cut > 0; cut = name.rfind('/', cut - 1)) {
    const std::string_view family = name.substr(0, cut);
    if (auto it = Families().find(family); it != Families().end()) return &it->second;
    if (auto it = Painters().find(family); it != Painters().end()) return &it->second;
  }
  return nullptr;
}

constexpr Color kPalette[] = {
    Color::FromRgb8(232, 72, 72),   Color::FromRgb8(245, 150, 50),  Color::FromRgb8(244, 208, 63),
    Color::FromRgb8(90, 190, 90),   Color::FromRgb8(64, 156, 232),  Color::FromRgb8(150, 100, 220),
    Color::FromRgb8(236, 120, 190), Color::FromRgb8(60, 200, 200),  Color::FromRgb8(150, 100, 60),
    Color::FromRgb8(30, 110, 70),   Color::FromRgb8(150, 150, 150), Color::FromRgb8(40, 60, 160),
    Color::FromRgb8(250, 250, 250),
};

}  // namespace

std::vector<PicturePolygon> PictureBook::Paint(std::string_view name, Vec2 size) {
  if (name.empty()) return {Rect({0, 0}, size)};
  if (const Painter* p = Find(name)) return (*p)(size);
  return Box(size);
}

bool PictureBook::Knows(std::string_view name) { return Find(name) != nullptr; }

Color PictureBook::PaletteColour(int colourId) {
  if (colourId < 1 || colourId > static_cast<int>(std::size(kPalette))) return {1, 1, 1, 1};
  return kPalette[colourId - 1];
}

Color PictureBook::ColourOf(std::string_view name) {
  const std::size_t cut = name.rfind('/');
  if (cut == std::string_view::npos || cut + 1 >= name.size()) return {1, 1, 1, 1};
  int id = 0;
  for (char c : name.substr(cut + 1)) {
    if (c < '0' || c > '9' || id > 100) return {1, 1, 1, 1};
    id = id * 10 + (c - '0');
  }
  // "shape/7" is shape 7, not colour 7: only the segment after a shape number is a colour.
  const std::string_view family = name.substr(0, cut);
  if (family == "shape" || family == "cover" || family == "obstacle") return {1, 1, 1, 1};
  return PaletteColour(id);
}

Color PictureBook::Shade(Color tint, float shade) {
  if (shade <= 1) return {tint.r * shade, tint.g * shade, tint.b * shade, tint.a};
  const float t = std::min(shade - 1, 1.f);
  return {Lerp(tint.r, 1, t), Lerp(tint.g, 1, t), Lerp(tint.b, 1, t), tint.a};
}

}  // namespace sg
