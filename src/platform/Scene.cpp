/*
 * Drives one scene through its frames and keeps the bookkeeping behind them. Frame advances the
 * clock, then works through a cached list of components, the coroutine entries and the queue of
 * pending destructions, with tweens and physics in between. Code called during a pass may start
 * routines, stop them or ask for destruction, so entries are marked or queued first and removed at
 * a fixed point. Two counters hold this together: hierarchyEpoch_ tells when the component list is
 * stale, and frame_ keeps a routine's wait from ending in the frame it began.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/UiSystem.h"

namespace sg {

namespace {
Scene* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;  // float frame times must not push a wait one frame late
}  // namespace

struct Scene::RoutineEntry {
  std::uint64_t id = 0;
  const Component* owner = nullptr;
  Routine::Handle handle;
  bool running = false;
  bool stopped = false;
  // Destroying a coroutine while it executes is undefined behaviour, so a running entry is only
  // marked here; the code that resumed it calls Kill again once running is false.
  void Kill() {
    stopped = true;
    if (!running && handle) {
      handle.destroy();
      handle = {};
    }
  }
};

std::uint64_t RoutineClock::Frame() { return g_current ? g_current->FrameCount() : 0; }
double RoutineClock::Time() { return g_current ? g_current->Time() : 0; }

Scene* Scene::Current() { return g_current; }

Scene::Scene()
    : root_(Node::Make("SceneRoot")),
      physics_(std::make_unique<Physics2D>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<sg::Input>()),
      camera_(std::make_unique<sg::Camera>()),
      resources_(std::make_unique<sg::Resources>()),
      services_(std::make_unique<sg::Services>()),
      ui_(std::make_unique<UiSystem>(*this)) {
  root_->scene_ = this;
  g_current = this;
}

Scene::~Scene() {
  g_current = this;
  root_->TearDown();
  for (auto& r : routines_) r->Kill();
  routines_.clear();
  tweens_->KillAll();
  // Nodes go while the facilities still exist; as root_ is declared first, leaving it to member
  // destruction would free it last.
  root_.reset();
  if (g_current == this) g_current = nullptr;
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  return (parent ? parent : root_.get())->CreateChild(std::move(name));
}

namespace {
Node* FindIn(const Node* at, std::string_view name, bool includeInactive) {
  for (auto& c : at->Children()) {
    if (!includeInactive && !c->ActiveSelf()) continue;
    if (c->name == name) return c.get();
    if (Node* n = FindIn(c.get(), name, includeInactive)) return n;
  }
  return nullptr;
}
}  // namespace

Node* Scene::Find(std::string_view name, bool includeInactive) const {
  return FindIn(root_.get(), name, includeInactive);
}

void Scene::Destroy(Node* node, float delaySeconds) {
  if (!node || node == root_.get()) return;
  // Asked for at time_ 3.0 with a delay of 0.5, the node gets atTime 3.5; a negative delay counts
  // as none.
  pendingDestroy_.push_back({node, nullptr, time_ + std::max(0.f, delaySeconds)});
}

void Scene::Destroy(Component* component) {
  if (component) pendingDestroy_.push_back({nullptr, component, time_});
}

void Scene::Frame(float dt) {
  g_current = this;
  dt_ = dt;
  time_ += dt;
  ++frame_;
  ui_->ProcessPointer();  // button clicks land before the game's updates see the pointer
  RunUpdates(dt);
  RunRoutines();
  tweens_->Tick(dt);
  physics_->Step(dt);
  FlushDestroyed();
  input_->EndFrame();
}

void Scene::RunUpdates(float dt) {
  // Nothing is freed before the end of the frame, and every free changes the hierarchy, so the
  // raw pointers of a list made at this epoch stay valid through the pass. Updates may add, move
  // or deactivate nodes: those join the list next frame.
  if (updateEpoch_ != hierarchyEpoch_) {
    updateSnapshot_.clear();
    struct Walk {
      static void Collect(const Node* n, std::vector<Component*>& out) {
        if (!n->ActiveSelf()) return;
        // Disabled components are listed too, because runnable reads enabled_ on every pass; one
        // without an Update stays only until it has started.
        for (auto& c : n->Components())
          if (!c->destroyed_ && (c->updates_ || !c->started_)) out.push_back(c.get());
        for (auto& ch : n->Children()) Collect(ch.get(), out);
      }
    };
    Walk::Collect(root_.get(), updateSnapshot_);
    updateEpoch_ = hierarchyEpoch_;
  }
  // Every listed component sat on a node active in the hierarchy; while no node changes its
  // active state or parent, that still holds and only the component's own flags need a look.
  auto runnable = [this](const Component* c) {
    if (!c->enabled_ || c->destroyed_) return false;
    return hierarchyEpoch_ == updateEpoch_ || c->IsActiveAndEnabled();
  };
  bool dropped = false;
  const std::size_t count = updateSnapshot_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updateSnapshot_[i];
    if (!runnable(c)) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may disable or destroy its own component, so Update needs a fresh check.
      if (!runnable(c)) continue;
    }
    c->Update(dt);
    dropped = dropped || !c->updates_;
  }
  // After a hierarchy change the list is rebuilt anyway, so trimming pays only at an unchanged
  // epoch; unstarted components stay, since they still await Start.
  if (dropped && hierarchyEpoch_ == updateEpoch_)
    std::erase_if(updateSnapshot_, [](const Component* c) { return c->started_ && !c->updates_; });
}

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Scene* previous = g_current;
  g_current = this;
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = owner;
  entry->handle = h;
  RoutineEntry& e = *entry;
  // Listed before the first resume, so the body can already be stopped through its owner; the
  // entry lives on the heap, so e stays valid if the body starts more routines.
  routines_.push_back(std::move(entry));
  e.running = true;
  h.resume();
  e.running = false;
  g_current = previous ? previous : this;
  // A routine that finished or was stopped during its first run yields an empty handle; its entry
  // stays, marked, until RunRoutines erases it.
  if (h.done() || e.stopped) {
    e.stopped = true;
    e.Kill();
    return {};
  }
  return {e.id};
}

void Scene::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id && !r->stopped) r->Kill();
}

void Scene::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner && !r->stopped) r->Kill();
}

bool Scene::IsRoutineRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (auto& r : routines_)
    if (r->id == handle.id) return !r->stopped;
  return false;
}

std::size_t Scene::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->stopped; }));
}

bool Scene::StepRoutine(RoutineEntry& entry) {
  // Walk to the innermost awaited routine; it is the one whose wait decides.
  std::vector<Routine::Handle> chain{entry.handle};
  while (chain.back().promise().child) chain.push_back(chain.back().promise().child);
  const RoutineWait& w = chain.back().promise().wait;
  // A wait with sinceFrame 10 is due in frame 11 at the earliest, even if its time has already
  // passed.
  bool due = frame_ > w.sinceFrame;
  if (w.kind == RoutineWait::Kind::Time) due = due && time_ + kTimeEpsilon >= w.untilTime;
  if (w.kind == RoutineWait::Kind::Until) due = due && (!w.condition || w.condition());
  if (!due || entry.stopped) return false;
  entry.running = true;
  // Innermost first: a finished child is unlinked from its parent and destroyed, and the parent
  // resumes in the same frame. The outermost handle is left for Kill, so it is not destroyed
  // twice.
  for (std::size_t i = chain.size(); i-- > 0;) {
    chain[i].resume();
    if (entry.stopped || !chain[i].done()) break;
    if (i == 0) break;
    chain[i - 1].promise().child = {};
    chain[i].destroy();
  }
  entry.running = false;
  return entry.handle.done();
}

void Scene::RunRoutines() {
  // Routines started during this pass have already had their first run in StartRoutine and wait
  // for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || !e.handle) continue;
    if (StepRoutine(e)) e.stopped = true;
    if (e.stopped) e.Kill();
  }
  std::erase_if(routines_, [](auto& r) { return r->stopped && !r->running; });
}

void Scene::FlushDestroyed() {
  // Index loop: an OnDestroy may destroy more, and those go in this same flush.
  std::vector<PendingDestroy> later;
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    // A copy, since an OnDestroy that queues more may reallocate the vector.
    PendingDestroy p = pendingDestroy_[i];
    if (p.atTime > time_ + kTimeEpsilon) {
      later.push_back(p);
      continue;
    }
    if (Node* n = p.node.get()) {
      if (n->destroying_) continue;
      n->TearDown();
      std::unique_ptr<Node> gone = n->Detach();
    } else if (Component* c = p.component.get()) {
      Node* owner = c->node_;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      StopRoutinesOf(c);
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
      auto& list = owner->components_;
      std::erase_if(list, [c](auto& up) { return up.get() == c; });
      // updateSnapshot_ may still hold the freed pointer; moving the epoch forces a new walk
      // before the next update pass reads it.
      NoteHierarchyChange();
    }
  }
  pendingDestroy_ = std::move(later);
}

}  // namespace sg
