#pragma once
// Draws a scene on an SDL renderer: the background, the world's sprites (SpriteDrawOrder), the
// world's labels (texts on no canvas, over the sprites), then the UI canvases over them
// (UiSystem::DrawOrder). It draws into the renderer's current viewport, whose size must be the
// camera's screen size. Pictures come from the PictureBook and are painted anti-aliased once, then
// copied (see PaintedPictures).
//
// A sprite whose material has the float "_DisappearOffset" vanishes progressively from the side
// of its own frame named by its int "_Direction" (1 -x, 2 +x, 3 -y, 4 +y): at 0 it is whole, at
// 1 or more it is gone; a bright seam runs along the vanishing edge.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"
#include "platform/sdl/DrawRecord.h"
#include "platform/sdl/PaintedPictures.h"
#include "platform/sdl/PictureBook.h"
#include "platform/sdl/SceneryLayer.h"

namespace sg {

class Scene;
class SpriteRenderer;
class Text;
class UiElement;
class SdlText;
struct ScreenRect;

class SdlPainter final {
 public:
  static constexpr Color kDefaultBackground = Color::FromRgb8(94, 128, 186);
  /// Height of a world label's line at font size 40, in board units.
  static constexpr float kWorldLabelHeight = 0.44f;

  /// The CJK font the build names (face 0 is used).
  static std::string DefaultFontPath();

  explicit SdlPainter(SDL_Renderer* renderer, std::string fontPath = DefaultFontPath());
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  Color background = kDefaultBackground;

  /// Paints one whole frame of the scene (does not present). The board's scenery at the bottom
  /// of the frame is kept in a texture while it stays as it is (see SceneryLayer).
  void Draw(const Scene& scene);
  /// Paints only where the frame differs from the last one this painter drew (see DrawRecord),
  /// which the target must still hold, and answers those rectangles (viewport pixels; empty when
  /// nothing differs). The first frame, and the first after Repaint, is painted whole.
  std::vector<SDL_Rect> DrawChanged(const Scene& scene);
  /// The target no longer holds the last frame (a new window surface, say): paint the next one whole.
  void Repaint() { before_.Clear(); }
  /// Paints the next frame without the kept scenery, which is painted afresh once it holds still
  /// (after the renderer lost its textures, say).
  void ForgetScenery() {
    scenery_.Invalidate();
    pictures_.Clear();
    onScreen_.reset();
    before_.Clear();
  }
  /// How the scenery of the last frame was drawn.
  SceneryLayer::Plan LastSceneryPlan() const { return lastPlan_; }
  /// True when the scene would paint exactly what is on screen (every picture, label and
  /// control the same, in the same place, size and colour), so the frame can stay as it is.
  /// False otherwise, and the scene as it is now counts as on screen: draw it.
  bool Unchanged(const Scene& scene);

 private:
  struct Vanish;
  struct SpriteInputs;
  static SpriteInputs InputsOf(const Scene& scene, const SpriteRenderer& renderer);
  static SceneryLayer::SpriteKey KeyOf(const Scene& scene, const SpriteRenderer& renderer);
  void Record(const Scene& scene);
  void EndFrame();
  /// Points the drawing at `record`.
  void Into(DrawRecord& record);
  void DrawBackground();
  void DrawSprite(const Scene& scene, const SpriteRenderer& renderer);
  void DrawWorldLabel(const Scene& scene, const Text& text);
  void DrawElement(const Scene& scene, const UiElement& element);

  SDL_Renderer* renderer_;
  std::unique_ptr<SdlText> text_;
  PaintedPictures pictures_;
  SceneryLayer scenery_;
  SceneryLayer::Plan lastPlan_ = SceneryLayer::Plan::Direct;
  DrawRecord now_, before_;  // this frame's calls, and those of the frame last drawn
  DrawRecord layer_;         // the scenery's, while it is painted into its texture
  DrawRecord* into_ = nullptr;

  /// A label or a control as it would be painted.
  struct Mark {
    const void* element = nullptr;
    std::string content;  // a text's marked-up string, an image's picture
    float x = 0, y = 0, w = 0, h = 0, scale = 1;
    Color color;
    int fontSize = 0, align = 0;
    friend bool operator==(const Mark&, const Mark&) = default;
  };
  struct Look {
    SceneryLayer::FrameKey frame;
    std::vector<SceneryLayer::SpriteKey> sprites;
    std::vector<Mark> marks;
  };
  std::optional<Look> onScreen_;  // what Unchanged last saw change
};

}  // namespace sg
