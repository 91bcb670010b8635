/*
 * Takes one of two routes: a pooled node gets a scene-time deadline on each enable, which Update
 * polls, while any other node goes once, from Start, to the scene's delayed Destroy.
 */
#include "art/TimedRemoval.h"

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace sg {

bool TimedRemoval::Pooled() const { return GetNode()->GetComponent<PooledInstance>() != nullptr; }

void TimedRemoval::OnEnable() {
  if (Scene* scene = GetScene(); scene && Pooled()) hideAt_ = scene->Time() + seconds_;
}

void TimedRemoval::Start() {
  if (Scene* scene = GetScene(); scene && !Pooled()) scene->Destroy(GetNode(), seconds_);
}

void TimedRemoval::Update(float /*dt*/) {
  constexpr double kTimeEpsilon = 1e-6;  // float frame times must not make it a frame late
  Scene* scene = GetScene();
  if (hideAt_ < 0 || !scene || scene->Time() + kTimeEpsilon < hideAt_) return;
  // Disarmed until the next OnEnable sets a fresh deadline.
  hideAt_ = -1;
  GetNode()->SetActive(false);
}

}  // namespace sg
