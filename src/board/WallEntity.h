#pragma once
// A piece of the board's border: wall, corner, bend, connector or door. Doors show their colour,
// know the board cells they span and hold their state: the leaf of a mechanical door, a lock
// (which travels from door to door), ice with a count and the star mark of star doors.

#include <optional>
#include <string>
#include <vector>

#include "data/CWallData.h"
#include "data/LevelEnums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenHandle.h"

namespace sg {

class Node;

class WallEntity final : public Component {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  Ref<Node> uiDoor;
  Ref<Node> uiStar;
  Ref<Node> uiSpecialOn;
  Ref<Node> uiSpecialOff;
  Ref<Node> uiBing;
  Ref<Node> uishuliang;
  bool bOpenDoor = false;
  bool bOpenState = false;
  bool bLock = false;
  bool bLockRight = false;
  Sprite uRightLock;
  Sprite uLeftLock;
  bool bLockState = false;
  Vec3 lockPos{};
  Ref<Node> uEffect;
  std::vector<Vec2i> pointVer3s;
  std::optional<CWallData> cWall;
  std::vector<Sprite> spritesimg;
  int bFreeze = 0;
  Ref<Node> oldParent;

  /// Sets the piece up from its record. A door cell that is not integer text stops the set-up
  /// there: answers false and, when asked, says which cell was wrong in `fault`.
  bool InitWall(const CWallData& cWallData, std::string* fault = nullptr);
  /// Mechanical door: switch between open and closed (not while iced).
  void ReflushDoorState();
  /// Mechanical door: about to switch; counts as closed until ReflushDoorState.
  void ReflushDoorOpenState();
  /// A lock is on its way here from `uOldParent`. `unlock` is not used.
  void ReflushDoorLockState(int unlock, Ref<Node> uOldParent);
  /// The incoming lock arrives (plain and star doors only).
  void ReflushDoorLock(bool useitem);
  /// The lock leaves this door.
  void PlayJumpAnim();
  void DecreaseFreeze();
  /// The coloured exit effect for a shape of catalogue `width` x `height` covering `points`
  /// leaving through this door in direction `exitShape` (1 up, 2 down, 3 left, 4 right).
  void ShowEffect(int exitShape, int width, int height, const std::vector<Vec2i>& points, Ref<Node> shape);

  /// Resource path of the exit effect: "effect/" + direction + size + colour, or "" when the
  /// direction is not 1..4 or the door does not span 1..3 cells.
  static std::string EffectPath(int exitShape, std::size_t doorCells, int colorID);

 private:
  void HideDoorParts();
  void ApplyLockStep(const CWallData& record);
  void ShowFreezeCount();
  void SetLockPicture();
  /// A fresh copy of a registered material on the renderer of `target`.
  SpriteRenderer* GiveMaterial(Ref<Node> target, const char* materialName);
  void AnimateDisappear(SpriteRenderer* renderer, float from, float to);

  TweenHandle leafAnim_;
  TweenHandle lockAnim_;
};

}  // namespace sg
