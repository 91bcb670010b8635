/*
 * Forwards the chainable calls of a Sequence handle to the timeline behind it. Each building call
 * locks the handle afresh and casts the result to SequenceTween, so no timeline state is kept
 * here. Every chained call returns a copy of the same handle, whether or not the item was taken.
 */
#include "platform/Sequence.h"

#include "platform/Log.h"
#include "platform/SequenceTween.h"

namespace sg {

namespace {
// Null when the core is null or is a tween of another type.
std::shared_ptr<SequenceTween> AsSequence(const std::shared_ptr<TweenCore>& core) {
  return std::dynamic_pointer_cast<SequenceTween>(core);
}
void Refused() {
  Log::Error("tween: a sequence refused an item (the sequence or the item has already run, "
             "the item loops forever, is killed, or is in another sequence)");
}
}  // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
  auto seq = AsSequence(Lock());
  if (!seq || !seq->Append(tween.Lock())) Refused();
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  auto seq = AsSequence(Lock());
  if (!seq || !seq->Join(tween.Lock())) Refused();
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
  auto seq = AsSequence(Lock());
  if (!seq || !seq->Insert(atSeconds, tween.Lock())) Refused();
  return *this;
}

// Unlike a refused tween, a wait or callback that finds no sequence is dropped without a log
// entry.
Sequence Sequence::AppendInterval(float seconds) const {
  if (auto seq = AsSequence(Lock())) seq->AppendInterval(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  if (auto seq = AsSequence(Lock())) seq->AppendCallback(std::move(fn));
  return *this;
}

float Sequence::Duration() const {
  auto seq = AsSequence(Lock());
  return seq ? static_cast<float>(seq->CycleDuration()) : 0.f;
}

// This and the setters below wrap the TweenHandle ones to return a Sequence, so that Append can
// still follow them in a chain.
Sequence Sequence::SetLoops(int loops, LoopType type) const {
  TweenHandle::SetLoops(loops, type);
  return *this;
}
Sequence Sequence::SetDelay(float seconds) const {
  TweenHandle::SetDelay(seconds);
  return *this;
}
Sequence Sequence::SetId(std::string id) const {
  TweenHandle::SetId(std::move(id));
  return *this;
}
Sequence Sequence::SetTarget(const Object* target) const {
  TweenHandle::SetTarget(target);
  return *this;
}
Sequence Sequence::OnComplete(std::function<void()> fn) const {
  TweenHandle::OnComplete(std::move(fn));
  return *this;
}

}  // namespace sg
