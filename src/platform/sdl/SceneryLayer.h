#pragma once
// The bottom of the frame kept in a texture: the background and the board's unchanging pictures
// (cells, floor tiles, stones, walls, doors), painted once and copied into every frame after.
//
// Each frame the painter describes what those sprites would draw (a key per sprite: picture,
// place on screen, size, tint, material, lift, cells). The texture is used while the keys match
// the ones it was painted from. When every sprite moved by the same amount (the board shakes, the
// camera pans) it is copied that far off, to the nearest pixel. After any other change the layer
// is drawn directly until its keys hold still for a frame, then painted again, so a layer that
// animates never pays for the texture.

#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"
#include "platform/sdl/DrawRecord.h"

namespace sg {

class SceneryLayer final {
 public:
  struct SpriteKey {
    const void* renderer = nullptr;
    std::string picture;
    Vec2 screenCentre;  // pixels
    Vec2 size;
    float rotation = 0;
    bool flipX = false, flipY = false;
    Color color;
    int direction = 0;
    float vanish = -1;  // the material's offset, or -1 without one
    float lift = 0;
    std::vector<Vec2> cells;
    Vec2 cellSize;
    /// Equal in everything but the place on screen.
    bool SameBut(const SpriteKey& other) const;
  };
  /// What the whole layer depends on besides its sprites.
  struct FrameKey {
    int width = 0, height = 0;  // the viewport, pixels
    float unitsPerPixel = 0;
    Color background;
    bool colorBlind = false;
    friend bool operator==(const FrameKey&, const FrameKey&) = default;
  };
  enum class Plan { Direct, Paint, Copy };

  explicit SceneryLayer(SDL_Renderer* renderer);
  ~SceneryLayer();
  SceneryLayer(const SceneryLayer&) = delete;
  SceneryLayer& operator=(const SceneryLayer&) = delete;

  /// Decides how this frame's layer is drawn. Copy: call CopyInto now. Paint: record the layer
  /// at the frame's size and Paint it, then CopyInto (or, when Paint fails, draw the recorded layer
  /// into the frame). Direct: draw the layer straight into the frame.
  Plan Prepare(const FrameKey& frame, std::vector<SpriteKey> sprites);
  /// Paints the recorded layer into the texture (sized to the frame); false if the renderer has
  /// no texture targets, and the layer is not kept.
  bool Paint(const DrawRecord& layer);
  /// Records the kept layer's copy into the frame.
  void CopyInto(DrawRecord& frame) const;
  /// Forgets the texture's contents (say, after the renderer lost its targets).
  void Invalidate();

 private:
  bool Matches(const std::vector<SpriteKey>& sprites, SDL_Point& shift) const;

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t serial_ = 0;  // the texture's pixels, new with each paint
  int textureW_ = 0, textureH_ = 0;
  FrameKey frame_;                    // the texture's
  std::vector<SpriteKey> painted_;    // the texture's, valid if `valid_`
  bool valid_ = false;
  FrameKey lastFrame_;                // the previous frame's, to spot a layer that holds still
  std::vector<SpriteKey> last_;
  SDL_Point shift_{0, 0};
};

}  // namespace sg
