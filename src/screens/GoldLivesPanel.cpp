/*
 * Fills the gold and lives texts and runs the routine that shows the time to the next life. The
 * refresh methods return whether that routine should run, and their callers start or stop it
 * accordingly. The countdown value itself is only read here, from the player record.
 */
#include "screens/GoldLivesPanel.h"

#include <algorithm>
#include <string>

#include "data/GameTexts.h"
#include "progress/GameConfig.h"
#include "screens/GameBuySystem.h"
#include "screens/ScreenText.h"

namespace sg {

namespace {
// Also repairs the record: a stored -1 is written back as 0, while a value already in range causes
// no write.
int ClampedLives(GameConfig& config) {
  const int lives = std::clamp(config.GamelevelHP(), 0, GameConfig::kMaxLives);
  if (lives != config.GamelevelHP()) config.SetGamelevelHP(lives);
  return lives;
}
}  // namespace

void GoldLivesPanel::SetTimeText(std::string_view value) {
  if (Text* text = screen::TextOf(uiHPTime)) text->text = std::string(value);
}

bool GoldLivesPanel::RefreshGoldAndLives() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return false;
  screen::SetText(uiGold, GameConfig::GetNumberToString(config->GamelevelGold()));
  // Unlimited lives skip the clamp, so the stored count stays untouched, and the result is still
  // true.
  if (config->bWuxianHP) {
    screen::SetText(uiHp, kUnlimitedText);
    return true;
  }
  const int lives = ClampedLives(*config);
  screen::SetText(uiHp, GameConfig::GetNumberToString(lives));
  if (lives > GameConfig::kCountingLives) {
    SetTimeText(GameTexts::Get("home.full"));
    return false;
  }
  return true;
}

void GoldLivesPanel::ReflushGoldAndHP() {
  if (RefreshGoldAndLives())
    StartTimeDisplay();
  else
    StopTimeDisplay();
}

void GoldLivesPanel::StartTimeDisplay() {
  // The previous routine is stopped first; otherwise repeated refreshes would leave several loops
  // writing the same text.
  StopRoutine(hphuifucoro);
  hphuifucoro = StartRoutine(ShowHPTime());
}

void GoldLivesPanel::StopTimeDisplay() { StopRoutine(hphuifucoro); }

Routine GoldLivesPanel::ShowHPTime() {
  // The countdown itself runs in the player record; this only shows it. When it reaches 0 the
  // record has added the life, so the texts are read again and the display goes on if another
  // countdown runs.
  for (;;) {
    while (GameConfig* config = GameConfig::Instance()) {
      if (config->huifuHpTime <= 0) break;
      SetTimeText(GameConfig::GetSecondsToTimeFormat(config->huifuHpTime));
      co_await Seconds{kTimeRefreshSeconds};
    }
    // This wait is outside the inner loop so that every pass suspends at least once, even when the
    // countdown is already at 0. Without it the outer loop could spin without giving the frame
    // back.
    co_await Seconds{kTimeRefreshSeconds};
    SetTimeText(kZeroTime);
    // The order matters: a bar whose RefreshAtZero is false ends here without reading gold and
    // lives again.
    if (!RefreshAtZero() || !RefreshGoldAndLives()) co_return;
  }
}

bool GoldLivesPanel::RefreshLives() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return false;
  const int lives = ClampedLives(*config);
  screen::SetText(uiHp, GameConfig::GetNumberToString(lives));
  if (lives < GameConfig::kMaxLives) return true;
  SetTimeText(GameTexts::Get("home.full"));
  return false;
}

void GoldLivesPanel::ReflushBuyGoldAndHP() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const BuyType type = GameBuySystem::Instance().mBuyType;
  // BuyType::None counts as both, so a purchase without a mode refreshes gold and lives; any other
  // type than these three refreshes nothing.
  const bool gold = type == BuyType::None || type == BuyType::Gold;
  const bool lives = type == BuyType::None || type == BuyType::HP;
  if (gold) screen::SetText(uiGold, GameConfig::GetNumberToString(config->GamelevelGold()));
  if (!lives) return;
  if (RefreshLives())
    StartTimeDisplay();
  else
    StopTimeDisplay();
}

void GoldLivesPanel::AddGameHP() {
  const GameConfig* config = GameConfig::Instance();
  if (!config || config->bWuxianHP || config->GamelevelHP() > GameConfig::kCountingLives) return;
  // The shop may call back after this panel is gone, so the callback holds a Ref and checks it
  // before use.
  Ref<GoldLivesPanel> self(this);
  GameBuySystem::Instance().Open(BuyType::HP, [self] {
    if (GoldLivesPanel* panel = self.get()) panel->ReflushBuyGoldAndHP();
  });
}

}  // namespace sg
