/*
 * Turns a picture's name and size into the polygons that draw it. Paint asks Find for a painter,
 * which tries the whole name first and then ever shorter families, and calls it with the full name
 * so that it can read a colour or a direction from it. Icon painters such as Clock lay their
 * shapes out around the centre with y up, in fractions of m to keep their proportions, and list
 * them back to front. Polygons passed through pic::Fixed keep their own colour, and the others are
 * left to be tinted.
 */
#include "platform/sdl/PictureBook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/Palette.h"
#include "platform/sdl/Pictures.h"

namespace sg {

namespace {

using pic::Polys;
using Painter = std::function<Polys(std::string_view name, Vec2 size, const PaintOptions& options)>;

// Adapts a function of the size alone to the Painter signature. f is copied into the closure, so a
// temporary lambda can be passed.
template <class F>
Painter Sized(F f) {
  return [f](std::string_view, Vec2 s, const PaintOptions&) { return f(s); };
}

// Also what Paint falls back to for an unknown name, and the base of the "effect" family. A 100 by
// 100 box gets corners of radius 12.
Polys Box(Vec2 s) { return {pic::RoundedRect({0, 0}, s, 0.12f * pic::Min(s))}; }

Polys Clock(Vec2 s) {
  // Its own colours, so it reads under any tint: a white face in a blue rim, dark hands and
  // ticks, and a red button on top.
  const float m = pic::Min(s);
  constexpr Color kRim = Color::FromRgb8(66, 140, 230);
  constexpr Color kButton = Color::FromRgb8(226, 76, 70);
  // Order matters: the button spans 0.40m to 0.50m and the rim, listed after it, reaches up to
  // 0.41m, so it covers the button's foot. The smaller face leaves a rim 0.1m wide.
  Polys out{pic::Fixed(pic::RoundedRect({0, 0.45f * m}, {0.2f * m, 0.1f * m}, 0.03f * m), kButton),
            pic::Fixed(pic::Ellipse({0, -0.02f * m}, {0.86f * m, 0.86f * m}, 1, 40), kRim),
            pic::Fixed(pic::Ellipse({0, -0.02f * m}, {0.66f * m, 0.66f * m}, 1, 40), pic::look::kWhite)};
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 1.5707964f;
    const Vec2 u{std::cos(a), std::sin(a)};
    out.push_back(pic::Fixed(pic::Bar(u * (0.24f * m) + Vec2{0, -0.02f * m}, u * (0.3f * m) + Vec2{0, -0.02f * m}, 0.05f * m),
                             pic::look::kInk));
  }
  const Vec2 hub{0, -0.02f * m};
  // The hands read about four o'clock: the long one points straight up, the short one goes 0.17m
  // to the right and a little down. The hub's disc comes last and hides where they meet.
  out.push_back(pic::Fixed(pic::Bar(hub, hub + Vec2{0, 0.22f * m}, 0.07f * m), pic::look::kInk));
  out.push_back(pic::Fixed(pic::Bar(hub, hub + Vec2{0.15f * m, -0.08f * m}, 0.07f * m), pic::look::kInk));
  out.push_back(pic::Fixed(pic::Ellipse(hub, {0.1f * m, 0.1f * m}, 1, 12), pic::look::kInk));
  return out;
}

// Eight teeth, 45 degrees apart, are bars whose inner ends lie under a disc of radius 0.35m, so
// each shows for 0.11m. The hole is an ink disc painted on top, not an opening.
Polys Gear(Vec2 s) {
  const float m = pic::Min(s);
  Polys out;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.7853982f;
    const Vec2 u{std::cos(a), std::sin(a)};
    out.push_back(pic::Bar(u * (0.2f * m), u * (0.46f * m), 0.16f * m));
  }
  out.push_back(pic::Ellipse({0, 0}, {0.7f * m, 0.7f * m}, 1, 32));
  out.push_back(pic::Fixed(pic::Ellipse({0, 0}, {0.28f * m, 0.28f * m}, 1, 20), pic::look::kInk));
  return out;
}

Polys ShareMark(Vec2 s) {
  // Three dots joined by two lines, the usual mark for passing something on.
  const float m = pic::Min(s);
  const Vec2 a{-0.26f * m, 0}, b{0.24f * m, 0.26f * m}, c{0.24f * m, -0.26f * m};
  Polys out{pic::Bar(a, b, 0.08f * m), pic::Bar(a, c, 0.08f * m)};
  for (Vec2 p : {a, b, c}) out.push_back(pic::Ellipse(p, {0.28f * m, 0.28f * m}, 1, 20));
  return out;
}

Polys Grid(Vec2 s) {
  const float m = pic::Min(s), h = 0.2f * m;
  Polys out;
  for (float x : {-h, h})
    for (float y : {-h, h}) out.push_back(pic::RoundedRect({x, y}, {0.34f * m, 0.34f * m}, 0.08f * m));
  return out;
}

Polys Hammer(Vec2 s) {
  // Its own colours, so it reads under any tint: a steel head with a flat striking face and a
  // tapered claw on a wooden handle with a dark grip, leaning to the right as a hammer is held.
  const float m = pic::Min(s);
  constexpr Color kWood = Color::FromRgb8(206, 140, 76);
  constexpr Color kGrip = Color::FromRgb8(116, 70, 40);
  // Laid out upright first, with the striking face to the right and the claw to the left, and
  // tilted at the end. The claw narrows from 0.18m at the head to about 0.05m at its tip.
  Polys out{pic::Fixed(pic::RoundedRect({0, -0.08f * m}, {0.13f * m, 0.72f * m}, 0.05f * m), kWood),
            pic::Fixed(pic::RoundedRect({0, -0.3f * m}, {0.16f * m, 0.3f * m}, 0.06f * m), kGrip),
            pic::Fixed(pic::Rect({0.01f * m, 0.28f * m}, {0.22f * m, 0.22f * m}), pic::look::kSteelDark),
            pic::Fixed(pic::RoundedRect({0.17f * m, 0.28f * m}, {0.2f * m, 0.28f * m}, 0.04f * m), pic::look::kSteel),
            pic::Fixed(pic::Rect({0.285f * m, 0.28f * m}, {0.05f * m, 0.28f * m}), pic::look::kSteelDark),
            pic::Fixed(pic::Quad({-0.1f * m, 0.2f * m}, {-0.1f * m, 0.38f * m}, {-0.36f * m, 0.36f * m}, {-0.34f * m, 0.31f * m}),
                       pic::look::kSteel)};
  // Leaning 35 degrees clockwise, then centred on its box.
  const float c = std::cos(0.61f), sn = std::sin(0.61f);
  // Both coordinates are computed from the old p before it is assigned, which the rotation needs.
  // The handle's top centre (0, 0.28m) lands at about (0.10m, 0.25m).
  for (PicturePolygon& poly : out)
    for (Vec2& p : poly.points) p = {p.x * c + p.y * sn - 0.06f * m, -p.x * sn + p.y * c + 0.02f * m};
  return out;
}

Polys Hairdryer(Vec2 s) {
  // Its own colours, so it reads on a light slot as on a dark one: a coral body with a dark rim,
  // a steel nozzle to the right, the handle below and two puffs of air.
  const float m = pic::Min(s);
  constexpr Color kBody = Color::FromRgb8(236, 96, 112);
  constexpr Color kBodyDark = Color::FromRgb8(150, 44, 64);
  constexpr Color kAir = Color::FromRgb8(120, 200, 250);
  const Vec2 head{-0.12f * m, 0.12f * m};
  // One silhouette at two sizes: g is added on both sides, so the head is 0.48m across for the
  // body and 0.55m for the rim.
  auto parts = [&](float g) {
    return Polys{pic::Bar({-0.14f * m, 0}, {-0.04f * m, -0.4f * m}, 0.16f * m + 2 * g),
                 pic::Rect({0.16f * m, 0.14f * m}, {0.36f * m + 2 * g, 0.2f * m + 2 * g}),
                 pic::Ellipse(head, {0.48f * m + 2 * g, 0.48f * m + 2 * g})};
  };
  // The whole dark silhouette goes under the whole body. Rimming part by part would draw dark
  // lines where handle, nozzle and head join.
  Polys out = pic::Fixed(parts(0.035f * m), kBodyDark);
  for (auto& p : pic::Fixed(parts(0), kBody)) out.push_back(std::move(p));
  out.push_back(pic::Fixed(pic::Rect({0.3f * m, 0.14f * m}, {0.08f * m, 0.2f * m}), pic::look::kSteelDark));
  out.push_back(pic::Fixed(pic::Ellipse(head, {0.22f * m, 0.22f * m}), pic::look::kSteel));
  out.push_back(pic::Fixed(pic::Ellipse(head, {0.1f * m, 0.1f * m}), pic::look::kSteelDark));
  out.push_back(pic::Fixed(pic::Bar({0.4f * m, 0.24f * m}, {0.48f * m, 0.28f * m}, 0.05f * m), kAir));
  out.push_back(pic::Fixed(pic::Bar({0.4f * m, 0.04f * m}, {0.48f * m, 0.0f}, 0.05f * m), kAir));
  return out;
}

Polys House(Vec2 s) {
  // A house: a roof over a body with a door cut out in the ink of the plate below it.
  const float m = pic::Min(s);
  // The body reaches up to 0.04m and the roof comes down to 0.02m, so the two overlap and no gap
  // shows. The door's colour is translucent, so the body's tint comes through it.
  return {pic::Triangle({-0.42f * m, 0.02f * m}, {0.42f * m, 0.02f * m}, {0, 0.4f * m}),
          pic::Rect({0.24f * m, 0.28f * m}, {0.1f * m, 0.2f * m}),
          pic::RoundedRect({0, -0.17f * m}, {0.6f * m, 0.42f * m}, 0.04f * m),
          pic::Fixed(pic::RoundedRect({0, -0.24f * m}, {0.16f * m, 0.28f * m}, 0.04f * m), {0.1f, 0.12f, 0.2f, 0.55f})};
}

Polys Retry(Vec2 s) {
  // Three quarters of a ring turning clockwise, its arrowhead at the open end.
  const float m = pic::Min(s);
  constexpr float kPi = 3.14159265f;
  const float outer = 0.36f * m, inner = 0.23f * m;
  Polys out;
  constexpr int kSteps = 18;
  const float from = 0.5f * kPi, to = 2.0f * kPi;  // from the top, round by the left and bottom
  for (int i = 0; i < kSteps; ++i) {
    // Each of the 18 steps covers 15 degrees, and a1 of one step is computed just as a0 of the
    // next, so neighbouring quads share an edge exactly.
    const float a0 = from + (to - from) * static_cast<float>(i) / kSteps;
    const float a1 = from + (to - from) * static_cast<float>(i + 1) / kSteps;
    auto at = [](float r, float a) { return Vec2{r * std::cos(a), r * std::sin(a)}; };
    out.push_back(pic::Quad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)));
  }
  // The head at the ring's end on the right, pointing up (the way the ring turns).
  const float mid = (outer + inner) * 0.5f;
  out.push_back(pic::Triangle({mid - 0.2f * m, 0.02f * m}, {mid + 0.2f * m, 0.02f * m}, {mid, 0.26f * m}));
  return out;
}

Polys PauseBars(Vec2 s) {
  const float m = pic::Min(s);
  return {pic::RoundedRect({-0.15f * m, 0}, {0.18f * m, 0.64f * m}, 0.05f * m),
          pic::RoundedRect({0.15f * m, 0}, {0.18f * m, 0.64f * m}, 0.05f * m)};
}

Polys Bulb(Vec2 s) {
  // Its own colours: a lit yellow bulb with a shine, on a steel screw base, and rays around it.
  const float m = pic::Min(s);
  constexpr Color kGlass = Color::FromRgb8(255, 214, 64);
  constexpr Color kGlassDark = Color::FromRgb8(214, 150, 20);
  Polys out;
  for (int i = 0; i < 5; ++i) {
    // Rays at about 30, 60, 90, 120 and 150 degrees, so above the bulb only, starting 0.06m
    // outside its radius of 0.3m.
    const float a = 0.52f + static_cast<float>(i) * 0.52f;
    const Vec2 u{std::cos(a), std::sin(a)};
    out.push_back(pic::Fixed(pic::Bar(Vec2{0, 0.1f * m} + u * (0.36f * m), Vec2{0, 0.1f * m} + u * (0.46f * m), 0.05f * m), kGlass));
  }
  out.push_back(pic::Fixed(pic::Ellipse({0, 0.1f * m}, {0.6f * m, 0.6f * m}, 1, 28), kGlassDark));
  out.push_back(pic::Fixed(pic::Ellipse({0, 0.11f * m}, {0.52f * m, 0.52f * m}, 1, 28), kGlass));
  out.push_back(pic::Fixed(pic::Quad({-0.16f * m, -0.14f * m}, {-0.11f * m, -0.26f * m}, {0.11f * m, -0.26f * m}, {0.16f * m, -0.14f * m}), kGlass));
  out.push_back(pic::Fixed(pic::Ellipse({-0.1f * m, 0.2f * m}, {0.12f * m, 0.16f * m}, 1, 12), pic::look::kWhite));
  for (float y : {-0.3f, -0.37f})
    out.push_back(pic::Fixed(pic::RoundedRect({0, y * m}, {0.24f * m, 0.06f * m}, 0.02f * m), pic::look::kSteelDark));
  out.push_back(pic::Fixed(pic::RoundedRect({0, -0.335f * m}, {0.22f * m, 0.03f * m}, 0.01f * m), pic::look::kSteel));
  return out;
}

Polys AdMark(Vec2 s) {
  // The mark of a video advertisement: a play triangle on a white screen with a dark rim.
  const float m = pic::Min(s);
  constexpr Color kPlay = Color::FromRgb8(236, 96, 112);
  return {pic::Fixed(pic::RoundedRect({0, 0}, {0.96f * m, 0.76f * m}, 0.16f * m), pic::look::kInk),
          pic::Fixed(pic::RoundedRect({0, 0}, {0.84f * m, 0.64f * m}, 0.12f * m), pic::look::kWhite),
          pic::Fixed(pic::Triangle({-0.14f * m, -0.2f * m}, {0.22f * m, 0}, {-0.14f * m, 0.2f * m}), kPlay)};
}

Polys Heart(Vec2 s) {
  const float m = pic::Min(s);
  // The lobes overlap by 0.08m in the middle, and the convex quad fills the space below them down
  // to the point at -0.4m.
  return {pic::Ellipse({-0.17f * m, 0.1f * m}, {0.42f * m, 0.42f * m}), pic::Ellipse({0.17f * m, 0.1f * m}, {0.42f * m, 0.42f * m}),
          pic::Quad({-0.37f * m, 0.04f * m}, {0, -0.4f * m}, {0.37f * m, 0.04f * m}, {0, 0.15f * m})};
}

Polys Coin(Vec2 s) {
  const float m = pic::Min(s);
  return {pic::Ellipse({0, 0}, {0.8f * m, 0.8f * m}, 0.8f), pic::Ellipse({0, 0}, {0.6f * m, 0.6f * m}, 1.0f)};
}

Polys Cross(Vec2 s) {
  // A close mark: two bars at right angles, turned 45 degrees.
  const float m = pic::Min(s), h = 0.42f * m;
  return {pic::Bar({-h, -h}, {h, h}, 0.14f * m), pic::Bar({-h, h}, {h, -h}, 0.14f * m)};
}

// Alpha is multiplied, so polygons that are already translucent stay more so than the rest, while
// shade is simply replaced. p is taken by value, so the caller's list stays as it was.
Polys Translucent(Polys p, float alpha, float shade) {
  for (auto& poly : p) {
    poly.alpha *= alpha;
    poly.shade = shade;
  }
  return p;
}

// The hints' hand: a white glove pointing up and to the left, its fingertip at (-0.3, 0.3) of
// its side from the centre (the hints place it by that point), in a ring where it touches.
Polys PointingHand(Vec2 s) {
  const float m = pic::Min(s);
  const Vec2 tip{-0.3f * m, 0.3f * m};
  Polys out{pic::Fixed(pic::Ellipse(tip, {0.46f * m, 0.46f * m}, 1, 24), {0.1f, 0.12f, 0.2f, 0.22f})};
  Polys ring;
  pic::Ring(ring, tip, 0.22f * m, 0.17f * m, 1, 24);
  for (auto& p : ring) out.push_back(pic::Fixed(std::move(p), {1, 1, 1, 0.9f}));
  // The finger is a bar from tip to knuckle with a disc of the same width at its end. As in
  // Hairdryer, g widens the parts, so the larger ink version listed first becomes an outline round
  // the white one.
  auto glove = [&](float g) {
    const Vec2 knuckle{-0.02f * m, -0.02f * m};
    return Polys{pic::Ellipse(tip, {0.16f * m + 2 * g, 0.16f * m + 2 * g}, 1, 14),
                 pic::Bar(tip, knuckle, 0.16f * m + 2 * g),
                 pic::Bar({-0.1f * m, -0.12f * m}, {-0.2f * m, -0.02f * m}, 0.12f * m + 2 * g),
                 pic::Ellipse({0.1f * m, -0.12f * m}, {0.4f * m + 2 * g, 0.38f * m + 2 * g}, 1, 20),
                 pic::Bar({0.22f * m, -0.26f * m}, {0.32f * m, -0.36f * m}, 0.3f * m + 2 * g)};
  };
  for (auto& p : glove(0.025f * m)) out.push_back(pic::Fixed(std::move(p), pic::look::kInk));
  for (auto& p : glove(0)) out.push_back(pic::Fixed(std::move(p), pic::look::kWhite));
  // The folded fingers' creases.
  for (float t : {-0.04f, 0.06f})
    out.push_back(pic::Fixed(pic::Bar({0.02f * m + t * m, -0.02f * m - t * m}, {0.14f * m + t * m, -0.14f * m - t * m}, 0.018f * m),
                             pic::look::kSteelDark));
  return out;
}

// The path of a drag on a tutorial card: dashes along the picture's long side and a head at the
// end it points to (dir: 1 up, 2 down, 3 left, 4 right).
Polys Trail(Vec2 s, int dir) {
  // Directions 1 and 2 run along y, 3 and 4 along x, and sign is -1 for down and left. A picture
  // of 100 by 20 with dir 4 has length 100, thick 5.6 and head 12.32.
  const bool alongX = dir >= 3;
  const float length = alongX ? s.x : s.y, thick = (alongX ? s.y : s.x) * 0.28f;
  const float sign = dir == 2 || dir == 3 ? -1.f : 1.f;
  auto at = [&](float along) { return alongX ? Vec2{sign * along, 0} : Vec2{0, sign * along}; };
  const float head = thick * 2.2f, end = length * 0.5f, start = -length * 0.5f;
  Polys out;
  auto piece = [&](float g, Color c) {
    // In a 100 by 20 picture with dir 4 and g 0, dots start at -44.4 and step by 13.44 while a +
    // 5.6 stays below 37.68: six dots, the last at 22.8. A picture too short for a dot still gets
    // its head.
    for (float a = start + thick; a + thick < end - head; a += thick * 2.4f)
      out.push_back(pic::Fixed(pic::Ellipse(at(a), {thick + 2 * g, thick + 2 * g}, 1, 12), c));
    const Vec2 u = at(1) - at(0), n{-u.y, u.x};
    out.push_back(pic::Fixed(pic::Triangle(at(end - head) + n * (head * 0.7f + g), at(end + g), at(end - head) - n * (head * 0.7f + g)), c));
  };
  piece(thick * 0.2f, {0.1f, 0.12f, 0.2f, 0.3f});
  piece(0, {1, 1, 1, 0.95f});
  return out;
}

// Searches the whole name, as the word may be followed by a colour. The numbers are those Trail
// uses, and a name that matches nothing above, exit-right included, gives 4.
int ExitDirection(std::string_view name) {
  // "effect/exit-up/3"
  if (name.find("exit-up") != std::string_view::npos) return 1;
  if (name.find("exit-down") != std::string_view::npos) return 2;
  if (name.find("exit-left") != std::string_view::npos) return 3;
  return 4;
}

const std::map<std::string, Painter, std::less<>>& Painters() {
  // Built on the first call and kept until the program ends, so the pointers Find returns stay
  // valid. std::less<> lets find take a string_view without making a std::string.
  static const std::map<std::string, Painter, std::less<>> painters{
      {"cell", Sized(pic::Cell)},
      {"box", Sized(Box)},
      {"rect", Sized([](Vec2 s) { return Polys{pic::Rect({0, 0}, s)}; })},
      {"circle", Sized([](Vec2 s) { return Polys{pic::Ellipse({0, 0}, s)}; })},
      {"icon/star", Sized(pic::StarMark)},
      {"icon/star-door", Sized(pic::StarMark)},
      {"icon/lock", Sized([](Vec2 s) { return pic::Padlock(s, 0); })},
      {"icon/lock-right", Sized([](Vec2 s) { return pic::Padlock(s, 1); })},
      {"icon/lock-left", Sized([](Vec2 s) { return pic::Padlock(s, -1); })},
      {"icon/key", Sized(pic::KeyIcon)},
      {"icon/bomb", Sized(pic::BombIcon)},
      {"icon/arrow", Sized(pic::ArrowIcon)},
      {"icon/arrow-updown", Sized([](Vec2 s) { return pic::ArrowPair(s, true); })},
      {"icon/arrow-leftright", Sized([](Vec2 s) { return pic::ArrowPair(s, false); })},
      {"icon/clock", Sized(Clock)},
      {"icon/hammer", Sized(Hammer)},
      {"icon/hairdryer", Sized(Hairdryer)},
      {"guide/hairdryer", Sized(Hairdryer)},
      {"icon/gear", Sized(Gear)},
      {"icon/share", Sized(ShareMark)},
      {"icon/grid", Sized(Grid)},
      {"icon/heart", Sized(Heart)},
      {"icon/home", Sized(House)},
      {"icon/retry", Sized(Retry)},
      {"icon/pause", Sized(PauseBars)},
      {"icon/ad", Sized(AdMark)},
      {"icon/bulb", Sized(Bulb)},
      {"icon/coin", Sized(Coin)},
      {"icon/close", Sized(Cross)},
      {"icon/scissors", Sized(pic::ScissorsIcon)},
      {"icon/rope", Sized(pic::RopeIcon)},
      {"icon/ice", [](std::string_view, Vec2 s, const PaintOptions& o) { return pic::PieceIce(o, s); }},
      {"icon/child", Sized(pic::ChildIcon)},
      {"glue/h", Sized(pic::GlueMarker)},
      {"glue/v", Sized(pic::GlueMarker)},
      {"wall/side", Sized(pic::WallSide)},
      {"wall/corner", Sized(pic::WallSide)},
      {"wall/corner-leftDown", Sized([](Vec2 s) { return pic::WallCorner(s, -1, -1); })},
      {"wall/corner-leftUp", Sized([](Vec2 s) { return pic::WallCorner(s, -1, 1); })},
      {"wall/corner-RightDown", Sized([](Vec2 s) { return pic::WallCorner(s, 1, -1); })},
      {"wall/corner-RightUp", Sized([](Vec2 s) { return pic::WallCorner(s, 1, 1); })},
      {"door/frame", Sized(pic::DoorFrame)},
      {"door/leaf", Sized(pic::DoorLeaf)},
      {"door/ice", Sized(pic::DoorIce)},
      {"effect/burst", Sized(pic::Spark)},
      {"effect/sparkle", Sized(pic::Sparkle)},
      {"guide/hand", Sized(PointingHand)},
      {"guide/trail-up", Sized([](Vec2 s) { return Trail(s, 1); })},
      {"guide/trail-down", Sized([](Vec2 s) { return Trail(s, 2); })},
      {"guide/trail-left", Sized([](Vec2 s) { return Trail(s, 3); })},
      {"guide/trail-right", Sized([](Vec2 s) { return Trail(s, 4); })},
  };
  return painters;
}

// Families: the name up to its last "/" picks the picture when the whole name has none.
const std::map<std::string, Painter, std::less<>>& Families() {
  // Painters here get the full name, not just the family: "door/3" is found under "door" and can
  // still read the 3 from its end.
  static const std::map<std::string, Painter, std::less<>> families{
      {"shape",
       [](std::string_view name, Vec2 s, const PaintOptions& o) {
         if (name.ends_with("/light")) return pic::PieceLight(o, s);
         return pic::PieceBody(o, s, PictureBook::ColourIdOf(name));
       }},
      {"cover", [](std::string_view, Vec2 s, const PaintOptions& o) { return pic::CoverCrate(o, s); }},
      {"obstacle", [](std::string_view, Vec2 s, const PaintOptions& o) { return pic::Stone(o, s); }},
      {"door", [](std::string_view name, Vec2 s, const PaintOptions& o) { return pic::Door(o, s, PictureBook::ColourIdOf(name)); }},
      {"wall", Sized(pic::WallSide)},
      {"bend", Sized(pic::WallSide)},
      {"walk", [](std::string_view name, Vec2 s, const PaintOptions& o) { return pic::FloorTile(o, s, PictureBook::ColourIdOf(name)); }},
      {"icon/child", Sized(pic::ChildIcon)},
      {"effect/exit", [](std::string_view name, Vec2 s, const PaintOptions&) { return pic::ExitBurst(s, ExitDirection(name)); }},
      {"effect", Sized([](Vec2 s) { return Translucent(Box(s), 0.6f, 1.3f); })},
  };
  return families;
}

// Returns null when neither the name nor a family has a painter. "effect/exit-up/3" is cut to
// "effect/exit-up", then at the dash to "effect/exit", which Families has. The loop stops at a
// slash in first place, since cut - 1 would wrap round there and search the whole name again.
const Painter* Find(std::string_view name) {
  if (auto it = Painters().find(name); it != Painters().end()) return &it->second;
  // "shape/7/3" -> "shape/7" -> "shape": the nearest family that has a painter.
  for (std::size_t cut = name.rfind('/'); cut != std::string_view::npos && cut > 0; cut = name.rfind('/', cut - 1)) {
    // A family without a slash is not cut at its dash, because rfind then gives npos, which is not
    // less than dash. The cut form is looked up in Families only, the uncut one in both tables.
    std::string_view family = name.substr(0, cut);
    // "effect/exit-up" belongs to "effect/exit".
    if (const std::size_t dash = family.rfind('-'); dash != std::string_view::npos && family.rfind('/') < dash)
      if (auto it = Families().find(family.substr(0, dash)); it != Families().end()) return &it->second;
    if (auto it = Families().find(family); it != Families().end()) return &it->second;
    if (auto it = Painters().find(family); it != Painters().end()) return &it->second;
  }
  return nullptr;
}


}  // namespace

// An empty name means a plain rectangle and an unknown one a box with rounded corners, so neither
// is an error for the caller.
std::vector<PicturePolygon> PictureBook::Paint(std::string_view name, Vec2 size, const PaintOptions& options) {
  if (name.empty()) return {pic::Rect({0, 0}, size)};
  if (const Painter* p = Find(name)) return (*p)(name, size, options);
  return Box(size);
}

// False for an empty name as well, though Paint draws one. A name under a known family counts:
// "effect/other" is found through "effect".
bool PictureBook::Knows(std::string_view name) { return Find(name) != nullptr; }

bool PictureBook::FollowsCells(std::string_view name) {
  return name.starts_with("shape/") || name.starts_with("cover/") || name.starts_with("obstacle/") || name == "icon/ice";
}

// "obstacle/" names are true both here and in FollowsCells, so the two tests do not exclude each
// other.
bool PictureBook::IsScenery(std::string_view name) {
  return name == "cell" || name.starts_with("walk/") || name.starts_with("obstacle/") || name.starts_with("wall/") ||
         name.starts_with("bend/") || name.starts_with("door/");
}

Color PictureBook::PaletteColour(int colourId) { return palette::OfColourId(colourId); }

// Reads the colour number from the name's last segment, with 0 for none. "shape/7/3" gives 3,
// while "shape/7", "shape/7/light" and "door/" give 0.
int PictureBook::ColourIdOf(std::string_view name) {
  const std::size_t cut = name.rfind('/');
  if (cut == std::string_view::npos || cut + 1 >= name.size()) return 0;
  int id = 0;
  for (char c : name.substr(cut + 1)) {
    // Tested before each digit is added, so id cannot pass 1009 and a long run of digits cannot
    // overflow: "door/12345" stops at the 4, with id at 123.
    if (c < '0' || c > '9' || id > 100) return 0;
    id = id * 10 + (c - '0');
  }
  // "shape/7" is shape 7, not colour 7: only the segment after a shape number is a colour.
  const std::string_view family = name.substr(0, cut);
  // Compares all that stands before the last slash, so "shape" is caught here but the "shape/7" of
  // "shape/7/3" is not.
  if (family == "shape" || family == "cover" || family == "obstacle" || family == "bend") return 0;
  return id >= 1 && id <= palette::kColourIdCount ? id : 0;
}

Color PictureBook::ColourOf(std::string_view name) {
  const int id = ColourIdOf(name);
  return id ? PaletteColour(id) : Color{1, 1, 1, 1};
}

// Up to 1 the tint is darkened by multiplying, and above 1 it moves towards white, which it
// reaches at 2. A channel of 0.5 becomes 0.4 at shade 0.8 and 0.65 at 1.3, while alpha is
// untouched.
Color PictureBook::Shade(Color tint, float shade) {
  if (shade <= 1) return {tint.r * shade, tint.g * shade, tint.b * shade, tint.a};
  const float t = std::min(shade - 1, 1.f);
  return {Lerp(tint.r, 1, t), Lerp(tint.g, 1, t), Lerp(tint.b, 1, t), tint.a};
}

}  // namespace sg
