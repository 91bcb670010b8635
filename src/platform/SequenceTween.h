#pragma once
// The timeline behind a Sequence: items placed at start times, callbacks at points, waits that
// only lengthen it. Each render touches the items whose stretch overlaps the rendered one, in
// the order they were added, so a later item wins where two set the same value.

#include <functional>
#include <memory>
#include <vector>

#include "platform/TweenCore.h"

namespace sg {

class SequenceTween final : public TweenCore {
 public:
  SequenceTween() { ease = Ease::Linear; }

  /// False (and nothing changes) when `item` cannot join: it has run, is killed, is already in
  /// a sequence, loops forever, or would contain this sequence.
  bool Insert(double at, const std::shared_ptr<TweenCore>& item);
  bool Join(const std::shared_ptr<TweenCore>& item) { return Insert(lastInsertAt_, item); }
  bool Append(const std::shared_ptr<TweenCore>& item) { return Insert(duration_, item); }
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> fn);

  double CycleDuration() const override { return duration_; }
  bool TargetsAlive() const override;
  bool Animates(const Object* target) const override;

 protected:
  void RenderCycle(double from, double to) override;
  void BeginCycle() override;

 private:
  struct Item {
    double start = 0;
    double length = 0;
    std::shared_ptr<TweenCore> tween;  // null: a callback
    std::function<void()> callback;
    bool finished = false;
  };
  bool Accepts(const std::shared_ptr<TweenCore>& item) const;

  std::vector<Item> items_;
  double duration_ = 0;
  double lastInsertAt_ = 0;
};

}  // namespace sg
