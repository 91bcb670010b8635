#include "guides/ScaleAnim.h"

#include <cmath>
#include <memory>

#include "platform/Ease.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {

namespace {
// A swell this slow looks the same in steps of a thirtieth of a second, which are drawn half as
// often as frames; and each cycle takes the same steps, so each size is painted only once.
constexpr float kStepsPerSwell = ScaleAnim::kScaleSeconds * 30;

// One swell of the node's scale, from where it is when the swell starts to `to`, eased out.
TweenHandle Swell(TweenManager& tweens, Node* node, Vec3 to) {
  auto from = std::make_shared<Vec3>();
  return tweens
      .Float(node, [node, from] { return *from = node->LocalScale(), 0.f; }, 1.f, ScaleAnim::kScaleSeconds,
             [node, from, to](float t) {
               const float step = std::floor(t * kStepsPerSwell + 1e-3f) / kStepsPerSwell;  // 1e-3: frame-time rounding
               const float eased = EaseValue(Ease::OutQuad, step);
               node->SetLocalScale(*from + (to - *from) * eased);
             })
      .SetEase(Ease::Linear);
}
}  // namespace

void ScaleAnim::StartAnim() {
  mySequence.Kill();
  TweenManager& tweens = GetScene()->Tweens();
  Node* node = GetNode();
  mySequence = tweens.CreateSequence()
                   .Append(Swell(tweens, node, scaleUp))
                   .AppendInterval(kHoldSeconds)
                   .Append(Swell(tweens, node, scaleDown))
                   .AppendInterval(kHoldSeconds)
                   .SetLoops(-1);
}

void ScaleAnim::StopAnim() {
  mySequence.Kill();
  mySequence = Sequence{};
  GetNode()->SetLocalScale({1, 1, 1});
}

}  // namespace sg
