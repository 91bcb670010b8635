// Whether a frame would look like the one on screen. A window at rest then skips the painting
// and the present, which on a software renderer are nearly all of a frame's cost.

#include <cmath>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/sdl/SdlPainter.h"

namespace sg {

namespace {
// Compares in draw order, index by index, so the same sprites stacked differently count as a
// change.
bool SameSprites(const std::vector<SceneryLayer::SpriteKey>& a, const std::vector<SceneryLayer::SpriteKey>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].screenCentre != b[i].screenCentre || !a[i].SameBut(b[i])) return false;
  return true;
}
}  // namespace

bool SdlPainter::Unchanged(const Scene& scene) {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  Look look;
  look.frame = {viewport.w, viewport.h, scene.Camera().UnitsPerPixel(), background, scene.Ui().colorBlind};
  // Sprites with zero alpha are left out, as DrawSprite skips them: moving one asks for no new
  // frame, while fading it in from 0 lengthens the list and does.
  for (const SpriteRenderer* r : SpriteDrawOrder(scene))
    if (r->color.a > 0) look.sprites.push_back(KeyOf(scene, *r));
  for (const Text* t : WorldTextOrder(scene)) {
    const Node* node = t->GetNode();
    const Vec3 p = node->Position();
    look.marks.push_back({t, t->shown ? *t->shown : t->text, p.x, p.y, 0, 0, node->LossyScale().y, t->color,
                          t->fontSize, static_cast<int>(t->align)});
  }
  for (const UiElement* e : scene.Ui().DrawOrder()) {
    const auto rect = scene.Ui().RectOf(*e);
    // DrawElement paints nothing without a rectangle either. An element that gains or loses one
    // changes the number of marks, so the frame counts as changed.
    if (!rect) continue;
    Mark mark{e, {}, rect->x, rect->y, rect->w, rect->h, e->GetNode()->LossyScale().y, e->color};
    if (const auto* text = dynamic_cast<const Text*>(e)) {
      mark.content = text->shown ? *text->shown : text->text;
      mark.fontSize = text->fontSize;
      mark.align = static_cast<int>(text->align) + 1;
    } else if (const auto* image = dynamic_cast<const Image*>(e)) {
      mark.content = image->sprite.name;
    }
    look.marks.push_back(std::move(mark));
  }
  // Empty before the first call and after ForgetScenery, which makes the answer false whatever the
  // scene holds.
  const bool same = onScreen_ && onScreen_->frame == look.frame && onScreen_->marks == look.marks &&
                    SameSprites(onScreen_->sprites, look.sprites);
  // Stored before anything is painted, so a caller that gets false has to draw: a second call on
  // the same scene would answer true.
  if (!same) onScreen_ = std::move(look);
  return same;
}

}  // namespace sg
