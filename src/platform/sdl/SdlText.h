#pragma once
// Text on an SDL renderer with the CJK font (face 0 of the font file), with the digit-sprite runs
// of the game's labels drawn as digits. Fonts are opened per pixel size and rendered lines are
// cached as textures, so a label that does not change costs one copy per frame.

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Math.h"
#include "platform/RichText.h"
#include "platform/UiSystem.h"
#include "platform/sdl/DrawRecord.h"

namespace sg {

class SdlText final {
 public:
  enum class Align { Left, Center, Right };
  /// A stretch of one line: plain text, or a digit sprite drawn as its number.
  struct Piece {
    std::string text;
    bool digit = false;  // a digit sprite, drawn as its number with a shadow
  };
  using Pieces = std::vector<Piece>;

  SdlText(SDL_Renderer* renderer, std::string fontPath);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  /// Where the lines go: into `record`, or (null, the default) straight onto the renderer. A
  /// recorded line's texture lives until the frame's EndFrame.
  void CopyInto(DrawRecord* record) { out_ = record ? record : &immediate_; }
  /// Ends a recorded frame: lines that change every frame must not pile up.
  void EndFrame();

  /// False when the font could not be opened (one error line was written); text is then skipped.
  bool Ready();
  /// Draws the runs in `rect`, one line per "\n", centred vertically and aligned horizontally.
  /// `outlined` rings every glyph in dark ink, for labels that lie over busy pictures. `scale`
  /// scales the laid-out lines about the rectangle's centre. With `fit`, a line wider than the
  /// rectangle wraps at its spaces (and between any two Chinese characters), and the font
  /// shrinks until every line fits the width and the lines together fit the height (one line
  /// alone may be taller than a tight box: it is never shrunk for that).
  void Draw(const std::vector<TextRun>& runs, int pixelSize, Color color, const ScreenRect& rect, Align align,
            bool outlined = false, float scale = 1, bool fit = false);
  /// The lines and pixel size `Draw` with `fit` uses for the runs in a box of `width` x `height`.
  struct Layout {
    int pixelSize = 0;
    std::vector<std::string> lines;  // as read, each sprite tag shown as its number
  };
  Layout FitLayout(const std::vector<TextRun>& runs, int pixelSize, float width, float height);

 private:
  struct Line;
  struct Fitted {
    int pixelSize = 0;
    std::vector<Pieces> lines;
  };
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    int w = 0, h = 0;
  };
  struct Ring;
  TTF_Font* Font(int pixelSize);
  /// The line in `color` over its ring of ink, laid as the nine copies of the ring and the line
  /// would lay them; `at` is where the ring's box goes relative to the line's.
  const Cached* RenderOutlined(const std::string& text, int pixelSize, SDL_Color color, const Ring& ring, SDL_Point& at);
  /// The line in white: its colour and alpha are applied by the copy.
  const Cached* Render(const std::string& text, int pixelSize);
  void ClearCache();
  /// Width in pixels of the pieces laid side by side.
  int Measure(const Pieces& pieces, int pixelSize);
  /// The pieces broken into lines no wider than `width` where they can break.
  std::vector<Pieces> Wrap(const Pieces& pieces, int pixelSize, float width);
  const Fitted& Fit(const std::vector<TextRun>& runs, int pixelSize, float width, float height);

  SDL_Renderer* renderer_;
  DrawRecord immediate_;
  DrawRecord* out_;
  std::string fontPath_;
  bool ttfStarted_ = false;
  bool failed_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::string, Cached> cache_;  // lines and outlined lines
  std::map<std::string, Fitted> fitted_;  // layouts of fitted labels by text and box
};

}  // namespace sg
