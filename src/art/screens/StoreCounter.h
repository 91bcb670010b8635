#pragma once
// A label that shows a figure of the player's record (gold, lives) and follows the store: it
// reads the figure again whenever the store has been written, wherever the write came from, and
// a figure that went up is drawn counting up to it from the one last drawn, also when the label
// was out of sight meanwhile (a win's reward, seen on the next screen). The text itself is the
// new figure at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace sg::art {

class StoreCounter final : public Component {
 public:
  static constexpr float kRollSeconds = 0.8f;
  /// The figure as the screen writes it ("1.2K", "∞", "5").
  std::function<std::string()> read;

  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Refresh();
  void Roll(float dt);

  std::uint64_t seen_ = ~std::uint64_t{0};
  std::string written_;
  std::optional<int> drawn_;  // the figure last drawn in full, when a whole number
  int from_ = 0, to_ = 0;
  float elapsed_ = kRollSeconds;
};

/// The stored gold and lives as the top bars write them.
std::string GoldFigure();
std::string LivesFigure();

}  // namespace sg::art
