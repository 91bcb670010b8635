#pragma once
// The screen views, built in code: each a detached node tree with its canvas, pictures, labels
// and named buttons, and the view component with its fields pointing into the tree. Buttons are
// named "btn" + their handler without "OnBtn" (the level screen's use the board's fixed names),
// so scenario files can press them.

#include <memory>

namespace sg {

class Node;

/// Drawing order of the views' canvases; the error box draws above all of them.
namespace art::layer {
inline constexpr int kLevel = 10;
inline constexpr int kHome = 20;
inline constexpr int kDialog = 30;
inline constexpr int kOverlay = 40;
inline constexpr int kSystem = 50;
}  // namespace art::layer

std::unique_ptr<Node> BuildHomeView();
std::unique_ptr<Node> BuildLevelView();
std::unique_ptr<Node> BuildResultView();
std::unique_ptr<Node> BuildReviveView();
std::unique_ptr<Node> BuildCostView();
std::unique_ptr<Node> BuildPauseView();
std::unique_ptr<Node> BuildShopView();
std::unique_ptr<Node> BuildUseItemView();
std::unique_ptr<Node> BuildRankView();
std::unique_ptr<Node> BuildGuideView();
std::unique_ptr<Node> BuildLoginView();
std::unique_ptr<Node> BuildPrivacyView();
/// The quit question of the back key, hidden.
std::unique_ptr<Node> BuildQuitView();

}  // namespace sg
