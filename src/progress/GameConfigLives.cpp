// GameConfig's lives regeneration, unlimited lives, daily counter and background handling.

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "data/PlayFlow.h"
#include "progress/GameConfig.h"

namespace sg {

namespace {
constexpr float kTick = 1.0f;

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void GameConfig::StopLifeCountdown() { StopRoutine(huifuCoro); }

void GameConfig::StartLifeCountdown() {
  huifuCoro = {};
  // With nothing left to count the routine finishes inside StartRoutine, and its last step may
  // already have started the next countdown and stored that handle; keep it.
  RoutineHandle started = StartRoutine(HuiFuHP(huifuHpTime));
  if (started) huifuCoro = started;
}

void GameConfig::ChackHuiFuTime() {
  const Prefs::Transaction together = Together();
  Scene* scene = GetScene();
  if (GamelevelHP() <= kCountingLives) {
    if (!StoredTime(storedTimeKey)) SetGamestoredTimeKey(std::to_string(Now()));
    if (GamelevelHPTime() <= 0 && scene->IsRoutineRunning(huifuCoro)) StopLifeCountdown();
    if (!scene->IsRoutineRunning(huifuCoro)) {
      int left = GamelevelHPTime();
      if (left <= 0 || left > datatime) {
        left = datatime;
        SetGamelevelHPTime(left);
      }
      // Counted from what was decided, not read back: a store that drops the write must not
      // start a countdown of nothing, which would finish and restart itself without end.
      huifuHpTime = left;
      Log::Info(fmt::format("ChackHuiFuTime :{0},{1},{2}", datatime, GamelevelHPTime(), huifuHpTime));
      StartLifeCountdown();
    }
  } else {
    SetGamestoredTimeKey("");
    SetGamelevelHPTime(0);
    StopLifeCountdown();
  }
  RefreshVisibleScreens();
}

Routine GameConfig::HuiFuHP(int /*tim*/) {
  while (huifuHpTime > 0) {
    co_await Seconds{kTick};
    --huifuHpTime;
    SetGamelevelHPTime(huifuHpTime);
  }
  // The life and the start of the next countdown go together: a life stored with the old start
  // would be credited again from that start at the next launch.
  const Prefs::Transaction together = Together();
  SetGamelevelHP(std::min(GamelevelHP() + 1, kMaxLives));
  SetGamestoredTimeKey("");
  SetGamelevelHPTime(0);
  ChackHuiFuTime();
}

void GameConfig::ChackDayHuiFuTime() {
  const std::optional<std::int64_t> start = StoredTime(storedTimeKey);
  if (!start) {
    Log::Info("未找到存储时间，初始化新时间");
    ChackHuiFuTime();
    return;
  }
  if (GamelevelHP() > kCountingLives) return;
  const Prefs::Transaction together = Together();
  const std::int64_t now = Now();
  const auto elapsed = static_cast<std::int32_t>(now - *start);
  Log::Info(fmt::format("当前时间2：{0},{1}", now, *start));
  int remaining = 0;
  if (elapsed <= datatime) {
    remaining = datatime - elapsed;
  } else {
    const int gained = elapsed / datatime;
    if (GamelevelHP() < 0) SetGamelevelHP(0);
    SetGamelevelHP(GamelevelHP() + gained);
    if (GamelevelHP() >= kMaxLives) {
      SetGamelevelHP(kMaxLives);
      SetGamestoredTimeKey("");
      SetGamelevelHPTime(0);
      // A countdown left over from before the absence would add a life past full.
      StopLifeCountdown();
      RefreshVisibleScreens();
      return;
    }
    remaining = datatime * (gained + 1) - elapsed;
    // The credited intervals are spent: a later credit (the next return to the foreground) counts
    // from the end of them, or it would pay the same time away again.
    SetGamestoredTimeKey(std::to_string(*start + std::int64_t{gained} * datatime));
  }
  SetGamelevelHPTime(remaining);
  huifuHpTime = remaining;
  StopLifeCountdown();
  StartLifeCountdown();
  RefreshVisibleScreens();
}

void GameConfig::ChackWuXianHPTime() {
  const std::int64_t end = StoredTime(WuXianHP).value_or(0);
  const std::int64_t now = Now();
  Log::Info(fmt::format("当前时间1：{0}", now));
  if (now >= end) {
    bWuxianHP = false;
    SetGameWuXianHP("");
    if (GamelevelHP() <= kCountingLives) ChackDayHuiFuTime();
    return;
  }
  bWuxianHP = true;
  StopRoutine(wuxianCoro);
  huifuHpTime = ClampToInt(end - now);
  wuxianCoro = StartRoutine(DaoJiShi(huifuHpTime));
  PlayFlow::Current().Raise(PlayEvent::UnlimitedLivesChanged);
}

Routine GameConfig::DaoJiShi(int /*tim*/) {
  co_await Seconds{kUnlimitedFirstWait};
  while (huifuHpTime > 0) {
    co_await Seconds{kTick};
    --huifuHpTime;
  }
  bWuxianHP = false;
  SetGameWuXianHP("");
  if (GamelevelHP() <= kCountingLives) ChackDayHuiFuTime();
}

void GameConfig::ChakckEveryDayAdConut() {
  const std::string day = GameADGoldDay();
  if (day.empty()) return;
  if (GetScene()->Services().GetClock().LocalDate() != day) {
    const Prefs::Transaction together = Together();
    SetGameADGoldDay("");
    SetGameADGoldNum(0);
  }
}

void GameConfig::OnApplicationPause(bool paused) {
  Scene* scene = GetScene();
  if (!scene) return;
  scene->Services().App().audioPaused = paused;
  if (paused || !scene->Find(kAdsObject, true)) return;
  if (!GameWuXianHP().empty()) {
    ChackWuXianHPTime();
  } else {
    bWuxianHP = false;
    if (GamelevelHP() < kMaxLives) ChackDayHuiFuTime();
  }
}

void GameConfig::ChargeLife() {
  if (bWuxianHP) return;
  const Prefs::Transaction together = Together();
  SetGamelevelHP(GamelevelHP() - 1);
  ChackHuiFuTime();
}

void GameConfig::GrantUnlimitedLives(std::int64_t endUtc) {
  // Both countdowns share huifuHpTime; the life countdown resumes from the stored start when the
  // period ends.
  StopLifeCountdown();
  SetGameWuXianHP(std::to_string(endUtc));
  ChackWuXianHPTime();
}

void GameConfig::RefreshVisibleScreens() { PlayFlow::Current().Raise(PlayEvent::LivesChanged); }

}  // namespace sg
