/*
 * Start prepares the sprite in one pass and then leaves the animation to the scene's tweens. A
 * missing renderer or material is logged and ends the setup before anything on the sprite has
 * changed.
 */
#include "guides/DissolveIn.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {

void DissolveIn::Start() {
  Node* target = uSprite.get();
  spriteRenderer = target ? target->GetComponent<SpriteRenderer>() : nullptr;
  SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) {
    Log::Error("DissolveIn: no sprite to dissolve in");
    return;
  }
  const Material* material = GetScene()->Resources().LoadMaterial(kMaterial);
  if (!material) {
    Log::Error("DissolveIn: material Materi/DisSprite is missing");
    return;
  }
  renderer->SetMaterial(*material);
  // Set through the renderer after SetMaterial, so the values land on the material it now uses and
  // not on the loaded one.
  renderer->GetMaterial().SetInt("_Direction", kDirection);
  renderer->GetMaterial().SetFloat("_DisappearOffset", 0.f);
  Node* node = renderer->GetNode();
  Vec3 p = node->LocalPosition();
  // Only the local depth changes; x and y stay.
  p.z = kDepth;
  node->SetLocalPosition(p);
  GetScene()->Tweens().MaterialFloat(renderer, "_DisappearOffset", 0.f, 1.f, kSeconds);
}

}  // namespace sg
