#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/DrawStyle.h"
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
constexpr int kMinWorldLabelPixels = 20;
// Opaque polygons reach half a pixel further out: two pictures that meet edge to edge (cells,
// wall pieces) would otherwise each cover half of the pixel on their border, and the background
// would show through as a faint seam. Small details keep their exact shape.
constexpr float kSeamGrowPixels = 0.5f;
constexpr float kSeamGrowMinArea = 12.f;  // square pixels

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

void GrowOpaque(std::vector<Vec2>& poly, Color colour) {
  if (colour.a < 1 || poly.size() < 3) return;
  Vec2 mid{0, 0};
  float area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
    mid = mid + a;
  }
  if (std::fabs(area) * 0.5f < kSeamGrowMinArea) return;
  mid = mid * (1.f / static_cast<float>(poly.size()));
  for (Vec2& p : poly) {
    const Vec2 d = p - mid;
    if (const float len = d.Length(); len > 0) p = p + d * (kSeamGrowPixels / len);
  }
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

// Limits drawing to the near side of a node's clip line, if it has one, while it lives.
class ClipScope {
 public:
  ClipScope(DrawRecord& record, const Camera& cam, const Node* node) : record_(record) {
    const DrawStyle* style = node ? DrawStyle::ClipOf(*node) : nullptr;
    if (!style) return;
    const int viewW = record.Width(), viewH = record.Height();
    SDL_Rect keep{0, 0, viewW, viewH};
    const Vec2 at = cam.WorldToScreen({style->clipLine, style->clipLine, 0});
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    switch (style->clipSide) {
      case DrawStyle::ClipSide::Up: keep.y = y, keep.h = viewH - y; break;  // screen y runs down
      case DrawStyle::ClipSide::Down: keep.h = y; break;
      case DrawStyle::ClipSide::Left: keep.x = x, keep.w = viewW - x; break;
      case DrawStyle::ClipSide::Right: keep.w = x; break;
      case DrawStyle::ClipSide::None: return;
    }
    keep.w = std::max(keep.w, 0), keep.h = std::max(keep.h, 0);
    record.Clip(&keep);
    active_ = true;
  }
  ~ClipScope() {
    if (active_) record_.Clip(nullptr);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;
  bool Active() const { return active_; }

 private:
  DrawRecord& record_;
  bool active_ = false;
};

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
    : renderer_(renderer),
      text_(std::make_unique<SdlText>(renderer, std::move(fontPath))),
      pictures_(renderer),
      scenery_(renderer) {
  Into(now_);
}

SdlPainter::~SdlPainter() = default;

void SdlPainter::Into(DrawRecord& record) {
  into_ = &record;
  pictures_.CopyInto(&record);
  text_->CopyInto(&record);
}

void SdlPainter::DrawBackground() {
  into_->Item(this);
  const SDL_Color bg = ToSdl(background);
  into_->Fill(nullptr, {bg.r, bg.g, bg.b, 255}, SDL_BLENDMODE_NONE);
}

void SdlPainter::Record(const Scene& scene) {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  now_.Begin(viewport.w, viewport.h);
  Into(now_);
  const std::vector<SpriteRenderer*> order = SpriteDrawOrder(scene);
  // The scenery is the run of the board's own pictures at the bottom of the order.
  std::size_t sceneryCount = 0;
  while (sceneryCount < order.size() && PictureBook::IsScenery(order[sceneryCount]->sprite.name)) ++sceneryCount;
  const SceneryLayer::FrameKey frame{viewport.w, viewport.h, scene.Camera().UnitsPerPixel(), background, scene.Ui().colorBlind};
  std::vector<SceneryLayer::SpriteKey> keys;
  keys.reserve(sceneryCount);
  for (std::size_t i = 0; i < sceneryCount; ++i) keys.push_back(KeyOf(scene, *order[i]));
  lastPlan_ = scenery_.Prepare(frame, std::move(keys));
  if (lastPlan_ == SceneryLayer::Plan::Paint) {
    layer_.Begin(viewport.w, viewport.h);
    Into(layer_);
  }
  if (lastPlan_ != SceneryLayer::Plan::Copy) {
    DrawBackground();
    for (std::size_t i = 0; i < sceneryCount; ++i) DrawSprite(scene, *order[i]);
  }
  if (lastPlan_ == SceneryLayer::Plan::Paint) {
    Into(now_);
    if (!scenery_.Paint(layer_)) {
      scenery_.Invalidate();
      lastPlan_ = SceneryLayer::Plan::Direct;
      now_.Append(layer_);
    }
  }
  if (lastPlan_ != SceneryLayer::Plan::Direct) scenery_.CopyInto(now_);
  for (std::size_t i = sceneryCount; i < order.size(); ++i) DrawSprite(scene, *order[i]);
  for (const Text* t : WorldTextOrder(scene)) DrawWorldLabel(scene, *t);
  for (const UiElement* e : scene.Ui().DrawOrder()) DrawElement(scene, *e);
}

void SdlPainter::EndFrame() {
  // Textures the record copies from are dropped only once it is painted.
  pictures_.EndFrame();
  text_->EndFrame();
  std::swap(before_, now_);
}

void SdlPainter::Draw(const Scene& scene) {
  Record(scene);
  now_.Replay(renderer_);
  EndFrame();
}

std::vector<SDL_Rect> SdlPainter::DrawChanged(const Scene& scene) {
  Record(scene);
  std::vector<SDL_Rect> rects = DrawRecord::Changes(before_, now_);
  now_.Replay(renderer_, rects);
  EndFrame();
  return rects;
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
    in.lift = std::clamp(-DrawStyle::DrawnDepth(*node) / kHeldDepth, 0.f, 1.f);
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
  into_->Item(&renderer);
  const SpriteInputs in = InputsOf(scene, renderer);
  const SpritePlacement& place = in.place;
  const std::string_view name = in.picture;
  const Color tint = Multiply(in.color, PictureBook::ColourOf(name));
  const Camera& cam = scene.Camera();
  const ClipScope clip(*into_, cam, renderer.GetNode());
  const int side = in.direction;
  const bool vanishing = in.vanish >= 0 && side >= 1 && side <= 4 && !clip.Active();
  if (vanishing && in.vanish >= 1) return;

  // Painted around the sprite's centre in pixels, so a sprite that only moves is only copied.
  const float pixelsPerUnit = 1.f / cam.UnitsPerPixel();
  const Color opaqueTint{tint.r, tint.g, tint.b, 1};
  const Vec2 anchor = cam.WorldToScreen({place.centre.x, place.centre.y, 0});
  PictureRecipe recipe;
  recipe.Add(name).Add(place.size).Add(place.rotation).Add(std::uint32_t{place.flipX} | std::uint32_t{place.flipY} << 1);
  recipe.Add(pixelsPerUnit).Add(opaqueTint).Add(in.lift).Add(std::uint32_t{in.colorBlind});
  recipe.Add(static_cast<std::uint32_t>(in.cells.size())).Add(in.cellSize);
  for (Vec2 c : in.cells) recipe.Add(c);
  if (vanishing) recipe.Add(static_cast<std::uint32_t>(side)).Add(in.vanish);
  if (pictures_.CopyKept(recipe.key, anchor, tint.a)) return;

  PaintOptions options;
  options.colorBlind = in.colorBlind;
  options.lift = in.lift;
  std::optional<pic::CellGrid> grid;
  if (!in.cells.empty()) {
    grid.emplace(in.cells, in.cellSize);
    options.cells = &*grid;
  }
  std::vector<PicturePolygon> picture = PictureBook::Paint(name, place.size, options);

  // The vanish works in the sprite's own frame, as a shader on its picture would: it turns and
  // flips with the sprite.
  std::vector<PicturePolygon> seam;
  if (vanishing) {
    const float t = in.vanish;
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

  std::vector<Vec2> local;
  pictures_.Begin();
  for (const PicturePolygon& poly : picture) {
    if (poly.points.size() < 3) continue;
    local.clear();
    for (Vec2 p : poly.points) {
      if (place.flipX) p.x = -p.x;
      if (place.flipY) p.y = -p.y;
      const Vec2 r = Rotate(p, place.rotation);
      local.push_back({r.x * pixelsPerUnit, -r.y * pixelsPerUnit});  // screen y is down
    }
    const Color colour = PolygonColour(poly, opaqueTint);
    GrowOpaque(local, colour);
    pictures_.Add(local, colour);
  }
  pictures_.End(anchor, tint.a, recipe.key);
}

void SdlPainter::DrawWorldLabel(const Scene& scene, const Text& text) {
  if (text.color.a <= 0 || text.text.empty()) return;
  const Node* node = text.GetNode();
  if (!node) return;
  const Camera& cam = scene.Camera();
  const float pixelsPerUnit = 1.f / cam.UnitsPerPixel();
  const float scale = std::fabs(node->LossyScale().y);
  const float lineUnits = kWorldLabelHeight * scale * static_cast<float>(text.fontSize) / kWorldLabelFontSize;
  int px = static_cast<int>(std::lround(lineUnits * pixelsPerUnit));
  if (px < 4) return;
  // A count at its full size stays readable on the smallest cells.
  if (scale >= 1) px = std::max(px, kMinWorldLabelPixels);
  const Vec2 drawn = DrawStyle::DrawnAt(*node);
  const Vec2 centre = cam.WorldToScreen({drawn.x, drawn.y, 0});
  const float w = 3.f * pixelsPerUnit * scale, h = lineUnits * 1.6f * pixelsPerUnit;
  into_->Item(&text);
  const ClipScope clip(*into_, cam, node);
  text_->Draw(text.Runs(), px, text.color, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, ToSdlAlign(text.align), true);
}

void SdlPainter::DrawElement(const Scene& scene, const UiElement& element) {
  if (element.color.a <= 0) return;
  into_->Item(&element);
  const auto rect = scene.Ui().RectOf(element);
  if (!rect || rect->w <= 0 || rect->h <= 0) return;
  if (const auto* text = dynamic_cast<const Text*>(&element)) {
    const Canvas* canvas = UiSystem::CanvasOf(*element.GetNode());
    const float scale = canvas ? scene.Ui().PixelScale(*canvas) : 1.f;
    const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
    // The node's own scale (a title that scales in, say) scales the rendered lines, so a scale
    // that animates is a copy per frame, not a new font size.
    float nodeScale = 1;
    if (canvas && canvas->GetNode()) {
      const float own = canvas->GetNode()->LossyScale().y;
      if (own != 0) nodeScale = std::fabs(element.GetNode()->LossyScale().y / own);
    }
    if (nodeScale <= 0) return;
    ScreenRect unscaled = *rect;
    if (nodeScale != 1) {
      // RectOf scaled the box too; the lines are laid out in the box as it is at scale 1.
      const Vec2 c = rect->Center();
      unscaled.w = rect->w / nodeScale, unscaled.h = rect->h / nodeScale;
      unscaled.x = c.x - unscaled.w * 0.5f, unscaled.y = c.y - unscaled.h * 0.5f;
    }
    text_->Draw(text->Runs(), px, text->color, unscaled, ToSdlAlign(text->align), text->outlined, nodeScale, true);
    return;
  }
  const auto* image = dynamic_cast<const Image*>(&element);
  if (!image) return;
  const Vec2 centre = rect->Center();
  const Color tint = Multiply(image->color, PictureBook::ColourOf(image->sprite.name));
  const Color opaqueTint{tint.r, tint.g, tint.b, 1};
  // Board art is painted in cells and scaled to pixels, so it looks as it does on the board.
  const float pixelsPerCell = image->unit > 0 && image->size.x > 0 ? rect->w / image->size.x * image->unit : 1;
  const Vec2 paintSize{rect->w / pixelsPerCell, rect->h / pixelsPerCell};
  const bool colorBlind = image->unit > 0 && scene.Ui().colorBlind;
  PictureRecipe recipe;
  recipe.Add(image->sprite.name).Add(Vec2{rect->w, rect->h}).Add(opaqueTint);
  if (image->unit > 0) {
    recipe.Add(pixelsPerCell).Add(std::uint32_t{colorBlind}).Add(static_cast<std::uint32_t>(image->cells.size()));
    for (Vec2 c : image->cells) recipe.Add(c);
  }
  if (pictures_.CopyKept(recipe.key, centre, tint.a)) return;
  PaintOptions options;
  options.colorBlind = colorBlind;
  std::optional<pic::CellGrid> grid;
  if (image->unit > 0 && !image->cells.empty()) {
    grid.emplace(image->cells, Vec2{1, 1});
    options.cells = &*grid;
  }
  std::vector<Vec2> local;
  pictures_.Begin();
  for (const PicturePolygon& poly : PictureBook::Paint(image->sprite.name, paintSize, options)) {
    local.clear();
    for (Vec2 p : poly.points) local.push_back({p.x * pixelsPerCell, -p.y * pixelsPerCell});  // picture y is up
    const Color colour = PolygonColour(poly, opaqueTint);
    GrowOpaque(local, colour);
    pictures_.Add(local, colour);
  }
  pictures_.End(centre, tint.a, recipe.key);
}

}  // namespace sg
