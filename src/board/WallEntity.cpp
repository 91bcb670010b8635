/*
 * Builds a wall or door piece from its level record, then changes its pictures and flags as play
 * goes on. InitWall has to run first: switching a mechanical door and receiving a lock both log an
 * error and stop without the record it stores. A travelling lock takes two calls on the receiving
 * door: ReflushDoorLockState remembers the sender, then ReflushDoorLock shows the lock here and
 * has the sender drop its own. Leaf and lock dissolve through the same material parameter but keep
 * separate tween handles, so restarting one does not stop the other.
 */
#include "board/WallEntity.h"

#include <algorithm>

#include "data/WallType.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "shapes/DigitSpriteText.h"

namespace sg {
namespace {

constexpr const char* kDirection = "_Direction";
constexpr const char* kDisappear = "_DisappearOffset";
constexpr const char* kDoorLeafMaterial = "Materi/DoorSprite";
constexpr const char* kLockArriveMaterial = "Materi/DisJumpOn";
constexpr const char* kLockLeaveMaterial = "Materi/DisJump";
constexpr const char* kIceBreakEffect = "effect/effect";
constexpr float kLeafOpenOffset = 0.85f;
constexpr float kDissolveSeconds = 0.05f;

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

bool Visible(const Ref<Node>& n) { return n && n->ActiveInHierarchy(); }

}  // namespace

bool WallEntity::InitWall(const CWallData& cWallData, std::string* fault) {
  cWall = cWallData;
  if (!spriteRenderer) spriteRenderer = GetNode()->GetComponent<SpriteRenderer>();
  const int type = cWallData.WallType;
  if (!IsDoor(type)) {
    HideDoorParts();
    return true;
  }
  // Colour ids count from 1 and the sprite list from 0, so colour 3 takes spritesimg[2]. An id of
  // 0 or one past the end of the list keeps the sprite already there.
  if (cWallData.ColorID >= 1 && static_cast<std::size_t>(cWallData.ColorID) <= spritesimg.size() && spriteRenderer)
    spriteRenderer->sprite = spritesimg[static_cast<std::size_t>(cWallData.ColorID - 1)];

  Show(uiDoor, true);
  Show(uiSpecialOff, false);
  bLockState = false;
  bLock = false;
  if (uiSpecialOff) lockPos = uiSpecialOff->LocalPosition();

  if (IsPlainDoor(type)) {
    Show(uiStar, false);
    Show(uiSpecialOn, false);
    ApplyLockStep(cWallData);
  } else if (IsMechanicalDoor(type)) {
    Show(uiStar, false);
    Show(uiSpecialOn, true);
    bOpenDoor = cWallData.bOpen != 0;
    if (SpriteRenderer* leaf = GiveMaterial(uiSpecialOn, kDoorLeafMaterial)) {
      leaf->GetMaterial().SetInt(kDirection, 1);
      leaf->GetMaterial().SetFloat(kDisappear, bOpenDoor ? kLeafOpenOffset : 0.f);
    }
    bOpenState = false;
  } else {
    Show(uiStar, true);
    Show(uiSpecialOn, false);
    ApplyLockStep(cWallData);
  }

  // Cleared first so that setting up again does not append to the old cells. A bad cell ends the
  // set-up with the cells before it kept and the ice step below not run.
  pointVer3s.clear();
  for (std::size_t i = 0; i < cWallData.DoorPoint.size(); ++i) {
    auto cell = ReadDoorCell(cWallData.DoorPoint[i]);
    if (!cell) {
      if (fault) *fault = "DoorPoint[" + std::to_string(i) + "] is not a whole-number cell";
      return false;
    }
    pointVer3s.push_back(*cell);
  }

  if (cWallData.bFreeze != 0) {
    Show(uiBing, true);
    Show(uishuliang, true);
    bFreeze = cWallData.bFreeze;
    ShowFreezeCount();
  } else {
    Show(uiBing, false);
    bFreeze = 0;
  }
  return true;
}

void WallEntity::HideDoorParts() {
  for (const Ref<Node>* part : {&uiDoor, &uiStar, &uiSpecialOn, &uiSpecialOff, &uiBing}) Show(*part, false);
}

void WallEntity::ApplyLockStep(const CWallData& record) {
  // InitWall has already hidden the lock part and cleared bLock, so a record without a lock needs
  // nothing more.
  if (record.bLock == 0) return;
  bLock = true;
  Show(uiSpecialOff, true);
  bLockRight = record.bLock == 1;
  SetLockPicture();
}

void WallEntity::SetLockPicture() {
  if (!uiSpecialOff) return;
  if (auto* r = uiSpecialOff->GetComponent<SpriteRenderer>()) r->sprite = bLockRight ? uRightLock : uLeftLock;
}

void WallEntity::ShowFreezeCount() {
  if (!uishuliang) return;
  if (auto* label = uishuliang->GetComponent<Text>()) DigitSpriteText(bFreeze, label->text);
}

SpriteRenderer* WallEntity::GiveMaterial(Ref<Node> target, const char* materialName) {
  if (!target) return nullptr;
  auto* renderer = target->GetComponent<SpriteRenderer>();
  if (!renderer) return nullptr;
  // The part already holds its own copy of that material; every caller sets the parameters it
  // animates, so a fresh copy would change nothing but cost one.
  if (renderer->GetMaterial().name == materialName) return renderer;
  Scene* scene = GetScene();
  const Material* material = scene ? scene->Resources().LoadMaterial(materialName) : nullptr;
  if (!material) {
    Log::Error(std::string("load material ") + materialName + " fail");
    // An empty material under the requested name lets callers set their parameters all the same,
    // and lets the name check above match on the next call.
    renderer->SetMaterial(Material{materialName, {}, {}});
  } else {
    renderer->SetMaterial(*material);
  }
  return renderer;
}

void WallEntity::AnimateDisappear(SpriteRenderer* renderer, float from, float to) {
  if (!renderer) return;
  // The handle follows from the part the renderer sits on: uiSpecialOn uses leafAnim_, everything
  // else lockAnim_. The old tween is killed before the start value is written, otherwise two
  // tweens would write the same parameter. Without a scene no tween can run, so the end value is
  // set at once.
  TweenHandle& running = renderer->GetNode() == uiSpecialOn.get() ? leafAnim_ : lockAnim_;
  running.Kill();
  renderer->GetMaterial().SetFloat(kDisappear, from);
  Scene* scene = GetScene();
  if (scene)
    running = scene->Tweens().MaterialFloat(renderer, kDisappear, from, to, kDissolveSeconds);
  else
    renderer->GetMaterial().SetFloat(kDisappear, to);
}

void WallEntity::ReflushDoorState() {
  if (!cWall) {
    Log::Error("CWallData is null !");
    return;
  }
  if (bFreeze > 0 || !IsMechanicalDoor(cWall->WallType)) return;
  Show(uiStar, false);
  Show(uiSpecialOn, true);
  SpriteRenderer* leaf = GiveMaterial(uiSpecialOn, kDoorLeafMaterial);
  if (leaf) leaf->GetMaterial().SetInt(kDirection, 1);
  // Flipped before the animation, so bOpenDoor already holds the new state below: a closed door
  // becomes open and its leaf runs from 0 to 0.85; the next call runs it back from 0.85 to 0.
  bOpenDoor = !bOpenDoor;
  if (bOpenDoor)
    AnimateDisappear(leaf, 0.f, kLeafOpenOffset);
  else
    AnimateDisappear(leaf, kLeafOpenOffset, 0.f);
  bOpenState = false;
}

void WallEntity::ReflushDoorOpenState() { bOpenState = true; }

void WallEntity::ReflushDoorLockState(int /*unlock*/, Ref<Node> uOldParent) {
  oldParent = uOldParent;
  // bLockState marks the time the lock is under way, and ReflushDoorLock ends it. bLock is set
  // already, so the door counts as locked before the lock is shown.
  bLockState = true;
  bLock = true;
}

void WallEntity::ReflushDoorLock(bool useitem) {
  if (!cWall) {
    Log::Error("CWallData is null !");
    return;
  }
  if (!CanCarryLock(cWall->WallType)) return;
  // Picture and dissolve direction both read bLockRight, so it must hold the arriving lock's hand
  // before this call.
  SetLockPicture();
  // With useitem the sender is left alone and oldParent stays set. Otherwise a sender whose lock
  // is visible drops it, and the reference is cleared so that a later arrival does not make it
  // drop a lock again.
  if (!useitem && oldParent) {
    auto* previous = oldParent->GetComponent<WallEntity>();
    if (previous && Visible(previous->uiSpecialOff)) {
      previous->PlayJumpAnim();
      oldParent = nullptr;
    }
  }
  Show(uiSpecialOff, true);
  if (SpriteRenderer* lock = GiveMaterial(uiSpecialOff, kLockArriveMaterial)) {
    lock->GetMaterial().SetInt(kDirection, bLockRight ? 2 : 1);
    AnimateDisappear(lock, 1.f, 0.f);
  }
  bLockState = false;
}

void WallEntity::PlayJumpAnim() {
  bLockState = false;
  bLock = false;
  // The flags are cleared before this check, so the door is unlocked even when its lock part is
  // hidden or absent.
  if (!Visible(uiSpecialOff)) return;
  // Stops an arrival dissolve that is still running, which would overwrite the offset set below.
  lockAnim_.Kill();
  if (SpriteRenderer* lock = GiveMaterial(uiSpecialOff, kLockLeaveMaterial)) {
    lock->GetMaterial().SetInt(kDirection, bLockRight ? 1 : 2);
    lock->GetMaterial().SetFloat(kDisappear, bLockRight ? 1.f : 0.f);
  }
  Show(uiSpecialOff, false);
}

void WallEntity::DecreaseFreeze() {
  // A count of 3 drops to 2 and the label is redrawn; a count of 1 drops to 0 and the ice is
  // hidden. At 0 no effect is spawned and the ice is just hidden again.
  if (bFreeze > 0) {
    --bFreeze;
    Scene* scene = GetScene();
    const Template* effect = scene ? scene->Resources().LoadTemplate(kIceBreakEffect) : nullptr;
    if (effect && uEffect)
      Resources::Spawn(*effect, uEffect.get());
    else if (!effect)
      Log::Error("load effect path effect/effect is null");
  }
  if (bFreeze <= 0) {
    Show(uiBing, false);
    bFreeze = 0;
  } else {
    Show(uiBing, true);
    Show(uishuliang, true);
    ShowFreezeCount();
  }
}

}  // namespace sg
