// Which button a scenario's "button" step clicks: by name or inside a named view, the top-most
// of the visible ones, and a clear error for unknown and hidden names.

#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioButtons.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/headless/HeadlessHost.h"

namespace sg {
namespace {

// The fixture holds two canvases, each with a panel that has a button of the same name, so the
// plain name alone is ambiguous and the canvas orders 0 and 5 have to decide.
class ButtonStep : public ::testing::Test {
 protected:
  ButtonStep() {
    lower_ = AddCanvas("LowerCanvas", 0);
    upper_ = AddCanvas("UpperCanvas", 5);
    revive_ = AddButton(lower_->CreateChild("GameRevivePanel"), "btnClose", reviveClicks_);
    over_ = AddButton(upper_->CreateChild("GameOverPanel"), "btnClose", overClicks_);
    lower_->CreateChild("btnClose")->AddComponent<Text>();  // a label of that name is no button
  }

  Node* AddCanvas(const char* name, int order) {
    Node* node = host_.GetScene().CreateNode(name);
    node->AddComponent<Canvas>()->sortingOrder = order;
    return node;
  }
  // The click handler keeps a reference to `clicks`, so the counter must still exist whenever the
  // button is clicked.
  static Node* AddButton(Node* view, const char* name, int& clicks) {
    Node* node = view->CreateChild(name);
    node->AddComponent<Image>()->size = {200, 100};
    node->AddComponent<Button>()->onClick = [&clicks] { ++clicks; };
    return node;
  }
  // Clearing the error first means that what a test reads in error_ belongs to this lookup and not
  // to an earlier one.
  Node* Find(const char* name) {
    error_.clear();
    Button* b = scenario::FindVisibleButton(host_.GetScene(), name, error_);
    return b ? b->GetNode() : nullptr;
  }

  HeadlessHost host_;
  Node* lower_ = nullptr;
  Node* upper_ = nullptr;
  Node* revive_ = nullptr;
  Node* over_ = nullptr;
  int reviveClicks_ = 0;
  int overClicks_ = 0;
  std::string error_;
};

TEST_F(ButtonStep, TheTopMostVisibleMatchIsChosenAndAViewNameNarrowsTheSearch) {
  EXPECT_EQ(Find("btnClose"), over_) << "the higher canvas is on top";
  EXPECT_EQ(Find("GameRevivePanel/btnClose"), revive_);
  over_->Parent()->SetActive(false);
  EXPECT_EQ(Find("btnClose"), revive_) << "a hidden view's button does not count";
  EXPECT_EQ(Find("GameOverPanel/btnClose"), nullptr);
  EXPECT_EQ(error_, "\"button\": the button \"GameOverPanel/btnClose\" is not visible");

  // On one canvas the later object is drawn on top.
  int laterClicks = 0;
  // The upper panel is hidden by now, so this button competes only with the one in
  // GameRevivePanel, which was added to the same canvas before it.
  Node* later = AddButton(lower_, "btnClose", laterClicks);
  EXPECT_EQ(Find("btnClose"), later);
}

TEST_F(ButtonStep, UnknownAndHiddenNamesAreErrors) {
  EXPECT_EQ(Find("btnNoSuch"), nullptr);
  EXPECT_EQ(error_, "\"button\": no button named \"btnNoSuch\"");
  // A known button name inside an unknown view counts as unknown, not as hidden.
  EXPECT_EQ(Find("GameRankPanel/btnClose"), nullptr);
  EXPECT_EQ(error_, "\"button\": no button named \"GameRankPanel/btnClose\"");
  // Two ways of being hidden are covered: here the button component is disabled on an active node,
  // below the whole node is inactive.
  revive_->GetComponent<Button>()->SetEnabled(false);
  over_->SetActive(false);
  EXPECT_EQ(Find("btnClose"), nullptr);
  EXPECT_EQ(error_, "\"button\": the button \"btnClose\" is not visible");
}

TEST_F(ButtonStep, TheChosenButtonIsClickedThroughThePointer) {
  Button* button = scenario::FindVisibleButton(host_.GetScene(), "btnClose", error_);
  ASSERT_NE(button, nullptr);
  // Both buttons have the same size and neither is moved, so the two counters show which one the
  // pointer reached.
  ASSERT_TRUE(host_.TapButton(*button));
  EXPECT_EQ(overClicks_, 1);
  EXPECT_EQ(reviveClicks_, 0);
}

}  // namespace
}  // namespace sg
