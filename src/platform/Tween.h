#pragma once
// Tweens: move, local move, scale, float (material parameter) and colour; sequences; loops;
// completion callbacks; kill by target or by tag. Default ease out-quad. A tween dies with its
// target.
//
// The scene advances every tween once per frame (after routines, before physics) by that frame's
// dt; a tween made during a frame first advances at the next Tick, so one made in an update moves
// in the same frame and one made by a tween callback moves from the next. At its end a tween sets
// the exact end value. "To" forms read their start value from the target when the tween starts
// (after any delay); a looping tween restarts each cycle from those same start values.
//
// A tween whose target (node or component) has been destroyed is dropped silently at the next
// Tick, with no callback; one on an inactive node keeps running. Callbacks may create and kill
// tweens, themselves included.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/TweenHandle.h"

namespace sg {

class Node;
class Object;
class SpriteRenderer;
class UiElement;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Advances every running tween by `dt` seconds.
  void Tick(float dt);
  /// Drops every tween at once, without callbacks.
  void KillAll();

  // --- node transforms (durations in seconds; a null node answers an empty handle) ---
  TweenHandle Move(Node* node, Vec3 to, float duration);
  TweenHandle Move(Node* node, Vec3 from, Vec3 to, float duration);
  TweenHandle LocalMove(Node* node, Vec3 to, float duration);
  TweenHandle LocalMove(Node* node, Vec3 from, Vec3 to, float duration);
  TweenHandle Scale(Node* node, Vec3 to, float duration);
  TweenHandle Scale(Node* node, Vec3 from, Vec3 to, float duration);

  // --- colours ---
  TweenHandle Tint(SpriteRenderer* renderer, Color to, float duration);
  TweenHandle Tint(SpriteRenderer* renderer, Color from, Color to, float duration);
  TweenHandle Tint(UiElement* element, Color to, float duration);
  TweenHandle Tint(UiElement* element, Color from, Color to, float duration);

  // --- floats ---
  /// A float of the renderer's own material copy, e.g. "_DisappearOffset".
  TweenHandle MaterialFloat(SpriteRenderer* renderer, std::string key, float to, float duration);
  TweenHandle MaterialFloat(SpriteRenderer* renderer, std::string key, float from, float to,
                            float duration);
  /// The same for a key that lives as long as the program (a literal): nothing is copied, so
  /// a dissolve started at every departure costs one allocation, not three.
  TweenHandle MaterialFloat(SpriteRenderer* renderer, const char* key, float from, float to,
                            float duration);
  /// Any float through a setter. The tween dies with `target` (null: it lives until done).
  TweenHandle Float(const Object* target, float from, float to, float duration,
                    std::function<void(float)> setter);
  TweenHandle Float(const Object* target, std::function<float()> getter, float to, float duration,
                    std::function<void(float)> setter);

  Sequence CreateSequence();

  /// Kills every tween that animates `target` (a sequence when any of its items does, or when
  /// it was tied to it with SetTarget). With `complete` they jump to the end and complete.
  /// Answers how many were stopped.
  int KillTarget(const Object* target, bool complete = false);
  /// The same for every tween tagged `id` with SetId.
  int KillId(std::string_view id, bool complete = false);
  bool IsTweening(const Object* target) const;
  /// Tweens that are running or waiting (sequence items not counted).
  std::size_t Count() const;

 private:
  TweenHandle Add(std::shared_ptr<TweenCore> core);
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  std::vector<std::shared_ptr<TweenCore>> active_;
  bool ticking_ = false;
};

}  // namespace sg
