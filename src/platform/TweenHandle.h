#pragma once
// TweenHandle: the caller's grip on a tween. It holds no ownership, so it is safe to keep after
// the tween has completed, been killed or been dropped with its target; it then reads inactive
// and every setter does nothing. Setters return the handle, for a fluent style:
//   tweens.Move(node, end, 0.5f).SetEase(Ease::Linear).OnComplete([this] { Arrive(); });

#include <functional>
#include <memory>
#include <string>

#include "platform/Ease.h"

namespace sg {

class Object;
class TweenCore;

/// How a looping tween starts each new cycle. Restart: again from its start values.
enum class LoopType { Restart };

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  /// Not yet completed, killed or dropped. A tween waiting out its delay, a paused one and one
  /// inside a live sequence are active.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;

  /// Out-quad unless set. On a sequence this does nothing: give eases to its items.
  TweenHandle SetEase(Ease ease) const;
  /// `loops` cycles in all (-1: forever). Restart is the only loop type.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Seconds to wait before the first cycle; start values are read when it ends.
  TweenHandle SetDelay(float seconds) const;
  /// A tag for TweenManager::KillId.
  TweenHandle SetId(std::string id) const;
  /// Ties the tween to one more object: it answers to KillTarget(target) and dies with it.
  TweenHandle SetTarget(const Object* target) const;
  /// Runs once, when the tween really completes (never when it is killed or dropped).
  TweenHandle OnComplete(std::function<void()> fn) const;

  void Pause() const;
  void Play() const;
  /// Stops the tween where it is, without its completion callback. With `complete` it jumps to
  /// the end first (an endless loop: the end of its current cycle) and the callback runs.
  /// A tween inside a sequence is controlled through its sequence: this acts on the sequence.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

 protected:
  friend class TweenManager;
  friend class Sequence;
  std::shared_ptr<TweenCore> Lock() const { return core_.lock(); }
  std::weak_ptr<TweenCore> core_;
};

}  // namespace sg
