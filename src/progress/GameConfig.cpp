/*
 * Holds the store access, start-up, gold payment and display formatting of the player's record.
 * Getters and setters join a prefix to a key name and go straight to the scene's store. Awake
 * writes a new player's defaults when NeedsFirstStart says so, then pays waiting gold, and only
 * then looks at lives, because the countdown it picks depends on the stored values. WinLevel and
 * PayPendingGold form a pair: one parks the reward, the other moves it to the gold.
 */
#include "progress/GameConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/HardLevels.h"

namespace sg {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr std::string_view kWxHead = "wx_";
}  // namespace

GameConfig::GameConfig() = default;
GameConfig::~GameConfig() = default;

// --- store access ---

Prefs& GameConfig::Store() const {
  Scene* scene = GetScene();
  if (!scene) scene = Scene::Current();
  return scene->Services().GetPrefs();
}

int GameConfig::GetInt(const std::string& key) const { return Store().GetInt(gamehead + key); }
void GameConfig::SetInt(const std::string& key, int v) { Store().SetInt(gamehead + key, v); }
std::string GameConfig::GetText(const std::string& key) const { return Store().GetString(gamehead + key); }
void GameConfig::SetText(const std::string& key, std::string_view v) { Store().SetString(gamehead + key, v); }
// The switches carry their own prefix, so changing gamehead leaves them where they are.
int GameConfig::GetSwitch(const std::string& key) const { return Store().GetInt(qianzhui + key); }
void GameConfig::SetSwitch(const std::string& key, int v) { Store().SetInt(qianzhui + key, v); }

std::optional<std::int64_t> GameConfig::StoredTime(const std::string& key) {
  const std::string text = GetText(key);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed: from_chars stops at the first character it can't use, so "12x" gives 12
  // without an error and only ptr shows the rest.
  if (ec == std::errc() && ptr == end) return value;
  // Only this record writes these keys; anything else is damage. Clearing it keeps the error to
  // one line and lets the countdowns start afresh.
  Log::Error(fmt::format("stored time \"{}\" is not a whole number of seconds: \"{}\"; treated as empty",
                         gamehead + key, text));
  SetText(key, "");
  return std::nullopt;
}

std::int64_t GameConfig::Now() const {
  Scene* scene = GetScene();
  if (!scene) scene = Scene::Current();
  return scene->Services().GetClock().NowUtc();
}

// --- start-up ---

void GameConfig::Awake() {
  Scene* scene = GetScene();
  scene->Services().App().runInBackground = true;
  InitOtherGame();
  if (NeedsFirstStart()) {
    // One transaction: a kill part-way must not leave a new player with a level and no lives.
    Store().SetAll({{gamehead + levelID, 1},
                    {gamehead + levelGold, 0},
                    {gamehead + gameguideID, 0},
                    {gamehead + levelHP, kMaxLives},
                    {gamehead + ItemDOne, 0},
                    {gamehead + ItemDTwo, 0},
                    {gamehead + ItemDThree, 0},
                    {gamehead + ItemDOneLock, 0},
                    {gamehead + ItemDTwoLock, 0},
                    {gamehead + ItemDThreeLock, 0}});
  }
  PayPendingGold();
  FillHardLevels();
  InitGameLanguage();
  // Both countdowns count in huifuHpTime, so only one may start. A stored end time hands the
  // choice to ChackWuXianHPTime, which falls back to the life countdown once that time has passed.
  if (!StoredTime(WuXianHP)) {
    bWuxianHP = false;
    if (GamelevelHP() <= kCountingLives) ChackDayHuiFuTime();
  } else {
    ChackWuXianHPTime();
  }
  ChakckEveryDayAdConut();
  pauseListener_ = scene->Services().App().AddPauseListener([this](bool paused) { OnApplicationPause(paused); });
}

void GameConfig::WinLevel(int nextLevel, int gold) {
  // A reward still waiting is added to, not replaced: 50 waiting and 100 won store 150. The sum is
  // made in 64 bits and capped at the largest int, so it can't wrap to a negative.
  const int pending = std::max(GamePendingGold(), 0);
  Store().SetAll({{gamehead + levelID, nextLevel},
                  {gamehead + pendingGold, static_cast<int>(std::min<std::int64_t>(
                                               std::int64_t{pending} + gold, std::numeric_limits<int>::max()))}});
}

void GameConfig::PayPendingGold() {
  const int pending = GamePendingGold();
  if (pending <= 0) return;
  // With 200 gold and 50 waiting this stores 250 and 0, so a second call stops at the check above.
  // Negative stored gold counts as 0.
  const std::int64_t gold = std::int64_t{std::max(GamelevelGold(), 0)} + pending;
  Store().SetAll({{gamehead + levelGold, static_cast<int>(std::min<std::int64_t>(gold, std::numeric_limits<int>::max()))},
                  {gamehead + pendingGold, 0}});
}

std::vector<std::string> GameConfig::StoredKeys() const {
  std::vector<std::string> keys;
  for (const std::string* name :
       {&firstgame, &faillevel, &faillevelCount, &levelID, &levelGold, &levelHP, &levelHPTime, &ItemDOneLock, &ItemDOne,
        &ItemDTwoLock, &ItemDTwo, &ItemDThreeLock, &ItemDThree, &gameguideID, &storedTimeKey, &WuXianHP, &ADGoldDay,
        &ADGoldNum, &tentylevel, &UserAgreeYingSi, &pendingGold})
    keys.push_back(gamehead + *name);
  for (const std::string* name : {&openaudiobackground, &openaudioeffect, &openzhendong, &colorblind})
    keys.push_back(qianzhui + *name);
  return keys;
}

bool GameConfig::NeedsFirstStart() {
  const std::string key = gamehead + levelID;
  if (!Store().HasKey(key)) return true;
  if (const std::optional<int> level = Store().FindInt(key)) return *level < 1;
  // A level that says no number is damage to one value; wiping gold, boosters and the tutorial
  // for it would lose far more than it mends.
  Log::Error(fmt::format("stored level \"{}\" is not a whole number: \"{}\"; starting from level 1 and keeping "
                         "the rest of the record",
                         key, Store().GetString(key)));
  SetGameLevelID(1);
  return false;
}

void GameConfig::OnDestroy() {
  // The listener captured this, so it has to go before the component does; 0 means none is
  // registered.
  if (pauseListener_ != 0) {
    if (Scene* scene = GetScene()) scene->Services().App().RemovePauseListener(pauseListener_);
    pauseListener_ = 0;
  }
  Singleton<GameConfig>::OnDestroy();
}

void GameConfig::InitOtherGame() {
  Scene* scene = GetScene();
  scene->Services().App().targetFrameRate = kTargetFrameRate;
  if (uiAds || scene->Find(kAdsObject, true)) return;
  // The object lives for the whole process: the program's assembly puts the advertising facade on
  // it, and the foreground handling looks for it.
  uiAds = scene->CreateNode(std::string(kAdsObject));
}

void GameConfig::InitGameLanguage() { language = LanguageEnum::Zw; }

void GameConfig::FillHardLevels() {
  // The prefix picks the list, so gamehead must be set before Awake: level 18 is hard under "wx_"
  // and not otherwise.
  if (gamehead == kWxHead)
    lvKnuID.assign(kHardLevelsWx.begin(), kHardLevelsWx.end());
  else
    lvKnuID.assign(kHardLevelsTap.begin(), kHardLevelsTap.end());
}

bool GameConfig::IsHardLevel(int level) const {
  return std::find(lvKnuID.begin(), lvKnuID.end(), level) != lvKnuID.end();
}

// --- formatters ---

std::string GameConfig::GetNumberToString(std::int64_t count) {
  constexpr std::int64_t kStep = 1000;
  constexpr std::int64_t kNextUnitFrom = 1'000'000;
  constexpr std::size_t kLastUnit = 3;
  if (count <= 999) return std::to_string(count);
  std::size_t index = 1;
  std::int64_t divided = count;
  std::int64_t whole = count / kStep;
  // Each pass moves up one unit: for 1,500,000 whole goes from 1500 to 1 and index from 1 to 2.
  // Past the last unit whole just grows.
  while (index < kLastUnit && divided >= kNextUnitFrom) {
    divided = whole;
    whole /= kStep;
    ++index;
  }
  std::int64_t scaled = count;
  for (std::size_t i = 1; i < index; ++i) scaled /= kStep;
  // Two digits after the point, cut off: 1,050,000 gives scaled 1050 and fraction 5, which needs
  // the padding zero below to read 1.05M.
  const std::int64_t fraction = (scaled / 10) % 100;
  const std::string_view unit = units[index];
  if (fraction == 0) return fmt::format("{}{}", whole, unit);
  if (fraction < 10) return fmt::format("{}.0{}{}", whole, fraction, unit);
  std::string digits = std::to_string(fraction);
  // A fraction of 50 becomes "5", so 1,500,000 reads 1.5M.
  if (digits.back() == '0') digits.resize(1);
  return fmt::format("{}.{}{}", whole, digits, unit);
}

std::string GameConfig::GetSecondsToTimeFormat(int seconds) {
  constexpr int kHour = 3600;
  constexpr int kMinute = 60;
  // 3599 gives "59:59" and 3661 gives "01:01:01"; hours aren't wrapped at a day.
  if (seconds >= kHour)
    return fmt::format("{:02}:{:02}:{:02}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
  return fmt::format("{:02}:{:02}", seconds / kMinute, seconds % kMinute);
}

}  // namespace sg
