#pragma once
// Frame-time figures of a window run (--stats): each frame's own work (update, draw, present)
// and the run's wall time, summed up in one line when the window closes.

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
  };

  void Add(double frameSeconds) { frames_.push_back(frameSeconds); }
  int Frames() const { return static_cast<int>(frames_.size()); }
  Summary Summarize(double wallSeconds) const;
  /// One line without a newline, e.g. "stats: 600 frames, 59.9 fps average, frame time median ...".
  static std::string Format(const Summary& s, const std::string& renderer);

 private:
  std::vector<double> frames_;
};

}  // namespace sg
