#include "guides/ScaleAnim.h"

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {

void ScaleAnim::StartAnim() {
  mySequence.Kill();
  TweenManager& tweens = GetScene()->Tweens();
  Node* node = GetNode();
  mySequence = tweens.CreateSequence()
                   .Append(tweens.Scale(node, scaleUp, kScaleSeconds))
                   .AppendInterval(kHoldSeconds)
                   .Append(tweens.Scale(node, scaleDown, kScaleSeconds))
                   .AppendInterval(kHoldSeconds)
                   .SetLoops(-1);
}

void ScaleAnim::StopAnim() {
  mySequence.Kill();
  mySequence = Sequence{};
  GetNode()->SetLocalScale({1, 1, 1});
}

}  // namespace sg
