#pragma once
// The timeline every tween and sequence shares: delay, cycles (restart loops), the position in
// the current cycle, the completion callback and the links to the objects it animates. Game code
// reaches it only through TweenHandle and TweenManager.

#include <functional>
#include <memory>
#include <string>

#include "platform/Ease.h"
#include "platform/Object.h"

namespace sg {

/// A link to an object that reads as gone once the object is destroyed (a Ref without a type).
struct TweenLink {
  const Object* ptr = nullptr;
  std::weak_ptr<char> anchor;
  void Set(const Object* target) {
    ptr = target;
    anchor = target ? target->Anchor() : std::weak_ptr<char>{};
  }
  bool Linked() const { return ptr != nullptr; }
  bool Alive() const { return !ptr || !anchor.expired(); }
  bool Is(const Object* target) const { return ptr && ptr == target && !anchor.expired(); }
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  /// Float frame times must not leave a tween one frame short of its end.
  static constexpr double kTimeEpsilon = 1e-5;

  virtual ~TweenCore() = default;

  // --- settings ---
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  double delay = 0;
  std::string id;
  std::function<void()> onComplete;
  TweenLink link;  // SetTarget

  // --- state ---
  bool killed = false;
  bool completed = false;
  bool paused = false;
  bool nested = false;       // an item of a sequence; the sequence drives it
  bool updating = false;     // inside Advance or a jump to the end
  bool completeAsked = false;  // Complete() arrived while updating
  std::weak_ptr<TweenCore> parent;

  bool Alive() const { return !killed && !completed; }
  /// Killed itself or through a sequence that holds it: a callback ended it mid-render.
  bool Stopped() const;
  /// The outermost sequence holding this tween, or itself.
  std::shared_ptr<TweenCore> Root();

  /// Length of one cycle in seconds.
  virtual double CycleDuration() const = 0;
  /// Every cycle, without the delay; infinite for endless loops.
  double TimelineDuration() const;
  /// Delay plus every cycle.
  double TotalDuration() const { return delay + TimelineDuration(); }
  /// False once an object it animates or is tied to has been destroyed.
  virtual bool TargetsAlive() const { return link.Alive(); }
  virtual bool Animates(const Object* target) const { return link.Is(target); }
  /// True before its first cycle has begun (start values not read yet).
  bool Unstarted() const { return !started_ && elapsed_ <= 0; }

  /// Top-level use: advances by dt. Answers true once the end is reached.
  bool Advance(double dt);
  /// Goes to `t` seconds after its own start (delay included), through every point between.
  bool Seek(double t);
  /// Back to the start of its timeline, keeping the start values already read.
  virtual void Rewind();
  /// Jumps to the end (an endless loop: the end of the current cycle) and runs the completion
  /// callback, unless a callback on the way killed it or a target is gone. Deferred to the end
  /// of the current update when called from inside it.
  void CompleteNow();
  /// Marks it completed and runs the callback once (only while its targets live).
  void Finish();

 protected:
  /// Renders the stretch (from, to] of the current cycle; `from` < 0: the cycle is beginning.
  virtual void RenderCycle(double from, double to) = 0;
  /// A new cycle begins: everything goes back to its start values.
  virtual void BeginCycle() {}
  /// The first cycle is about to begin: "to" forms read their start values here.
  virtual void Startup() {}

 private:
  bool GoTo(double pos);
  bool GoToZeroLength();

  double elapsed_ = 0;  // top-level clock, delay included
  bool started_ = false;
  bool atEnd_ = false;
  int cycle_ = 0;
  double cyclePos_ = -1;
};

}  // namespace sg
