#pragma once
// The hint control of the booster bar. A press looks for a minimal solution from the board as
// it stands (on a thread of its own); when there is one the hint is paid like the other extras
// (a rewarded advertisement, or gold where boosters are sold for gold) and a hand on the board
// drags the piece the solution moves next. A board that can no longer be won is said so plainly,
// and costs nothing; so does a board the search could not answer in time.

#include <memory>
#include <optional>
#include <string>

#include "guides/HintSearch.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace sg {

class LevelsEntity;

class HintButton final : public Component {
 public:
  static constexpr int kGoldPrice = 300;
  /// How long the saying of a lost board stays.
  static constexpr float kLostSeconds = 3.0f;

  /// The price as shown: the advertisement mark, or a coin and kGoldPrice.
  Ref<Node> adMark;
  Ref<Node> goldPrice;
  /// Shown while the search runs.
  Ref<Node> thinking;

  void OnPress();
  void Update(float dt) override;
  void OnDisable() override;

  bool Thinking() const { return state_ == State::Thinking; }
  /// The answer last shown on the board or said.
  const std::optional<HintAnswer>& LastAnswer() const { return last_; }

 private:
  enum class State { Idle, Thinking, Paying };
  void Answer(const HintAnswer& answer);
  void Pay(const HintAnswer& answer);
  void ShowOnBoard(const HintAnswer& answer);
  void ShowPrice();

  std::unique_ptr<HintSearch> search_;
  State state_ = State::Idle;
  Ref<LevelsEntity> board_;
  std::optional<HintAnswer> last_;
};

}  // namespace sg
