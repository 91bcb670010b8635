// Hazards on a shape: ice, locks and ropes counted down by the board's steps, and the bomb with
// its countdown, its red warning pulse and the explosion that ends the level.

#include <fmt/format.h>

#include <string>

#include "board/LevelsEntity.h"
#include "data/PlayFlow.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "shapes/DigitSpriteText.h"
#include "shapes/EffectBoom.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

// Keeps the hazard counters of a shape and runs its bomb. The ice, lock and rope counters each
// drop in their own Decrease method, and ReflushMoveState then derives bMoveShape from all of them
// and from whether a cover still lies on the shape. The bomb is a routine held in boomCoro:
// StartBoom launches it, it counts bBoom down tick by tick, and at zero it raises BombWentOff.
// ReviveBoom adds seconds and starts it again, EndBoom stops it, and PlayBoomAnimEffect shows the
// explosion and raises Lost.
constexpr const char* kFeedbackEffect = "effect/effect";
constexpr const char* kExplosion = "guide/Boom";
constexpr float kBombTick = 1.0f;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseHalf = 0.25f;
constexpr float kExplosionRemoval = 0.01f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

void SetLabel(const Ref<Node>& n, const std::string& text) {
  if (!n) return;
  if (auto* label = n->GetComponent<Text>()) label->text = text;
}

bool RunIsOver() { return PlayFlow::Current().RunOver(); }

bool BombsHeld() { return PlayFlow::Current().BombsPaused(); }

}  // namespace

// An entry whose cover is gone tests as empty, so the list needs no tidying for the shape to count
// as uncovered.
bool ShapeEntity::Covered() const {
  for (const Ref<Node>& cover : mCoverParent)
    if (cover) return true;
  return false;
}

void ShapeEntity::SpawnFeedback() {
  Scene* scene = GetScene();
  const Template* effect = scene ? scene->Resources().LoadTemplate(kFeedbackEffect) : nullptr;
  if (!effect) {
    Log::Error("load effect path effect/effect is null");
    return;
  }
  Resources::Spawn(*effect, uEffect ? uEffect.get() : GetNode());
}

// Works from the current counters, so a caller must change its own counter before calling.
void ShapeEntity::ReflushMoveState(bool covered) {
  // A cover never moves, whatever its own counters say.
  bMoveShape = bRope <= 0 && bLock <= 0 && !covered && bFreeze <= 0 && !IsCoverShape();
}

void ShapeEntity::DecreaseFreeze(int /*num*/) {
  // Ice under a cover does not melt at all, whereas locks and ropes go on counting there.
  if (Covered()) return;
  // Only a shape with ice melts: one without shows no spark and keeps its count at 0.
  if (bFreeze > 0) {
    --bFreeze;
    SpawnFeedback();
    if (bFreeze <= 0) {
      Show(uFreeze, false);
      Show(uFreezeCount, false);
    } else {
      Show(uFreezeCount, true);
      if (Text* label = uFreezeCount ? uFreezeCount->GetComponent<Text>() : nullptr) DigitSpriteText(bFreeze, label->text);
    }
  }
  // Covered() was false on entry, so false can be passed here.
  ReflushMoveState(false);
}

void ShapeEntity::DecreaseLock(int /*num*/) {
  const bool covered = Covered();
  if (bLock > 0) {
    --bLock;
    if (!covered) SpawnFeedback();
    if (bLock <= 0) {
      Show(uLockRoot, false);
    } else {
      // Under a cover the count still drops but its label is hidden. With bLock 3 the step leaves
      // 2, and the text is set to 2 even while unseen.
      Show(uLockCount, !covered);
      SetLabel(uLockCount, std::to_string(bLock));
    }
  }
  ReflushMoveState(covered);
}

// Here num is a key into mRopeDic, not an amount. With ropes keyed 2 and 5, num 5 removes that
// rope and leaves bRope at 1, while num 7 matches nothing, logs a line and leaves 2.
void ShapeEntity::DecreaseRope(int num) {
  const bool covered = Covered();
  if (bRope > 0) {
    if (!mRopeDic.empty()) {
      if (auto rope = mRopeDic.find(num); rope != mRopeDic.end()) {
        if (!covered) SpawnFeedback();
        Show(rope->second, false);
        mRopeDic.erase(rope);
      } else {
        Log::Info(fmt::format("jian dao color error,{0}", num));
      }
    }
    if (mRopeDic.empty() || covered) Show(uRopeRoot, false);
    // The map is the source of the count, so bRope cannot drift from the ropes that are left.
    bRope = static_cast<int>(mRopeDic.size());
  }
  ReflushMoveState(covered);
}

void ShapeEntity::StartBoom() {
  Log::Info(" StartBoom ");
  // A covered shape returns before the glued members are reached, so their bombs are not started
  // through it either.
  if (Covered()) return;
  // The picture has to be shown before the next test, which starts a countdown only while the
  // picture is active.
  if (cTree && cTree->Boom > 0 && uBoom && !uBoom->ActiveSelf() && !buseBoomDelete) Show(uBoom, true);
  if (bBoom > 0 && uBoom && uBoom->ActiveSelf() && !buseBoomDelete) {
    // Two countdowns on one bomb would each take a second off bBoom per tick, so the earlier one
    // is stopped first.
    StopRoutine(boomCoro);
    boomCoro = StartRoutine(BoomCountDownTime());
  }
  if (bEmbedded == kGlued)
    for (const Ref<Node>& member : bChildEmbedded)
      if (ShapeEntity* shape = member ? member->GetComponent<ShapeEntity>() : nullptr) shape->StartBoom();
}

Routine ShapeEntity::BoomCountDownTime() {
  co_await NextFrame{};
  // A restarted countdown (a revive) starts calm, showing the seconds it was given.
  StopBombPulse();
  Show(uBoom, true);
  Show(uBoomTime, true);
  SetLabel(uBoomTime, std::to_string(bBoom));
  Node* labelNode = uBoomTime.get();
  Text* label = labelNode ? labelNode->GetComponent<Text>() : nullptr;
  if (label) label->color = kWhite;
  // The scale the label rests at, taken before any pulse could have grown it.
  if (!boomLabelScale_) boomLabelScale_ = labelNode ? labelNode->LocalScale() : Vec3{1, 1, 1};
  const Vec3 startScale = *boomLabelScale_;
  if (labelNode) labelNode->SetLocalScale(startScale);
  const Color startColour = label ? label->color : kWhite;
  bool pulsing = false;
  // With bBoom at 3 the bomb goes off after three counted ticks. A run that ends in the meantime
  // is noticed at the next pass, up to one tick later.
  while (bBoom > 0 && !RunIsOver()) {
    if (Node* n = uBoomTime.get()) n->SetLocalScale(startScale);
    co_await Seconds{kBombTick};
    // A held tick passes without costing a second, and the label keeps its number.
    if (BombsHeld()) continue;
    --bBoom;
    SetLabel(uBoomTime, std::to_string(bBoom));
    // The flag lets the pulse start once per countdown; starting it on each later tick would cut
    // it off and begin it anew.
    if (bBoom <= kBombPulseFrom && !pulsing) {
      pulsing = true;
      StartBombPulse(startScale, startColour);
    }
  }
  StopBombPulse();
  Show(uBoomTime, false);
  // The loop also ends when the run is over, and then the bomb must not raise its event, even if
  // bBoom reached 0 on the same tick.
  if (RunIsOver()) co_return;
  PlayFlow::Current().Raise({PlayEvent::BombWentOff, nullptr, this});
}

// The seconds are added to what is left, so a bomb at 0 revived with 10 restarts at 10.
void ShapeEntity::ReviveBoom(int seconds) {
  bBoom += seconds;
  Show(uBoom, true);
  StartBoom();
}

// One pulse grows and reddens the label for 0.25 s and takes 0.25 s to return, so two pulses fit
// in a tick. The sequence targets the label, which is how StopBombPulse finds it.
void ShapeEntity::StartBombPulse(Vec3 startScale, Color startColour) {
  Node* labelNode = uBoomTime.get();
  Text* label = labelNode ? labelNode->GetComponent<Text>() : nullptr;
  if (!labelNode || !label) return;
  StopBombPulse();
  TweenManager& tweens = GetScene()->Tweens();
  tweens.CreateSequence()
      .Append(tweens.Scale(labelNode, startScale * kPulseScale, kPulseHalf))
      .Join(tweens.Tint(label, kRed, kPulseHalf))
      .Append(tweens.Scale(labelNode, startScale, kPulseHalf))
      .Join(tweens.Tint(label, startColour, kPulseHalf))
      .SetLoops(-1)
      .SetTarget(label);
}

// Restores neither scale nor colour; BoomCountDownTime sets both when it starts.
void ShapeEntity::StopBombPulse() {
  Node* labelNode = uBoomTime.get();
  if (!labelNode) return;
  Scene* scene = GetScene();
  if (!scene) return;
  scene->Tweens().KillTarget(labelNode);
  if (Text* label = labelNode->GetComponent<Text>()) scene->Tweens().KillTarget(label);
}

// A bomb already at 0 keeps its picture here, because hiding and stopping apply only while seconds
// are left.
void ShapeEntity::EndBoom() {
  if (bBoom > 0) {
    Show(uBoom, false);
    StopRoutine(boomCoro);
  }
  bBoom = 0;
}

void ShapeEntity::PlayBoomAnimEffect() {
  // Without a bomb picture there is nothing to blow up, but the level is still lost.
  const Template* explosion = uBoom ? GetScene()->Resources().LoadTemplate(kExplosion) : nullptr;
  if (!explosion) {
    if (uBoom) Log::Error("load Guide path guide/Boom is null");
    PlayFlow::Current().Raise(PlayEvent::Lost);
    return;
  }
  Node* node = Resources::Instantiate(*explosion, uEffect ? uEffect.get() : GetNode());
  Show(uBoom, false);
  EffectBoom* effect = node->GetComponent<EffectBoom>();
  if (!effect) effect = node->AddComponent<EffectBoom>();
  // The explosion may be gone by the time the callback runs, so it is held by Ref; Lost is raised
  // in either case.
  Ref<Node> self = node;
  effect->InitBoom([self] {
    PlayFlow::Current().Raise(PlayEvent::Lost);
    if (Node* n = self.get()) n->GetScene()->Destroy(n, kExplosionRemoval);
  });
}

}  // namespace sg
