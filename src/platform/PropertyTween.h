#pragma once
// One animated value: a start, an end, a setter and (for "to" forms) a getter that reads the
// start when the tween begins. The subject is the object the setter writes into; nothing is
// written once it is gone.

#include <functional>

#include "platform/Math.h"
#include "platform/TweenCore.h"

namespace sg {

template <class T>
class PropertyTween final : public TweenCore {
 public:
  PropertyTween(const Object* subject, T from, T to, double duration, std::function<void(T)> setter,
                std::function<T()> getter = {})
      : from_(from), to_(to), duration_(duration > 0 ? duration : 0), setter_(std::move(setter)),
        getter_(std::move(getter)) {
    subject_.Set(subject);
  }

  double CycleDuration() const override { return duration_; }
  bool TargetsAlive() const override { return link.Alive() && subject_.Alive(); }
  bool Animates(const Object* target) const override {
    return link.Is(target) || subject_.Is(target);
  }

 protected:
  void Startup() override {
    if (getter_ && subject_.Alive()) from_ = getter_();
  }
  void RenderCycle(double, double to) override {
    if (!subject_.Alive() || !setter_) return;
    if (duration_ <= 0 || to >= duration_) {
      setter_(to_);
      return;
    }
    setter_(Lerp(from_, to_, EaseValue(ease, static_cast<float>(to / duration_))));
  }

 private:
  T from_;
  T to_;
  double duration_;
  std::function<void(T)> setter_;
  std::function<T()> getter_;
  TweenLink subject_;
};

}  // namespace sg
