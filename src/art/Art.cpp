#include "art/Art.h"

#include "platform/Material.h"
#include "platform/Resources.h"

namespace sg {

void RegisterArt(Resources& resources) {
  RegisterBoardArt(resources);
  RegisterWallArt(resources);
  RegisterShapeArt(resources);
  RegisterEffectArt(resources);
  RegisterGuideArt(resources);
  RegisterMaterials(resources);
}

void RegisterMaterials(Resources& resources) {
  // The dissolve materials: "_Direction" names the side the picture vanishes from (1 -x, 2 +x,
  // 3 -y, 4 +y) and "_DisappearOffset" how far it has gone (0 whole, about 1.1 gone).
  for (const char* name : {"Materi/DisSprite", "Materi/DoorSprite", "Materi/DisJumpOn", "Materi/DisJump"}) {
    Material m;
    m.name = name;
    m.SetInt("_Direction", 1);
    m.SetFloat("_DisappearOffset", 0.f);
    resources.RegisterMaterial(std::move(m));
  }
}

}  // namespace sg
