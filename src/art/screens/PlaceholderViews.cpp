// The views of the screens whose behaviour comes later: a dimmed frame with a title from the text
// table and a close control, so a player who lands on one can leave it.

#include <string_view>

#include "art/screens/ScreenArt.h"
#include "art/screens/UiKit.h"
#include "screens/GameGuidePanel.h"

namespace sg {
namespace {

constexpr Vec2 kBoxSize{860, 900};
constexpr Vec2 kTitleAt{0, 330};
constexpr Vec2 kTitleSize{760, 110};
constexpr int kTitleFont = 64;
constexpr Vec2 kCloseAt{360, 380};
constexpr Vec2 kCloseSize{100, 100};

template <class Panel>
std::unique_ptr<Node> Frame(std::string_view name, int layer, std::string_view titleKey, std::string_view closeName,
                            void (Panel::*close)()) {
  auto view = art::ui::View(std::string(name), layer);
  auto* panel = view->AddComponent<Panel>();
  Node* box = art::ui::Dialog(view.get(), kBoxSize);
  if (!titleKey.empty()) art::ui::AddText(box, "Title", kTitleAt, kTitleSize, kTitleFont, art::ui::kInk, titleKey);
  if (close)
    art::ui::AddButton(box, std::string(closeName), kCloseAt, kCloseSize, "icon/close", art::ui::kRed,
                       art::ui::Call(panel, close));
  return view;
}

}  // namespace

std::unique_ptr<Node> BuildGuideView() {
  return Frame<GameGuidePanel>("GameGuidePanel", art::layer::kOverlay, {}, "btnHideClose",
                               &GameGuidePanel::OnBtnHideClose);
}

}  // namespace sg
