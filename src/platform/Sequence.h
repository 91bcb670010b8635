#pragma once
// Sequence: a handle on a tween timeline built from other tweens, waits and callbacks.
//   auto seq = tweens.CreateSequence();
//   seq.Append(tweens.Scale(label, big, 0.25f)).Join(tweens.Tint(text, red, 0.25f))
//      .Append(tweens.Scale(label, small, 0.25f)).AppendInterval(0.1f).SetLoops(-1);
// Items are added before the sequence first runs (that is, in the frame it was created); a tween
// handed to a sequence leaves the manager's own list and runs only as part of the sequence. Give
// an item its delay and loops before handing it over: its place on the timeline is fixed then.
// An item's own OnComplete runs each time it finishes, so once per cycle of a looping sequence.

#include <functional>

#include "platform/TweenHandle.h"

namespace sg {

class Sequence final : public TweenHandle {
 public:
  Sequence() = default;
  using TweenHandle::TweenHandle;

  /// Adds `tween` at the current end of the sequence.
  Sequence Append(const TweenHandle& tween) const;
  /// Adds `tween` to start together with the previously added tween (not a wait or callback).
  Sequence Join(const TweenHandle& tween) const;
  /// Adds `tween` to start `atSeconds` after the sequence starts.
  Sequence Insert(float atSeconds, const TweenHandle& tween) const;
  /// Extends the sequence by a wait of `seconds`.
  Sequence AppendInterval(float seconds) const;
  /// Runs `fn` when the sequence reaches its current end (once per cycle).
  Sequence AppendCallback(std::function<void()> fn) const;
  /// Length of one cycle in seconds.
  float Duration() const;

  Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Sequence SetDelay(float seconds) const;
  Sequence SetId(std::string id) const;
  Sequence SetTarget(const Object* target) const;
  Sequence OnComplete(std::function<void()> fn) const;
};

}  // namespace sg
