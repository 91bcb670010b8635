/*
 * Each call locks the weak link for its own duration, so once the tween is gone setters do nothing
 * and queries answer false. Setters write to the tween the handle names, while the state queries,
 * Pause, Play and Kill go to its outermost sequence.
 */
#include "platform/TweenHandle.h"

#include <algorithm>

#include "platform/SequenceTween.h"
#include "platform/TweenCore.h"

namespace sg {

bool TweenHandle::IsActive() const {
  auto core = Lock();
  if (!core) return false;
  auto root = core->Root();
  return root->Alive() && root->TargetsAlive();
}

bool TweenHandle::IsPlaying() const {
  auto core = Lock();
  return IsActive() && !core->Root()->paused;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  auto core = Lock();
  // A sequence is recognised by its dynamic type and keeps its ease unchanged.
  if (core && !dynamic_cast<SequenceTween*>(core.get())) core->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType) const {
  // Negative counts become -1 and 0 is raised to 1, so 0 and 1 both mean a single cycle.
  if (auto core = Lock()) core->loops = loops < 0 ? -1 : std::max(loops, 1);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto core = Lock()) core->delay = std::max(0.f, seconds);
  return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
  if (auto core = Lock()) core->id = std::move(id);
  return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
  if (auto core = Lock()) core->link.Set(target);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (auto core = Lock()) core->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Pause() const {
  if (auto core = Lock()) core->Root()->paused = true;
}

void TweenHandle::Play() const {
  if (auto core = Lock()) core->Root()->paused = false;
}

void TweenHandle::Kill(bool complete) const {
  auto core = Lock();
  if (!core) return;
  auto root = core->Root();
  if (complete) {
    root->CompleteNow();
  } else {
    root->killed = true;
  }
}

}  // namespace sg
