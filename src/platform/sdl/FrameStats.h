#pragma once
// Frame-time figures of a window run (--stats): each frame's own work (update, draw, present),
// how much of the window the drawn frames painted, the time to the first frame on screen and
// the run's wall time, summed up in one line when the window closes.

#include <string>
#include <vector>

namespace sg {

class FrameStats final {
 public:
  struct Summary {
    int frames = 0;
    double averageFps = 0;  // frames over the run's wall time, waits for the frame rate included
    double medianMs = 0;
    double p95Ms = 0;  // nearest rank: 95 in 100 frames took this long or less
    double worstMs = 0;
    int drawnFrames = 0;      // frames that painted and presented anything
    double paintedShare = 0;  // of the pixels of the frames drawn, the share painted
    double firstFrameMs = 0;  // from the program's start to the first frame presented
  };

  void Add(double frameSeconds) { frames_.push_back(frameSeconds); }
  /// A frame that painted `pixels` of a frame of `framePixels`.
  void Drawn(double pixels, double framePixels);
  void FirstFrame(double secondsSinceStart) { firstFrameSeconds_ = secondsSinceStart; }
  int Frames() const { return static_cast<int>(frames_.size()); }
  Summary Summarize(double wallSeconds) const;
  /// One line without a newline, e.g. "stats: 600 frames, 59.9 fps average, frame time median ...",
  /// ending with the renderer and why it was chosen.
  static std::string Format(const Summary& s, const std::string& renderer, const std::string& why);

 private:
  std::vector<double> frames_;
  int drawn_ = 0;
  double painted_ = 0, framePixels_ = 0;
  double firstFrameSeconds_ = 0;
};

}  // namespace sg
