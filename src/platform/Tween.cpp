/*
 * Builds tweens, keeps them in active_ and steps them once per Tick. Each factory wraps its target
 * in setter and getter lambdas, and Add stores the core and answers a handle to it. Killing or
 * finishing a tween just marks it; the entry stays in active_ until the sweep that ends Tick, or
 * until KillAll runs outside a Tick. That lets callbacks create and kill tweens while the list is
 * being walked. Entries marked nested belong to a sequence and are passed over here.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/PropertyTween.h"
#include "platform/SequenceTween.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenCore.h"
#include "platform/Ui.h"

namespace sg {

namespace {
// A getter is passed by the forms without a given start, whose `from` is then just a placeholder.
// An empty getter goes with a fixed `from`.
template <class T>
std::shared_ptr<TweenCore> MakeTween(const Object* subject, T from, T to, float duration,
                                     std::function<void(T)> setter, std::function<T()> getter = {}) {
  return std::make_shared<PropertyTween<T>>(subject, from, to, duration, std::move(setter),
                                            std::move(getter));
}
}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Tick(float dt) {
  // Tweens added during this pass sit beyond `count` and first move at the next Tick.
  ticking_ = true;
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count && i < active_.size(); ++i) {
    // Holds its own reference: a callback may add a tween, and the push_back can move the vector's
    // storage while this one is still running.
    std::shared_ptr<TweenCore> t = active_[i];
    if (!t->Alive() || t->nested) continue;
    // Checked before the pause, so a paused tween whose target is gone is dropped too.
    if (!t->TargetsAlive()) {
      t->killed = true;
      continue;
    }
    if (t->paused) continue;
    // While this is set, CompleteNow from a callback just sets completeAsked, so the tween is not
    // advanced again from inside its own step.
    t->updating = true;
    bool done = t->Advance(dt);
    t->updating = false;
    // A callback in Advance killed it, so Finish and its completion callback must not run.
    if (t->killed) continue;
    // The request put off during Advance is carried out now that updating is clear. If the step
    // reached the end anyway, the Finish below is enough.
    if (t->completeAsked && !done) {
      t->CompleteNow();
      continue;
    }
    if (done) t->Finish();
  }
  ticking_ = false;
  // Also lets go of tweens that joined a sequence since they were added.
  std::erase_if(active_, [](const auto& t) { return !t->Alive() || t->nested; });
}

// During a Tick the entries are just marked, because clearing would pull the list from under the
// loop; the sweep at the end of that Tick removes them.
void TweenManager::KillAll() {
  for (auto& t : active_) t->killed = true;
  if (!ticking_) active_.clear();
}

// The handle is made first, since core is moved from on the next line.
TweenHandle TweenManager::Add(std::shared_ptr<TweenCore> core) {
  TweenHandle handle(core);
  active_.push_back(std::move(core));
  return handle;
}

// The lambdas keep the bare node pointer; passing node as the subject too is what lets Tick notice
// its destruction before they are called.
TweenHandle TweenManager::Move(Node* node, Vec3 to, float duration) {
  if (!node) return {};
  return Add(MakeTween<Vec3>(
      node, {}, to, duration, [node](Vec3 v) { node->SetPosition(v); },
      [node] { return node->Position(); }));
}

TweenHandle TweenManager::Move(Node* node, Vec3 from, Vec3 to, float duration) {
  if (!node) return {};
  return Add(MakeTween<Vec3>(node, from, to, duration, [node](Vec3 v) { node->SetPosition(v); }));
}

// Reads and writes the local position, so the two ends are relative to the parent, unlike Move.
TweenHandle TweenManager::LocalMove(Node* node, Vec3 to, float duration) {
  if (!node) return {};
  return Add(MakeTween<Vec3>(
      node, {}, to, duration, [node](Vec3 v) { node->SetLocalPosition(v); },
      [node] { return node->LocalPosition(); }));
}

TweenHandle TweenManager::LocalMove(Node* node, Vec3 from, Vec3 to, float duration) {
  if (!node) return {};
  return Add(
      MakeTween<Vec3>(node, from, to, duration, [node](Vec3 v) { node->SetLocalPosition(v); }));
}

TweenHandle TweenManager::Scale(Node* node, Vec3 to, float duration) {
  if (!node) return {};
  return Add(MakeTween<Vec3>(
      node, {}, to, duration, [node](Vec3 v) { node->SetLocalScale(v); },
      [node] { return node->LocalScale(); }));
}

TweenHandle TweenManager::Scale(Node* node, Vec3 from, Vec3 to, float duration) {
  if (!node) return {};
  return Add(MakeTween<Vec3>(node, from, to, duration, [node](Vec3 v) { node->SetLocalScale(v); }));
}

TweenHandle TweenManager::Tint(SpriteRenderer* renderer, Color to, float duration) {
  if (!renderer) return {};
  return Add(MakeTween<Color>(
      renderer, {}, to, duration, [renderer](Color c) { renderer->color = c; },
      [renderer] { return renderer->color; }));
}

TweenHandle TweenManager::Tint(SpriteRenderer* renderer, Color from, Color to, float duration) {
  if (!renderer) return {};
  return Add(
      MakeTween<Color>(renderer, from, to, duration, [renderer](Color c) { renderer->color = c; }));
}

TweenHandle TweenManager::Tint(UiElement* element, Color to, float duration) {
  if (!element) return {};
  return Add(MakeTween<Color>(
      element, {}, to, duration, [element](Color c) { element->color = c; },
      [element] { return element->color; }));
}

TweenHandle TweenManager::Tint(UiElement* element, Color from, Color to, float duration) {
  if (!element) return {};
  return Add(
      MakeTween<Color>(element, from, to, duration, [element](Color c) { element->color = c; }));
}

// Setter and getter each keep a copy of key, so the caller's string may go away at once.
TweenHandle TweenManager::MaterialFloat(SpriteRenderer* renderer, std::string key, float to,
                                        float duration) {
  if (!renderer) return {};
  return Add(MakeTween<float>(
      renderer, 0.f, to, duration,
      [renderer, key](float v) { renderer->GetMaterial().SetFloat(key, v); },
      [renderer, key] { return renderer->GetMaterial().GetFloat(key); }));
}

TweenHandle TweenManager::MaterialFloat(SpriteRenderer* renderer, std::string key, float from,
                                        float to, float duration) {
  if (!renderer) return {};
  return Add(MakeTween<float>(renderer, from, to, duration, [renderer, key = std::move(key)](
                                                                float v) {
    renderer->GetMaterial().SetFloat(key, v);
  }));
}

// A string literal picks this overload over the std::string one. The setter reads the pointer at
// each step, so the text must outlive the tween.
TweenHandle TweenManager::MaterialFloat(SpriteRenderer* renderer, const char* key, float from,
                                        float to, float duration) {
  if (!renderer || !key) return {};
  return Add(MakeTween<float>(renderer, from, to, duration,
                              [renderer, key](float v) { renderer->GetMaterial().SetFloat(key, v); }));
}

// An empty setter is refused here, as calling it during a later Tick would throw.
TweenHandle TweenManager::Float(const Object* target, float from, float to, float duration,
                                std::function<void(float)> setter) {
  if (!setter) return {};
  return Add(MakeTween<float>(target, from, to, duration, std::move(setter)));
}

TweenHandle TweenManager::Float(const Object* target, std::function<float()> getter, float to,
                                float duration, std::function<void(float)> setter) {
  if (!setter || !getter) return {};
  return Add(MakeTween<float>(target, 0.f, to, duration, std::move(setter), std::move(getter)));
}

// The sequence is active from the moment it is made and needs no separate start.
Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<SequenceTween>();
  Sequence seq(core);
  active_.push_back(std::move(core));
  return seq;
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  // Collect first: completing one may run callbacks that add or kill others.
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto& t : active_)
    if (t->Alive() && !t->nested && pred(*t)) hit.push_back(t);
  for (auto& t : hit) {
    // A callback from an earlier hit may have ended this one already. It still counts in the
    // answer, which is the number matched at the start.
    if (!t->Alive()) continue;
    if (complete) {
      t->CompleteNow();
    } else {
      t->killed = true;
    }
  }
  return static_cast<int>(hit.size());
}

// Null matches nothing here, so tweens made by Float without a target cannot be stopped this way.
int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const TweenCore& t) { return t.Animates(target); }, complete);
}

// The view is read just while matches are collected, before any callback runs, so a callback may
// free the text behind it.
int TweenManager::KillId(std::string_view id, bool complete) {
  return KillWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
  return target && std::any_of(active_.begin(), active_.end(), [target](const auto& t) {
           return t->Alive() && !t->nested && t->Animates(target);
         });
}

// Leaves out tweens whose target is gone even before the next Tick drops them, so the count can be
// lower than the size of active_.
std::size_t TweenManager::Count() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const auto& t) {
    return t->Alive() && !t->nested && t->TargetsAlive();
  }));
}

}  // namespace sg
