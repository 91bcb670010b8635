#pragma once
// GameGuideSystem: controller of the tutorial screen: which page to show, the tutorial levels,
// where each is shown, and a callback run once when the tutorial closes.

#include <array>
#include <functional>
#include <optional>

#include "screens/GuideType.h"
#include "screens/SystemBase.h"

namespace sg {

class GameGuideSystem final : public SystemBase<GameGuideSystem> {
 public:
  static constexpr std::size_t kGuideCount = 17;
  /// guideLevelOver values.
  static constexpr int kOnBoardBuilt = 0;
  static constexpr int kOnTheWayIn = 1;

  GuideType guideType = GuideType::None;
  /// Entry i is the level of guide value i + 1.
  const std::array<int, kGuideCount> guideLevel{7, 8, 12, 15, 16, 25, 35, 44, 52, 61, 70, 85, 120, 170, 220, 270, 272};
  const std::array<int, kGuideCount> guideLevelOver{1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::function<void()> CallBack;

  void InitView(Node* ui) override {
    SystemBase::InitView(ui);
    guideType = GuideType::None;
    CallBack = nullptr;
  }
  /// Index of `level` in guideLevel, if it is a tutorial level.
  std::optional<std::size_t> GuideIndexOf(int level) const {
    for (std::size_t i = 0; i < guideLevel.size(); ++i)
      if (guideLevel[i] == level) return i;
    return std::nullopt;
  }

 protected:
  void AfterClose() override {
    // Cleared before it runs: the callback may open the tutorial again with a new one.
    std::function<void()> done = std::move(CallBack);
    CallBack = nullptr;
    if (done) done();
  }
};

}  // namespace sg
