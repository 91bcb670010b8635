/*
 * Checks the node tree, component lifecycle, routines, resources and singleton lookup by stepping
 * a scene through fixed frames. Probes write each lifecycle call to a journal as "tag:Call", and
 * the tests compare that journal with the expected order. Routine tests do the same with a log
 * inside the component, stamped with the scene's frame count. Destruction takes effect at the end
 * of a frame, so checks that something is gone come after a call to Frame. A journal is declared
 * before its scene, because tearing the scene down still writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"

namespace sg {
namespace {

// With this step, waits turn into whole frames: 0.1 s is 6 frames, 0.5 s is 30 and 0.8 s is 48.
constexpr float kFrame = 1.f / 60.f;

// Records every lifecycle call into a shared journal.
class Probe final : public Component {
 public:
  // The journal is borrowed, not owned, and must outlive the probe. The tag tells apart probes
  // that share one journal.
  explicit Probe(std::vector<std::string>* journal, std::string tag = "p") : journal_(journal), tag_(std::move(tag)) {}
  int value = 0;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float) override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

// Destroying the parent also takes the child and the child's component, though none of them was
// named in the call. Refs of all three kinds must then read null.
TEST(Scene, DestroyedNodeReadsNullThroughEveryRefAtTheEndOfTheFrame) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  Node* parent = scene.CreateNode("parent");
  Node* child = parent->CreateChild("child");
  Ref<Node> parentRef = parent, childRef = child;
  Ref<Probe> probeRef = child->AddComponent<Probe>(&journal);

  scene.Destroy(parent);
  EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
  EXPECT_EQ(scene.Find("parent"), parent);
  scene.Frame(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(scene.Find("parent"), nullptr);
  EXPECT_EQ(journal.back(), "p:OnDestroy");
}

TEST(Scene, DelayedDestroyWaitsForItsTime) {
  Scene scene;
  Ref<Node> node = scene.CreateNode("n");
  scene.Destroy(node.get(), 0.5f);
  // 29 frames come to about 0.483 s, just short of the delay, so the node must still be there.
  for (int i = 0; i < 29; ++i) scene.Frame(kFrame);
  EXPECT_TRUE(node);
  scene.Frame(kFrame);  // 30 frames = 0.5 s
  EXPECT_FALSE(node);
}

// Awake and Start run once in a component's life. Switching the node off and on again brings
// OnDisable and OnEnable but neither of those two, and Start comes before Update within the first
// frame.
TEST(Scene, LifecycleOrderAndNoUpdatesWhileInactive) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  Node* node = scene.CreateNode("n");
  node->AddComponent<Probe>(&journal);
  scene.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));

  journal.clear();
  node->SetActive(false);
  scene.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable"}));

  journal.clear();
  node->SetActive(true);
  scene.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "p:Update"}));
}

// Adding a component to a tree outside the scene calls nothing. Joining the scene wakes the active
// nodes, and a hidden node waits until it is first switched on.
TEST(Scene, DetachedTreeWakesWhenItGoesLiveSoABuilderCanFillFieldsFirst) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  auto tree = Node::Make("template");
  Node* inner = tree->CreateChild("inner");
  inner->AddComponent<Probe>(&journal, "inner");
  Node* hidden = tree->CreateChild("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>(&journal, "hidden");
  EXPECT_TRUE(journal.empty());

  // The tree's ownership moves into the scene but the nodes stay the same objects, so the raw
  // pointer hidden is still good below.
  scene.Root()->AddChild(std::move(tree));
  EXPECT_EQ(journal, (std::vector<std::string>{"inner:Awake", "inner:OnEnable"}));
  hidden->SetActive(true);
  EXPECT_EQ(journal.back(), "hidden:OnEnable");
}

TEST(Scene, UpdatesRunInTreeOrder) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  // The probes are added in the order b, a1, a, so the expected order can come from the tree
  // alone: a parent before its child, and one sibling's whole branch before the next sibling.
  b->AddComponent<Probe>(&journal, "b");
  a->CreateChild("a1")->AddComponent<Probe>(&journal, "a1");
  a->AddComponent<Probe>(&journal, "a");
  // Drops the lines written while adding. The filter below then leaves out the Start lines of the
  // first frame.
  journal.clear();
  scene.Frame(kFrame);
  std::vector<std::string> updates;
  for (auto& line : journal)
    if (line.ends_with(":Update")) updates.push_back(line);
  EXPECT_EQ(updates, (std::vector<std::string>{"a:Update", "a1:Update", "b:Update"}));
}

// Deactivates its target during its own update.
class Switcher final : public Component {
 public:
  // Not owned. Null means there is nothing to switch off.
  Node* target = nullptr;
  void Update(float) override {
    if (target) target->SetActive(false);
  }
};

TEST(Scene, ANodeDeactivatedEarlierInThePassGetsNoUpdateThatFrame) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  Node* first = scene.CreateNode("first");
  Node* parent = scene.CreateNode("parent");
  parent->CreateChild("child")->AddComponent<Probe>(&journal, "child");
  // Gets the child's Start and first Update out of the way, so that the journal after the clear
  // shows just the frame under test.
  scene.Frame(kFrame);
  journal.clear();
  // The node "first" stands before "parent" in the tree, so the switch happens before the child's
  // turn comes. The child hears OnDisable and gets no Update, even though it was active when the
  // frame began.
  first->AddComponent<Switcher>()->target = parent;
  scene.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable"}));
}

// The scene keeps its list of components to update from frame to frame; every change between
// frames must show in the next frame's updates, in tree order.
TEST(Scene, TheKeptUpdateListFollowsEveryChangeBetweenFrames) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  Node* c = scene.CreateNode("c");
  a->AddComponent<Probe>(&journal, "a");
  Probe* bProbe = b->AddComponent<Probe>(&journal, "b");
  c->AddComponent<Component>();  // nothing to update: called once, then left out
  scene.Frame(kFrame);
  // Each call clears the journal, plays one frame and shortens what it finds, so "a:Update"
  // becomes "aU" and "c:Start" becomes "cS". Every check therefore also moves the scene on by one
  // frame.
  auto updates = [&] {
    journal.clear();
    scene.Frame(kFrame);
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.ends_with(":Update") || line.ends_with(":Start")) out.push_back(line.substr(0, line.find(':')) + line.substr(line.find(':') + 1, 1));
    return out;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(updates(), (Lines{"aU", "bU"}));
  // A component added between frames gets its Start and its first Update in the next frame, hence
  // cS and cU together.
  c->AddComponent<Probe>(&journal, "c");
  EXPECT_EQ(updates(), (Lines{"aU", "bU", "cS", "cU"}));
  a->SetAsLastSibling();
  EXPECT_EQ(updates(), (Lines{"bU", "cU", "aU"}));
  // Destroys the component and not its node, because b is needed again below as a parent.
  scene.Destroy(bProbe);
  scene.Frame(kFrame);  // freed at the end of this frame
  EXPECT_EQ(updates(), (Lines{"cU", "aU"}));
  c->SetActive(false);
  EXPECT_EQ(updates(), (Lines{"aU"}));
  c->SetActive(true);
  // This probe sits on node b1 but is tagged "d". It runs before c because its parent b comes
  // before c among the siblings.
  b->CreateChild("b1")->AddComponent<Probe>(&journal, "d");
  EXPECT_EQ(updates(), (Lines{"dS", "dU", "cU", "aU"}));
  // c becomes the last child of b, after b1, so it still follows d. It has started before, so no
  // second cS appears.
  c->SetParent(b);
  EXPECT_EQ(updates(), (Lines{"dU", "cU", "aU"}));
  // Takes b1 and c along, since both now hang under b, which leaves a alone in the list.
  scene.Destroy(b);
  scene.Frame(kFrame);
  EXPECT_EQ(updates(), (Lines{"aU"}));
}

TEST(Node, ReparentKeepsWorldPositionAndFindsByPath) {
  Scene scene;
  Node* a = scene.CreateNode("a");
  a->SetLocalPosition({2, 3, 0});
  a->SetLocalScale({2, 2, 1});
  Node* b = scene.CreateNode("b");
  b->SetLocalPosition({-1, 1, 0});
  Node* c = b->CreateChild("c");
  c->SetLocalPosition({1, 1, 0});
  // The parent's (-1, 1) plus the local (1, 1).
  ASSERT_EQ(c->Position(), Vec3(0, 2, 0));

  c->SetParent(a);
  EXPECT_EQ(c->Parent(), a);
  EXPECT_FLOAT_EQ(c->Position().x, 0);
  EXPECT_FLOAT_EQ(c->Position().y, 2);
  // The world position (0, 2) stays, so the local one is worked out anew from a's position (2, 3)
  // and scale 2: (0 - 2) / 2 = -1 and (2 - 3) / 2 = -0.5.
  EXPECT_FLOAT_EQ(c->LocalPosition().x, -1);
  EXPECT_FLOAT_EQ(c->LocalPosition().y, -0.5f);
  EXPECT_EQ(scene.Root()->Find("a/c"), c);
  EXPECT_EQ(scene.Root()->Find("b/c"), nullptr);

  a->SetParent(c);  // a node cannot move under its own child
  EXPECT_EQ(a->Parent(), scene.Root());
}

// A node's own switch and its state in the tree are separate: switching off mid leaves leaf's own
// flag on but takes it out of play. Lookups skip such nodes unless true is passed.
TEST(Node, ActiveInHierarchyAndComponentLookupInChildren) {
  std::vector<std::string> journal;  // outlives the scene, which writes to it on teardown
  Scene scene;
  Node* top = scene.CreateNode("top");
  Node* mid = top->CreateChild("mid");
  Node* leaf = mid->CreateChild("leaf");
  Probe* probe = leaf->AddComponent<Probe>(&journal);
  EXPECT_EQ(top->GetComponentInChildren<Probe>(), probe);
  mid->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(top->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(top->GetComponentInChildren<Probe>(true), probe);
  EXPECT_EQ(scene.Find("leaf"), nullptr);
  EXPECT_EQ(scene.Find("leaf", true), leaf);
}

// --- routines ---

class Runner final : public Component {
 public:
  std::vector<std::string> log;
  // Starting the routine runs it as far as the wait, so "begin" is logged before any frame is
  // played. The second line carries the number of the frame in which it resumed.
  Routine Wait(float seconds) {
    log.push_back("begin");
    co_await Seconds{seconds};
    log.push_back("end@" + std::to_string(GetScene()->FrameCount()));
  }
  // Logs before each wait, so the first entry belongs to the moment of starting and the last wait
  // adds none.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("f" + std::to_string(GetScene()->FrameCount()));
      co_await NextFrame{};
    }
  }
  Routine Child() {
    co_await Seconds{0.1f};
    log.push_back("child@" + std::to_string(GetScene()->FrameCount()));
  }
  // Awaits another routine and goes on in the same frame in which that one ends.
  Routine Parent() {
    co_await Child();
    log.push_back("parent@" + std::to_string(GetScene()->FrameCount()));
  }
  RoutineHandle self;
  Routine StopsItself() {
    // This first wait lets StartRoutine return, so that the test can store the handle in self
    // before the routine uses it.
    co_await NextFrame{};
    StopRoutine(self);
    log.push_back("after-stop");  // still runs to its next wait, then it is gone
    co_await NextFrame{};
    log.push_back("never");
  }
};

TEST(Routine, SecondsResumeOnTheFirstFrameAtWhichTheTimeHasPassed) {
  Scene scene;
  auto* r = scene.CreateNode("r")->AddComponent<Runner>();
  r->StartRoutine(r->Wait(0.8f));
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"})) << "runs synchronously to its first wait";
  // 47 frames are about 0.783 s, so nothing may resume yet. The 48th reaches 0.8 s.
  for (int i = 0; i < 47; ++i) scene.Frame(kFrame);
  EXPECT_EQ(r->log.size(), 1u);
  scene.Frame(kFrame);
  EXPECT_EQ(r->log.back(), "end@48");
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(Routine, NextFrameAndNestedRoutines) {
  Scene scene;
  auto* r = scene.CreateNode("r")->AddComponent<Runner>();
  r->StartRoutine(r->Frames(3));
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  // f0 comes from the start itself and f1 and f2 from the two frames. The routine is still in its
  // third wait here and ends in the next frame without logging.
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"}));

  r->log.clear();
  r->StartRoutine(r->Parent());
  for (int i = 0; i < 6; ++i) scene.Frame(kFrame);
  // The routine starts at frame 2 and waits 0.1 s, which is 6 frames, so both lines carry frame 8.
  EXPECT_EQ(r->log, (std::vector<std::string>{"child@8", "parent@8"}));
}

TEST(Routine, StoppedByHandleByDeactivationAndByDestruction) {
  Scene scene;
  Node* node = scene.CreateNode("r");
  auto* r = node->AddComponent<Runner>();
  RoutineHandle h = r->StartRoutine(r->Wait(0.1f));
  EXPECT_TRUE(scene.IsRoutineRunning(h));
  r->StopRoutine(h);
  // Stopping through a handle also empties that handle, so the caller is not left holding an old
  // one.
  EXPECT_FALSE(h);

  r->StartRoutine(r->Wait(0.1f));
  // Deactivation drops the routine at once, without waiting for a frame.
  node->SetActive(false);
  EXPECT_EQ(scene.RoutineCount(), 0u);
  node->SetActive(true);
  // The node can start routines again after being switched back on, which a handle other than the
  // empty one shows.
  EXPECT_FALSE(r->StartRoutine(r->Wait(0.1f)) == RoutineHandle{});
  scene.Destroy(node);
  scene.Frame(kFrame);
  EXPECT_EQ(scene.RoutineCount(), 0u);
  for (int i = 0; i < 10; ++i) scene.Frame(kFrame);  // the destroyed routine never resumes

  Runner* inactiveRunner = scene.CreateNode("off")->AddComponent<Runner>();
  inactiveRunner->GetNode()->SetActive(false);
  // On an inactive node the start is refused and the handle comes back empty.
  EXPECT_FALSE(inactiveRunner->StartRoutine(inactiveRunner->Wait(0.1f)));
}

TEST(Routine, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Scene scene;
  auto* r = scene.CreateNode("r")->AddComponent<Runner>();
  r->self = r->StartRoutine(r->StopsItself());
  for (int i = 0; i < 4; ++i) scene.Frame(kFrame);
  EXPECT_EQ(r->log, (std::vector<std::string>{"after-stop"}));
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

// --- templates, text resources, singleton ---

TEST(Resources, MissingTemplatesAndTextsAreOrdinaryAnswers) {
  // A name that leads to nothing gives null or no value, so callers can ask first and decide
  // afterwards. A path that climbs upwards with ".." gets the same answer as a missing text.
  Scene scene;
  Resources& res = scene.Resources();
  EXPECT_EQ(res.LoadTemplate("shapebf/Shape99"), nullptr);
  EXPECT_EQ(res.LoadText("Config/level99999"), std::nullopt);
  EXPECT_EQ(res.LoadText("../../etc/passwd"), std::nullopt);
  EXPECT_EQ(res.LoadMaterial("Materi/None"), nullptr);

  // What is registered is a builder that makes the node tree, here a box with a lid. Instantiate
  // then hangs a tree with the same children under the given parent.
  res.RegisterTemplate("box", [] {
    auto n = Node::Make("box");
    n->CreateChild("lid");
    return n;
  });
  Node* parent = scene.CreateNode("parent");
  Node* built = Resources::Instantiate(*res.LoadTemplate("box"), parent);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Parent(), parent);
  EXPECT_NE(built->Find("lid"), nullptr);

  // The text given here is what LoadText returns for that name from now on.
  res.SetTextOverride("Config/level3", "{}");
  EXPECT_EQ(res.LoadText("Config/level3"), "{}");
}

class Solo final : public Singleton<Solo> {};

TEST(Singleton, FindsTheFirstComponentAndForgetsItWhenDestroyed) {
  Scene scene;
  // Asking too early gives null, and that answer is not kept: the call after the component is
  // added finds it.
  EXPECT_EQ(Solo::Instance(), nullptr);
  Node* a = scene.CreateNode("a");
  Solo* first = a->AddComponent<Solo>();
  scene.CreateNode("b")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), first);
  scene.Destroy(a);
  scene.Frame(kFrame);
  // The lookup must not hold on to the destroyed component. It has to find the one on node b
  // instead.
  Solo* next = Solo::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
}

}  // namespace
}  // namespace sg
