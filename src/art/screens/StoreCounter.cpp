/*
 * Keeps a label in step with a stored figure and animates rises. Update compares the store's
 * revision with the last one seen, Refresh reads the figure and decides whether to roll, and Roll
 * writes the passing numbers to `shown` while `text` already holds the final one.
 */
#include "art/screens/StoreCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/Ease.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progress/GameConfig.h"

namespace sg::art {

// A revision that can't match forces a fresh reading; drawn_ survives, so a rise made while hidden
// still rolls.
void StoreCounter::OnEnable() {
  seen_ = ~std::uint64_t{0};
  Update(0);
}

void StoreCounter::Update(float dt) {
  Text* text = GetNode()->GetComponent<Text>();
  if (!text || !read) return;
  const std::uint64_t revision = GetScene()->Services().GetPrefs().Revision();
  // The second test catches text replaced by someone else without a store write.
  if (revision != seen_ || text->text != written_) {
    seen_ = revision;
    Refresh();
  }
  Roll(dt);
}

void StoreCounter::Refresh() {
  Text* text = GetNode()->GetComponent<Text>();
  written_ = read();
  text->text = written_;
  const std::optional<int> figure = ParseStoredInt(written_);
  if (figure && drawn_ && *figure > *drawn_) {
    // From wherever the count stands now, so a second rise carries on from the first.
    const float t = std::min(1.f, elapsed_ / kRollSeconds);
    // A roll from 0 to 80 caught halfway stands at 70 by the cubic ease, and the next one starts
    // there.
    from_ = elapsed_ < kRollSeconds ? static_cast<int>(std::lround(from_ + (to_ - from_) * EaseValue(Ease::OutCubic, t))) : *drawn_;
    to_ = *figure;
    elapsed_ = 0;
  } else if (!figure || !drawn_ || *figure != to_) {
    // A first reading, a fall or a figure that isn't a whole number shows at once. An unchanged
    // figure leaves a running roll alone.
    elapsed_ = kRollSeconds;
    text->shown.reset();
  }
  drawn_ = figure;
}

void StoreCounter::Roll(float dt) {
  if (elapsed_ >= kRollSeconds) return;
  Text* text = GetNode()->GetComponent<Text>();
  elapsed_ += dt;
  if (elapsed_ >= kRollSeconds) {
    text->shown.reset();
    return;
  }
  const float t = EaseValue(Ease::OutCubic, elapsed_ / kRollSeconds);
  text->shown = std::to_string(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
}

std::string GoldFigure() {
  const GameConfig* config = GameConfig::Instance();
  return config ? GameConfig::GetNumberToString(config->GamelevelGold()) : std::string();
}

std::string LivesFigure() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return {};
  if (config->bWuxianHP) return "∞";
  return GameConfig::GetNumberToString(std::clamp(config->GamelevelHP(), 0, GameConfig::kMaxLives));
}

}  // namespace sg::art
