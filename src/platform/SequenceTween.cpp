/*
 * Keeps tweens and callbacks on a timeline and plays those that a rendered stretch reaches. Insert
 * fixes an item's start and length and grows duration_, which is where the next appended item
 * goes. BeginCycle clears the finished flags and rewinds the tweens, without which RenderCycle
 * would skip them in the next loop.
 */
#include "platform/SequenceTween.h"

#include <algorithm>
#include <cmath>

namespace sg {

bool SequenceTween::Accepts(const std::shared_ptr<TweenCore>& item) const {
  if (!item || !item->Alive() || item->nested || !item->Unstarted() || !Unstarted()) return false;
  if (item->loops < 0 || !std::isfinite(item->TotalDuration())) return false;
  // Climbs the parents to refuse a sequence that contains this one; such a loop would own itself
  // and recurse without end.
  for (const TweenCore* at = this; at;) {
    if (at == item.get()) return false;
    auto up = at->parent.lock();
    at = up.get();
  }
  return true;
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenCore>& item) {
  if (!Accepts(item)) return false;
  at = std::max(0.0, at);
  item->nested = true;
  item->parent = weak_from_this();
  const double length = item->TotalDuration();
  items_.push_back({at, length, item, {}, false});
  lastInsertAt_ = at;
  // Appending 0.25 s and joining 0.5 s puts both at 0 and makes duration_ 0.5; an interval of 0.1
  // then moves the next append to 0.6.
  duration_ = std::max(duration_, at + length);
  return true;
}

void SequenceTween::AppendInterval(double seconds) {
  if (Unstarted()) duration_ += std::max(0.0, seconds);
}

void SequenceTween::AppendCallback(std::function<void()> fn) {
  if (Unstarted() && fn) items_.push_back({duration_, 0, nullptr, std::move(fn), false});
}

bool SequenceTween::TargetsAlive() const {
  if (!link.Alive()) return false;
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& i) { return !i.tween || i.tween->TargetsAlive(); });
}

bool SequenceTween::Animates(const Object* target) const {
  if (link.Is(target)) return true;
  return std::any_of(items_.begin(), items_.end(),
                     [target](const Item& i) { return i.tween && i.tween->Animates(target); });
}

void SequenceTween::BeginCycle() {
  for (Item& item : items_) {
    item.finished = false;
    if (item.tween) item.tween->Rewind();
  }
}

void SequenceTween::RenderCycle(double from, double to) {
  // Items cannot be added once the sequence runs, so indices stay valid while callbacks run.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.finished || to + kTimeEpsilon < item.start || from >= item.start + item.length) {
      continue;
    }
    if (!item.tween) {
      item.finished = true;
      auto fn = item.callback;  // a copy: the callback may end this sequence
      fn();
    } else {
      // An item at 0.5 lasting 0.25, rendered from 0.7 to 0.8, gets 0.3 clamped to 0.25, so a long
      // frame still lands on its end.
      const double local = std::clamp(to - item.start, 0.0, item.length);
      if (item.tween->Seek(local)) {
        item.finished = true;
        auto fn = item.tween->onComplete;
        if (fn) fn();
      }
    }
    if (Stopped()) return;
  }
}

}  // namespace sg
