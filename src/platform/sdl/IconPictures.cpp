// The icons a piece or door carries. Each has a dark outline or a badge under it so that it
// reads on every body colour.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/Pictures.h"

namespace sg::pic {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

Polys Outlined(Polys shape, float grow, Color outline, Color fill) {
  // The outline: the same polygons pushed out from their own centres.
  Polys out;
  for (const auto& p : shape) {
    Vec2 c{};
    for (Vec2 v : p.points) c = c + v;
    if (p.points.empty()) continue;
    c = c * (1.f / static_cast<float>(p.points.size()));
    PicturePolygon o = p;
    for (Vec2& v : o.points) {
      const Vec2 d = v - c;
      const float len = d.Length();
      if (len > 0) v = v + d * (grow / len);
    }
    out.push_back(Fixed(std::move(o), outline));
  }
  for (auto& p : shape) out.push_back(p.tinted ? Fixed(std::move(p), fill) : std::move(p));
  return out;
}

Polys ArrowHeadAndShaft(Vec2 from, Vec2 to, float shaft, float head) {
  const Vec2 d = to - from;
  const float len = d.Length();
  if (len <= 0) return {};
  const Vec2 u = d * (1 / len), n{-u.y, u.x};
  const Vec2 base = to - u * (head * 1.1f);
  return {Bar(from, base, shaft), Triangle(base + n * head, to, base - n * head)};
}
}  // namespace

Polys StarMark(Vec2 s) {
  const float r = Min(s) * 0.5f;
  Polys out;
  Star(out, {0, -0.02f * r}, r, 0.5f);
  for (auto& p : out) p = Fixed(std::move(p), look::kGoldDark);
  Polys inner;
  Star(inner, {0, 0}, r * 0.8f, 0.5f);
  for (auto& p : inner) out.push_back(Fixed(std::move(p), look::kGold));
  out.push_back(Fixed(Ellipse({-0.12f * r, 0.12f * r}, {0.18f * r, 0.14f * r}, 1, 10), Color::FromRgb8(255, 240, 170)));
  return out;
}

Polys Padlock(Vec2 s, int travel) {
  // A tall arched shackle over a squarish body, so it reads as a lock even with a count on its
  // body (the count sits in the body, below the shackle; see the shapes' art).
  const float m = Min(s);
  const Color body = travel == 0 ? look::kSteel : look::kGold;
  const Color dark = travel == 0 ? look::kSteelDark : look::kGoldDark;
  Polys out;
  const Vec2 hub{0, 0.12f * m};
  const float outer = 0.25f * m, inner = 0.15f * m;
  for (int i = 0; i < 12; ++i) {
    const float a0 = kPi * static_cast<float>(i) / 12, a1 = kPi * static_cast<float>(i + 1) / 12;
    auto at = [&](float r, float a) { return Vec2{hub.x + r * std::cos(a), hub.y + r * std::sin(a)}; };
    out.push_back(Fixed(Quad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)), dark));
  }
  const float legDown = 0.14f * m;
  out.push_back(Fixed(Rect({(outer + inner) * 0.5f, hub.y - legDown * 0.5f}, {outer - inner, legDown}), dark));
  out.push_back(Fixed(Rect({-(outer + inner) * 0.5f, hub.y - legDown * 0.5f}, {outer - inner, legDown}), dark));
  out.push_back(Fixed(RoundedRect({0, -0.18f * m}, {0.74f * m, 0.6f * m}, 0.12f * m), dark));
  out.push_back(Fixed(RoundedRect({0, -0.17f * m}, {0.64f * m, 0.5f * m}, 0.09f * m), body));
  if (travel == 0) {
    // The keyhole; a count drawn on the body covers it.
    out.push_back(Fixed(Ellipse({0, -0.12f * m}, {0.14f * m, 0.14f * m}, 1, 12), dark));
    out.push_back(Fixed(Quad({-0.035f * m, -0.14f * m}, {-0.06f * m, -0.3f * m}, {0.06f * m, -0.3f * m}, {0.035f * m, -0.14f * m}), dark));
    return out;
  }
  // A travelling lock shows where it goes next: an arrow to the right or to the left.
  const float d = static_cast<float>(travel);
  const Vec2 tip{d * 0.26f * m, -0.17f * m};
  out.push_back(Fixed(Bar({-d * 0.02f * m, -0.02f * m}, tip, 0.09f * m), look::kInk));
  out.push_back(Fixed(Bar({-d * 0.02f * m, -0.32f * m}, tip, 0.09f * m), look::kInk));
  out.push_back(Fixed(Rect({-d * 0.06f * m, -0.17f * m}, {0.32f * m, 0.09f * m}), look::kInk));
  return out;
}

Polys KeyIcon(Vec2 s) {
  const float m = Min(s);
  Polys key;
  Ring(key, {-0.24f * m, 0.06f * m}, 0.24f * m, 0.1f * m, 1, 16);
  key.push_back(Rect({0.14f * m, 0.06f * m}, {0.56f * m, 0.15f * m}));
  key.push_back(Rect({0.34f * m, -0.07f * m}, {0.11f * m, 0.16f * m}));
  key.push_back(Rect({0.16f * m, -0.05f * m}, {0.1f * m, 0.12f * m}));
  return Outlined(std::move(key), 0.05f * m, look::kGoldDark, look::kGold);
}

Polys ScissorsIcon(Vec2 s) {
  // Tinted with the colour of the ropes it cuts, on a white badge.
  const float m = Min(s);
  Polys out{Fixed(Ellipse({0, 0}, {0.96f * m, 0.96f * m}), look::kInk), Fixed(Ellipse({0, 0}, {0.86f * m, 0.86f * m}), look::kWhite)};
  out.push_back(Bar({-0.14f * m, -0.1f * m}, {0.2f * m, 0.34f * m}, 0.09f * m, 0.8f));
  out.push_back(Bar({0.14f * m, -0.1f * m}, {-0.2f * m, 0.34f * m}, 0.09f * m, 0.8f));
  Ring(out, {-0.16f * m, -0.2f * m}, 0.12f * m, 0.06f * m, 1, 14);
  Ring(out, {0.16f * m, -0.2f * m}, 0.12f * m, 0.06f * m, 1, 14);
  out.push_back(Fixed(Ellipse({0, 0.03f * m}, {0.06f * m, 0.06f * m}, 1, 8), look::kInk));
  return out;
}

Polys RopeIcon(Vec2 s) {
  // A tinted cord with a dark edge and twists across it.
  const float w = s.x, h = s.y;
  Polys out{Fixed(Rect({0, 0}, {w * 1.4f, h * 0.94f}), look::kInk), Rect({0, 0}, {w, h * 0.94f})};
  out.back().shade = 1.1f;
  const int twists = std::max(2, static_cast<int>(h / (w * 1.6f)));
  for (int i = 0; i < twists; ++i) {
    const float y = (static_cast<float>(i) + 0.5f) / static_cast<float>(twists) * h * 0.94f - h * 0.47f;
    out.push_back(Bar({-w * 0.5f, y - w * 0.5f}, {w * 0.5f, y + w * 0.5f}, w * 0.35f, 0.65f));
  }
  return out;
}

Polys BombIcon(Vec2 s) {
  const float m = Min(s);
  Polys out{Fixed(Ellipse({0, -0.1f * m}, {0.78f * m, 0.78f * m}), look::kInk),
            Fixed(Ellipse({0, -0.1f * m}, {0.7f * m, 0.7f * m}), Color::FromRgb8(58, 62, 80)),
            Fixed(Rect({0.16f * m, 0.28f * m}, {0.16f * m, 0.14f * m}), look::kSteelDark),
            Fixed(Bar({0.2f * m, 0.34f * m}, {0.32f * m, 0.44f * m}, 0.04f * m), Color::FromRgb8(200, 170, 120)),
            Fixed(Ellipse({-0.14f * m, 0.04f * m}, {0.14f * m, 0.1f * m}, 1, 10), Color::FromRgb8(140, 146, 170))};
  Polys spark;
  Star(spark, {0.34f * m, 0.45f * m}, 0.12f * m, 0.4f);
  for (auto& p : spark) out.push_back(Fixed(std::move(p), Color::FromRgb8(255, 170, 40)));
  return out;
}

Polys ArrowPair(Vec2 s, bool vertical) {
  const float m = Min(s) * 0.5f;
  const Vec2 a = vertical ? Vec2{0, -0.92f * m} : Vec2{-0.92f * m, 0};
  const Vec2 b = vertical ? Vec2{0, 0.92f * m} : Vec2{0.92f * m, 0};
  Polys arrow = ArrowHeadAndShaft({0, 0}, b, 0.3f * m, 0.46f * m);
  for (auto& p : ArrowHeadAndShaft({0, 0}, a, 0.3f * m, 0.46f * m)) arrow.push_back(std::move(p));
  return Outlined(std::move(arrow), 0.1f * m, look::kInk, look::kWhite);
}

Polys ArrowIcon(Vec2 s) {
  // Points right; the node's rotation or flip turns it.
  const float hx = s.x * 0.5f;
  return Outlined(ArrowHeadAndShaft({-hx * 0.9f, 0}, {hx * 0.95f, 0}, s.y * 0.22f, s.y * 0.38f), 0.04f * Min(s), look::kInk,
                  look::kWhite);
}

Polys ChildIcon(Vec2 s) {
  // A small badge in the colour of the shape waiting underneath.
  const float m = Min(s);
  return {Fixed(RoundedRect({0, 0}, {m, m}, 0.26f * m), look::kInk), Fixed(RoundedRect({0, 0}, {0.86f * m, 0.86f * m}, 0.22f * m), look::kWhite),
          RoundedRect({0, 0}, {0.62f * m, 0.62f * m}, 0.16f * m), RoundedRect({-0.08f * m, 0.14f * m}, {0.28f * m, 0.09f * m}, 0.04f * m, 1.5f)};
}

Polys GlueMarker(Vec2 s) {
  // A strip of tape across the joint, with two dark stitches.
  const float m = Min(s);
  const bool alongX = s.x >= s.y;
  Polys out{Fixed(RoundedRect({0, 0}, s, 0.3f * m), Color::FromRgb8(250, 238, 196))};
  for (float t : {-0.22f, 0.22f}) {
    const Vec2 at = alongX ? Vec2{t * s.x, 0} : Vec2{0, t * s.y};
    out.push_back(Fixed(Rect(at, alongX ? Vec2{0.05f * s.x, s.y * 0.7f} : Vec2{s.x * 0.7f, 0.05f * s.y}), Color::FromRgb8(170, 140, 90)));
  }
  return out;
}

Polys Spark(Vec2 s) {
  const float m = Min(s) * 0.5f;
  Polys out;
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * 2 * static_cast<float>(i) / 8 + 0.2f;
    const float len = (i % 2 ? 0.65f : 1.0f) * m;
    const Vec2 u{std::cos(a), std::sin(a)}, n{-u.y, u.x};
    out.push_back(Fixed(Triangle(n * (0.09f * m), u * len, n * (-0.09f * m)), look::kWhite));
  }
  out.push_back(Fixed(Ellipse({0, 0}, {0.5f * m, 0.5f * m}, 1, 16), look::kIce));
  out.push_back(Fixed(Ellipse({0, 0}, {0.28f * m, 0.28f * m}, 1, 12), look::kWhite));
  return out;
}

Polys Sparkle(Vec2 s) {
  // A four-pointed twinkle: a long and a short diamond crossed over a white heart.
  const float m = Min(s) * 0.5f;
  Polys out;
  auto diamond = [&](float along, float across, float turn, Color c) {
    const Vec2 u{std::cos(turn), std::sin(turn)}, n{-u.y, u.x};
    out.push_back(Fixed(Quad(u * along, n * across, u * -along, n * -across), c));
  };
  diamond(m, 0.2f * m, kPi / 2, look::kGold);
  diamond(0.7f * m, 0.18f * m, 0, look::kGold);
  out.push_back(Fixed(Ellipse({0, 0}, {0.34f * m, 0.34f * m}, 1, 12), look::kWhite));
  return out;
}

Polys ExitBurst(Vec2 s, int dir) {
  // Rays fanning out of the door in the door's colour, over a soft glow.
  const float m = Min(s) * 0.5f;
  const Vec2 out_dir = dir == 1 ? Vec2{0, 1} : dir == 2 ? Vec2{0, -1} : dir == 3 ? Vec2{-1, 0} : Vec2{1, 0};
  const Vec2 n{-out_dir.y, out_dir.x};
  Polys out{Ellipse({0, 0}, {1.5f * m, 1.5f * m}, 1.5f, 20)};
  out.back().alpha = 0.45f;
  for (int i = -3; i <= 3; ++i) {
    const float spread = static_cast<float>(i) * 0.32f;
    Vec2 u = out_dir + n * spread;
    u = u * (1 / u.Length());
    const Vec2 side{-u.y, u.x};
    const float len = (i % 2 ? 0.75f : 1.0f) * m;
    out.push_back(Triangle(side * (0.1f * m), u * len, side * (-0.1f * m), 1.25f));
  }
  out.push_back(Fixed(Ellipse({0, 0}, {0.45f * m, 0.45f * m}, 1, 14), look::kWhite));
  out.back().alpha = 0.9f;
  return out;
}

}  // namespace sg::pic
