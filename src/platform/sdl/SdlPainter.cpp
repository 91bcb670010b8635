#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/sdl/SdlText.h"

namespace sg {

namespace {
constexpr std::string_view kDisappearOffset = "_DisappearOffset";
constexpr std::string_view kDirection = "_Direction";
// The side of the sprite, in its own frame, that vanishes first.
enum class VanishSide { MinusX = 1, PlusX = 2, MinusY = 3, PlusY = 4 };

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  const float a = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

bool IsBodyPicture(std::string_view name) { return name.starts_with("shape/") || name.starts_with("cover/"); }

// A piece's body is drawn cell by cell where its colliders are, so an L piece looks like an L
// and not like its bounding box. Other sprites take their picture by name.
std::vector<PicturePolygon> PaintPicture(const SpriteRenderer& renderer, Vec2 size) {
  const Node* node = renderer.GetNode();
  if (!node || !IsBodyPicture(renderer.sprite.name)) return PictureBook::Paint(renderer.sprite.name, size);
  const Vec3 scale = node->LossyScale();
  const Vec2 cell{std::fabs(scale.x), std::fabs(scale.y)};
  std::vector<PicturePolygon> out;
  for (auto& c : node->Components()) {
    const auto* box = dynamic_cast<const BoxCollider2D*>(c.get());
    if (!box) continue;
    const Vec2 at{box->Offset().x * cell.x, box->Offset().y * cell.y};
    for (PicturePolygon& poly : PictureBook::Paint("cell", cell)) {
      for (Vec2& p : poly.points) p = p + at;
      out.push_back(std::move(poly));
    }
  }
  return out.empty() ? PictureBook::Paint(renderer.sprite.name, size) : out;
}

SdlText::Align ToSdlAlign(Text::Align a) {
  switch (a) {
    case Text::Align::Left: return SdlText::Align::Left;
    case Text::Align::Right: return SdlText::Align::Right;
    case Text::Align::Center: break;
  }
  return SdlText::Align::Center;
}
}  // namespace

/// The part of a sprite that is left: points on the kept side of one line of its own frame.
struct SdlPainter::Vanish {
  bool alongX = false;  // the line is x = threshold (else y = threshold)
  bool keepGreater = false;
  float threshold = 0;
  float Signed(Vec2 p) const {
    const float d = (alongX ? p.x : p.y) - threshold;
    return keepGreater ? d : -d;
  }
  std::vector<Vec2> Clip(const std::vector<Vec2>& poly) const {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      const float da = Signed(a), db = Signed(b);
      if (da >= 0) out.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        const float t = da / (da - db);
        out.push_back({Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)});
      }
    }
    return out;
  }
};

std::string SdlPainter::DefaultFontPath() { return SLIDEGATE_FONT; }

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, std::move(fontPath))) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::Draw(const Scene& scene) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  for (const SpriteRenderer* r : SpriteDrawOrder(scene)) DrawSprite(scene, *r);
  for (const UiElement* e : scene.Ui().DrawOrder()) DrawElement(scene, *e);
}

void SdlPainter::DrawSprite(const Scene& scene, const SpriteRenderer& renderer) {
  if (renderer.color.a <= 0) return;
  const SpritePlacement place = PlaceSprite(renderer);
  std::vector<PicturePolygon> picture = PaintPicture(renderer, place.size);
  const Color tint = Multiply(renderer.color, PictureBook::ColourOf(renderer.sprite.name));

  // The vanish works in the sprite's own frame, as a shader on its picture would: it turns and
  // flips with the sprite.
  const Material& m = renderer.GetMaterial();
  const int side = m.GetInt(kDirection);
  if (m.HasFloat(kDisappearOffset) && side >= 1 && side <= 4) {
    const float t = std::clamp(m.GetFloat(kDisappearOffset), 0.f, 1.f);
    if (t >= 1) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const PicturePolygon& poly : picture)
      for (Vec2 p : poly.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
    Vanish v;
    switch (static_cast<VanishSide>(side)) {
      case VanishSide::MinusX: v = {true, true, minX + t * (maxX - minX)}; break;
      case VanishSide::PlusX: v = {true, false, maxX - t * (maxX - minX)}; break;
      case VanishSide::MinusY: v = {false, true, minY + t * (maxY - minY)}; break;
      case VanishSide::PlusY: v = {false, false, maxY - t * (maxY - minY)}; break;
    }
    for (PicturePolygon& poly : picture) poly.points = v.Clip(poly.points);
  }

  const Camera& cam = scene.Camera();
  std::vector<std::vector<Vec2>> polygons;
  std::vector<Color> colors;
  for (const PicturePolygon& poly : picture) {
    std::vector<Vec2> screen;
    for (Vec2 p : poly.points) {
      if (place.flipX) p.x = -p.x;
      if (place.flipY) p.y = -p.y;
      const Vec2 w = Rotate(p, place.rotation) + place.centre;
      screen.push_back(cam.WorldToScreen({w.x, w.y, 0}));
    }
    polygons.push_back(std::move(screen));
    colors.push_back(WithAlpha(PictureBook::Shade(tint, poly.shade), poly.alpha));
  }
  Fill(polygons, colors);
}

void SdlPainter::DrawElement(const Scene& scene, const UiElement& element) {
  if (element.color.a <= 0) return;
  const auto rect = scene.Ui().RectOf(element);
  if (!rect || rect->w <= 0 || rect->h <= 0) return;
  if (const auto* text = dynamic_cast<const Text*>(&element)) {
    const Canvas* canvas = UiSystem::CanvasOf(*element.GetNode());
    const float scale = canvas ? scene.Ui().PixelScale(*canvas) : 1.f;
    const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
    text_->Draw(text->Runs(), px, text->color, *rect, ToSdlAlign(text->align));
    return;
  }
  const auto* image = dynamic_cast<const Image*>(&element);
  if (!image) return;
  const Vec2 centre = rect->Center();
  const Color tint = Multiply(image->color, PictureBook::ColourOf(image->sprite.name));
  std::vector<std::vector<Vec2>> polygons;
  std::vector<Color> colors;
  for (const PicturePolygon& poly : PictureBook::Paint(image->sprite.name, {rect->w, rect->h})) {
    std::vector<Vec2> screen;
    for (Vec2 p : poly.points) screen.push_back({centre.x + p.x, centre.y - p.y});  // picture y is up
    polygons.push_back(std::move(screen));
    colors.push_back(WithAlpha(PictureBook::Shade(tint, poly.shade), poly.alpha));
  }
  Fill(polygons, colors);
}

void SdlPainter::Fill(const std::vector<std::vector<Vec2>>& polygons, const std::vector<Color>& colors) {
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const std::vector<Vec2>& poly = polygons[i];
    if (poly.size() < 3) continue;
    const SDL_Color c = ToSdl(colors[i]);
    const int base = static_cast<int>(vertices_.size());
    for (Vec2 p : poly) vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) {
      indices_.push_back(base);
      indices_.push_back(base + k);
      indices_.push_back(base + k + 1);
    }
  }
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace sg
