/*
 * Checks which UI elements lie under a screen point, in what order they are reported and which
 * button a press there belongs to. The fixture builds canvases and sized elements in a headless
 * scene, and NamesAt turns the raycast's answer into node names that can be compared as a list.
 * The scaling test makes its own smaller host, since on the fixture's screen reference pixels and
 * screen pixels are the same.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessHost.h"

namespace sg {
namespace {

// A 1080 x 1920 screen, so reference pixels are screen pixels; the canvas centre is (540, 960).
class UiRaycast : public ::testing::Test {
 protected:
  Node* MakeCanvas(const char* name, int sortingOrder) {
    Node* n = host.GetScene().CreateNode(name);
    n->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return n;
  }
  // Answers the component rather than its node, so that a test can change it further or reach the
  // node through GetNode. The centre is relative to the parent, with y up, while the points given
  // to NamesAt count y downwards.
  template <class T = Image>
  T* MakeElement(Node* parent, const char* name, Vec2 centre, Vec2 size) {
    Node* n = host.GetScene().CreateNode(name, parent);
    n->SetLocalPosition({centre.x, centre.y, 0});
    auto* e = n->AddComponent<T>();
    e->size = size;
    return e;
  }
  // Keeps the order of RaycastAll, so the first name is the element on top.
  std::vector<std::string> NamesAt(Vec2 px) {
    std::vector<std::string> names;
    for (UiElement* e : host.GetScene().Ui().RaycastAll(px)) names.push_back(e->GetNode()->name);
    return names;
  }
  static constexpr Vec2 kCentre{540, 960};
  HeadlessHost host;
};

// The higher canvas comes first although it was created later and its box was added earlier.
// Within a canvas the order is the reverse of the tree: a later sibling lies above an earlier one,
// and a child above its parent.
TEST_F(UiRaycast, TopMostFirstByCanvasOrderThenTreeOrder) {
  Node* low = MakeCanvas("low", 0);
  Node* high = MakeCanvas("high", 5);
  MakeElement(high, "highBack", {0, 0}, {400, 400});
  MakeElement(low, "lowBack", {0, 0}, {400, 400});
  Node* lowFront = MakeElement(low, "lowFront", {0, 0}, {200, 200})->GetNode();
  MakeElement(lowFront, "lowFrontChild", {0, 0}, {100, 100});

  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"highBack", "lowFrontChild", "lowFront", "lowBack"}));
  // 150 px right of the centre only the two large boxes reach.
  EXPECT_EQ(NamesAt({kCentre.x + 150, kCentre.y}), (std::vector<std::string>{"highBack", "lowBack"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());
}

// All the elements have the same box, so one that is wrongly counted shows up in the list by its
// name.
TEST_F(UiRaycast, SkipsInactiveDisabledAndNonTargets) {
  Node* canvas = MakeCanvas("canvas", 0);
  MakeElement(canvas, "base", {0, 0}, {300, 300});
  MakeElement(canvas, "hidden", {0, 0}, {300, 300})->GetNode()->SetActive(false);
  MakeElement(canvas, "disabled", {0, 0}, {300, 300})->SetEnabled(false);
  MakeElement(canvas, "noTarget", {0, 0}, {300, 300})->raycastTarget = false;
  MakeElement<Text>(canvas, "label", {0, 0}, {300, 300});  // texts are not targets by default
  Node* parentOff = host.GetScene().CreateNode("parentOff", canvas);
  MakeElement(parentOff, "underInactiveParent", {0, 0}, {300, 300});
  parentOff->SetActive(false);

  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"base"}));
  // Switching off the canvas component must silence its elements although their nodes stay active.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(NamesAt(kCentre).empty());
}

TEST_F(UiRaycast, ElementsWithoutCanvasAreNotHit) {
  Node* loose = host.GetScene().CreateNode("loose");
  loose->AddComponent<Image>()->size = {5000, 5000};
  EXPECT_TRUE(NamesAt(kCentre).empty());
}

TEST_F(UiRaycast, ReferenceCanvasScalesToTheScreen) {
  HeadlessHost small({.screenWidth = 540, .screenHeight = 960});
  Node* canvas = small.GetScene().CreateNode("canvas");
  canvas->AddComponent<Canvas>();
  Node* n = small.GetScene().CreateNode("box", canvas);
  n->SetLocalPosition({200, 400, 0});  // reference pixels, y up from the centre
  auto* img = n->AddComponent<Image>();
  img->size = {100, 60};
  const auto rect = small.GetScene().Ui().RectOf(*img);
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->w, 50);
  EXPECT_FLOAT_EQ(rect->h, 30);
  EXPECT_FLOAT_EQ(rect->Center().x, 270 + 100);
  EXPECT_FLOAT_EQ(rect->Center().y, 480 - 200);

  // A wider screen than 9:16 keeps the scale of the height and centres the canvas.
  small.GetScene().Camera().screenWidth = 1000;
  // The scale is still 960 / 1920 = 0.5, and the canvas centre moves to 1000 / 2 = 500.
  const auto wide = small.GetScene().Ui().RectOf(*img);
  EXPECT_FLOAT_EQ(wide->w, 50);
  EXPECT_FLOAT_EQ(wide->Center().x, 500 + 100);
}

TEST_F(UiRaycast, FindButtonAtTakesTheTopMostHitAndItsAncestors) {
  Node* canvas = MakeCanvas("canvas", 0);
  Image* buttonImage = MakeElement(canvas, "btnPlay", {0, 0}, {300, 120});
  Button* play = buttonImage->GetNode()->AddComponent<Button>();
  MakeElement(buttonImage->GetNode(), "icon", {-100, 0}, {60, 60});  // a child graphic of the button
  Image* plain = MakeElement(canvas, "plain", {0, 400}, {300, 120});
  UiSystem& ui = host.GetScene().Ui();

  EXPECT_EQ(ui.FindButtonAt(kCentre), play);
  // The icon lies above the button's own image at this point, so the button is found by going from
  // the hit element up through its parents.
  EXPECT_EQ(ui.FindButtonAt({kCentre.x - 100, kCentre.y}), play);  // through the child icon
  // The plain image is hit here but has no button on it or above it; local y 400 up is 400 px less
  // on screen.
  EXPECT_EQ(ui.FindButtonAt({kCentre.x, kCentre.y - 400}), nullptr);
  EXPECT_TRUE(ui.IsPointerOverUi({kCentre.x, kCentre.y - 400}));
  (void)plain;

  // A panel without a button laid over the button blocks it.
  Node* modal = MakeCanvas("modal", 10);
  // The search stops at the topmost hit: with no button among the blocker's ancestors the answer
  // is null, even though a button lies underneath.
  MakeElement(modal, "blocker", {0, 0}, {1080, 1920});
  EXPECT_EQ(ui.FindButtonAt(kCentre), nullptr);
  modal->SetActive(false);
  EXPECT_EQ(ui.FindButtonAt(kCentre), play);
}

}  // namespace
}  // namespace sg
