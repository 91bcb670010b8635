#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/sdl/Polyomino.h"
#include "platform/sdl/SdlText.h"

namespace sg {

namespace {
constexpr std::string_view kDisappearOffset = "_DisappearOffset";
constexpr std::string_view kDirection = "_Direction";
// The side of the sprite, in its own frame, that vanishes first.
enum class VanishSide { MinusX = 1, PlusX = 2, MinusY = 3, PlusY = 4 };
constexpr float kVanishSeam = 0.07f;    // width of the bright seam at the vanishing edge, board units
constexpr float kVanishSeamShade = 1.7f;
constexpr float kHeldDepth = 0.1f;      // a held piece stands this much nearer the camera
constexpr int kWorldLabelFontSize = 40;
constexpr float kSeamGrowPixels = 0.7f;
constexpr float kSeamGrowMinArea = 12.f;  // square pixels: finer details keep their exact shape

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

Color PolygonColour(const PicturePolygon& poly, Color tint) {
  Color c = poly.tinted ? PictureBook::Shade(Multiply(tint, poly.colour), poly.shade)
                        : PictureBook::Shade(poly.colour, poly.shade);
  if (!poly.tinted) c.a *= tint.a;
  c.a *= poly.alpha;
  return c;
}

void AddCells(const Node& node, Vec2 shift, Vec2 scale, std::vector<Vec2>& centres) {
  for (auto& c : node.Components())
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(c.get()))
      centres.push_back({(box->Offset().x + shift.x) * scale.x, (box->Offset().y + shift.y) * scale.y});
}

// A piece's cells, where its colliders are: on the sprite's node, or on the sibling that carries
// the piece's body (the highlight and the ice lie over the body).
std::vector<Vec2> CellCentres(const Node& node, Vec2 scale) {
  std::vector<Vec2> centres;
  AddCells(node, {}, scale, centres);
  if (!centres.empty() || !node.Parent()) return centres;
  for (const auto& sibling : node.Parent()->Children()) {
    if (sibling.get() == &node || !sibling->GetComponent<BoxCollider2D>() || !sibling->GetComponent<SpriteRenderer>()) continue;
    const Vec3 d = sibling->LocalPosition() - node.LocalPosition();
    AddCells(*sibling, {d.x, d.y}, scale, centres);
    break;
  }
  return centres;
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
  Vanish Flipped(float at) const { return {alongX, !keepGreater, at}; }
};

/// Everything a sprite's pixels depend on.
struct SdlPainter::SpriteInputs {
  SpritePlacement place;
  std::string picture;
  std::vector<Vec2> cells;  // empty: the picture's own box
  Vec2 cellSize{1, 1};
  float lift = 0;
  bool colorBlind = false;
  Color color;
  int direction = 0;
  float vanish = -1;  // the material's offset in [0, 1], -1 without one
};

std::string SdlPainter::DefaultFontPath() { return SLIDEGATE_FONT; }

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, std::move(fontPath))), scenery_(renderer) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::DrawBackground() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
}

void SdlPainter::Draw(const Scene& scene) {
  const std::vector<SpriteRenderer*> order = SpriteDrawOrder(scene);
  // The scenery is the run of the board's own pictures at the bottom of the order.
  std::size_t sceneryCount = 0;
  while (sceneryCount < order.size() && PictureBook::IsScenery(order[sceneryCount]->sprite.name)) ++sceneryCount;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  const SceneryLayer::FrameKey frame{viewport.w, viewport.h, scene.Camera().UnitsPerPixel(), background, scene.Ui().colorBlind};
  std::vector<SceneryLayer::SpriteKey> keys;
  keys.reserve(sceneryCount);
  for (std::size_t i = 0; i < sceneryCount; ++i) keys.push_back(KeyOf(scene, *order[i]));
  lastPlan_ = scenery_.Prepare(frame, std::move(keys));
  if (lastPlan_ == SceneryLayer::Plan::Copy) {
    scenery_.CopyInto();
  } else {
    const bool intoTexture = lastPlan_ == SceneryLayer::Plan::Paint && scenery_.BeginPaint();
    if (lastPlan_ == SceneryLayer::Plan::Paint && !intoTexture) {
      scenery_.Invalidate();
      lastPlan_ = SceneryLayer::Plan::Direct;
    }
    DrawBackground();
    for (std::size_t i = 0; i < sceneryCount; ++i) DrawSprite(scene, *order[i]);
    Flush();
    if (intoTexture) scenery_.EndPaint();
  }
  for (std::size_t i = sceneryCount; i < order.size(); ++i) DrawSprite(scene, *order[i]);
  Flush();
  for (const Text* t : WorldTextOrder(scene)) DrawWorldLabel(scene, *t);
  for (const UiElement* e : scene.Ui().DrawOrder()) DrawElement(scene, *e);
  Flush();
}

SdlPainter::SpriteInputs SdlPainter::InputsOf(const Scene& scene, const SpriteRenderer& renderer) {
  SpriteInputs in;
  in.place = PlaceSprite(renderer);
  // Each outer corner's sprite names its own picture ("wall/corner-leftDown", ...).
  in.picture = renderer.sprite.name;
  in.colorBlind = scene.Ui().colorBlind;
  in.color = renderer.color;
  if (const Node* node = renderer.GetNode(); node && PictureBook::FollowsCells(in.picture)) {
    const Vec3 scale = node->LossyScale();
    in.cellSize = {std::fabs(scale.x), std::fabs(scale.y)};
    in.cells = CellCentres(*node, in.cellSize);
    in.lift = std::clamp(-node->Position().z / kHeldDepth, 0.f, 1.f);
  }
  const Material& m = renderer.GetMaterial();
  in.direction = m.GetInt(kDirection);
  if (m.HasFloat(kDisappearOffset)) in.vanish = std::clamp(m.GetFloat(kDisappearOffset), 0.f, 1.f);
  return in;
}

SceneryLayer::SpriteKey SdlPainter::KeyOf(const Scene& scene, const SpriteRenderer& renderer) {
  SpriteInputs in = InputsOf(scene, renderer);
  SceneryLayer::SpriteKey key;
  key.renderer = &renderer;
  key.picture = std::move(in.picture);
  key.screenCentre = scene.Camera().WorldToScreen({in.place.centre.x, in.place.centre.y, 0});
  key.size = in.place.size;
  key.rotation = in.place.rotation;
  key.flipX = in.place.flipX;
  key.flipY = in.place.flipY;
  key.color = in.color;
  key.direction = in.direction;
  key.vanish = in.vanish;
  key.lift = in.lift;
  key.cells = std::move(in.cells);
  key.cellSize = in.cellSize;
  return key;
}

void SdlPainter::DrawSprite(const Scene& scene, const SpriteRenderer& renderer) {
  if (renderer.color.a <= 0) return;
  const SpriteInputs in = InputsOf(scene, renderer);
  const SpritePlacement& place = in.place;
  const std::string_view name = in.picture;
  PaintOptions options;
  options.colorBlind = in.colorBlind;
  options.lift = in.lift;
  std::optional<pic::CellGrid> grid;
  if (!in.cells.empty()) {
    grid.emplace(in.cells, in.cellSize);
    options.cells = &*grid;
  }
  std::vector<PicturePolygon> picture = PictureBook::Paint(name, place.size, options);
  const Color tint = Multiply(in.color, PictureBook::ColourOf(name));

  // The vanish works in the sprite's own frame, as a shader on its picture would: it turns and
  // flips with the sprite.
  const int side = in.direction;
  std::vector<PicturePolygon> seam;
  if (in.vanish >= 0 && side >= 1 && side <= 4) {
    const float t = in.vanish;
    if (t >= 1) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const PicturePolygon& poly : picture)
      for (Vec2 p : poly.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
    Vanish v;
    float seamDir = 1;
    switch (static_cast<VanishSide>(side)) {
      case VanishSide::MinusX: v = {true, true, minX + t * (maxX - minX)}; break;
      case VanishSide::PlusX: v = {true, false, maxX - t * (maxX - minX)}, seamDir = -1; break;
      case VanishSide::MinusY: v = {false, true, minY + t * (maxY - minY)}; break;
      case VanishSide::PlusY: v = {false, false, maxY - t * (maxY - minY)}, seamDir = -1; break;
    }
    const Vanish seamEnd = v.Flipped(v.threshold + seamDir * kVanishSeam);
    for (PicturePolygon& poly : picture) {
      poly.points = v.Clip(poly.points);
      if (t <= 0 || poly.alpha < 0.9f || poly.points.empty()) continue;
      // The edge that is going glows as it goes.
      PicturePolygon glow = poly;
      glow.points = seamEnd.Clip(glow.points);
      glow.shade = kVanishSeamShade;
      if (glow.points.size() >= 3) seam.push_back(std::move(glow));
    }
    for (PicturePolygon& s : seam) picture.push_back(std::move(s));
  }

  const Camera& cam = scene.Camera();
  std::vector<Vec2> screen;
  for (const PicturePolygon& poly : picture) {
    if (poly.points.size() < 3) continue;
    screen.clear();
    for (Vec2 p : poly.points) {
      if (place.flipX) p.x = -p.x;
      if (place.flipY) p.y = -p.y;
      const Vec2 w = Rotate(p, place.rotation) + place.centre;
      screen.push_back(cam.WorldToScreen({w.x, w.y, 0}));
    }
    Queue(screen, PolygonColour(poly, tint));
  }
}

void SdlPainter::DrawWorldLabel(const Scene& scene, const Text& text) {
  if (text.color.a <= 0 || text.text.empty()) return;
  const Node* node = text.GetNode();
  if (!node) return;
  const Camera& cam = scene.Camera();
  const float pixelsPerUnit = 1.f / cam.UnitsPerPixel();
  const float scale = std::fabs(node->LossyScale().y);
  const float lineUnits = kWorldLabelHeight * scale * static_cast<float>(text.fontSize) / kWorldLabelFontSize;
  const int px = static_cast<int>(std::lround(lineUnits * pixelsPerUnit));
  if (px < 4) return;
  const Vec2 centre = cam.WorldToScreen(node->Position());
  const float w = 3.f * pixelsPerUnit * scale, h = lineUnits * 1.6f * pixelsPerUnit;
  text_->Draw(text.Runs(), px, text.color, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, ToSdlAlign(text.align), true);
}

void SdlPainter::DrawElement(const Scene& scene, const UiElement& element) {
  if (element.color.a <= 0) return;
  const auto rect = scene.Ui().RectOf(element);
  if (!rect || rect->w <= 0 || rect->h <= 0) return;
  if (const auto* text = dynamic_cast<const Text*>(&element)) {
    Flush();  // the text goes over what came before it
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
  std::vector<Vec2> screen;
  for (const PicturePolygon& poly : PictureBook::Paint(image->sprite.name, {rect->w, rect->h})) {
    screen.clear();
    for (Vec2 p : poly.points) screen.push_back({centre.x + p.x, centre.y - p.y});  // picture y is up
    Queue(screen, PolygonColour(poly, tint));
  }
}

void SdlPainter::Queue(const std::vector<Vec2>& poly, Color color) {
  if (poly.size() < 3 || color.a <= 0) return;
  const SDL_Color c = ToSdl(color);
  // SDL's software rasterizer can leave a one-pixel gap along an edge that two triangles share.
  // Opaque triangles are pushed out by a fraction of a pixel, so neighbours overlap instead;
  // translucent ones stay exact, as an overlap would show darker.
  // Small details keep their exact shape: a gap there is too short to see.
  const bool opaque = c.a == 255;
  // Opaque fills go without blending: SDL's software renderer fills those directly, and blends
  // the rest through a scratch surface per triangle. A change of kind ends the batch, so the
  // drawing order stays as queued.
  if (!indices_.empty() && opaque != batchOpaque_) Flush();
  batchOpaque_ = opaque;
  // Convex outlines are cut into bands from one side to the other (a zig-zag strip): no sliver
  // triangles, and each band's bounding box, which the rasterizer scans, stays small.
  std::size_t lo = 0, hi = poly.size() - 1;
  bool fromLow = true;
  while (hi - lo >= 2) {
    Vec2 t[3];
    if (fromLow) {
      t[0] = poly[lo], t[1] = poly[lo + 1], t[2] = poly[hi];
      ++lo;
    } else {
      t[0] = poly[lo], t[1] = poly[hi - 1], t[2] = poly[hi];
      --hi;
    }
    fromLow = !fromLow;
    // Each corner moves a fraction of a pixel away from the middle: no spikes on thin bands.
    const Vec2 mid = (t[0] + t[1] + t[2]) * (1.f / 3);
    const float area = std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) * 0.5f;
    const float grow = opaque && area >= kSeamGrowMinArea ? kSeamGrowPixels : 0.f;
    for (Vec2 p : t) {
      const Vec2 d = p - mid;
      if (const float len = d.Length(); grow > 0 && len > 0) p = p + d * (grow / len);
      indices_.push_back(static_cast<int>(vertices_.size()));
      vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    }
  }
}

void SdlPainter::Flush() {
  if (!indices_.empty()) SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace sg
