#pragma once
// Application life cycle: frame rate, running in the background, background and foreground
// notifications, quit.

#include <functional>
#include <vector>

namespace sg {

class Application {
 public:
  int targetFrameRate = 60;
  bool runInBackground = false;
  bool audioPaused = false;
  /// Frames are scripted (the headless host): work handed to a thread is waited for in the
  /// frame that asks for it, so a scripted run is the same every time.
  bool scriptedFrames = false;

  using PauseListener = std::function<void(bool paused)>;
  /// `listener(true)` when the application goes to the background, `(false)` when it returns.
  /// Answers an id for RemovePauseListener.
  int AddPauseListener(PauseListener listener);
  void RemovePauseListener(int id);
  /// Host side: deliver a background (true) or foreground (false) change.
  void NotifyPause(bool paused);
  bool IsPaused() const { return paused_; }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  std::vector<std::pair<int, PauseListener>> listeners_;
  int nextId_ = 1;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace sg
