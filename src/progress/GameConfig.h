#pragma once
// GameConfig: the player's whole persistent record. Every value lives in the preferences store
// under prefix + key name and is read back from the store on every access. It also runs the
// player-state start-up, the life countdown and the unlimited-lives countdown.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace sg {

class GameConfig final : public Singleton<GameConfig> {
 public:
  /// The object that carries the advertising facade, named as the facade names it.
  static constexpr std::string_view kAdsObject = "Ads";
  static constexpr int kMaxLives = 5;
  /// A countdown runs only while the lives are at most this.
  static constexpr int kCountingLives = 4;
  static constexpr float kUnlimitedFirstWait = 0.02f;

  GameConfig();
  ~GameConfig() override;

  int MaxLevelID = 300;
  std::string gamehead = "tap_";
  std::string firstgame = "firstgame";
  std::string faillevel = "faillevel";
  std::string faillevelCount = "faillevelCount";
  std::string levelID = "gamelevel";
  std::string levelGold = "levelGold";
  std::string levelHP = "levelHP";
  std::string levelHPTime = "levelHPTime";
  std::string ItemDOneLock = "ItemDOneLock";
  std::string ItemDOne = "ItemDOne";
  std::string ItemDTwoLock = "ItemDTwoLock";
  std::string ItemDTwo = "ItemDTwo";
  std::string ItemDThreeLock = "ItemDThreeLock";
  std::string ItemDThree = "ItemDThree";
  std::string gameguideID = "guideID";
  std::string storedTimeKey = "storedTimeKey";
  std::string qianzhui = "tap_";
  std::string openaudiobackground = "openaudiobackground";
  std::string openaudioeffect = "openaudioeffect";
  std::string openzhendong = "openzhendong";
  std::string colorblind = "colorblind";
  std::string WuXianHP = "WuXianHP";
  std::string ADGoldDay = "ADGoldDay";
  std::string ADGoldNum = "ADGoldNum";
  std::string tentylevel = "tentylevel";
  std::string UserAgreeYingSi = "UserAgreeYingSi";
  /// Gold a won level has granted and continue has not yet paid.
  std::string pendingGold = "pendingGold";
  /// Unlimited lives are active (cached, not stored).
  bool bWuxianHP = false;
  /// Seconds left in whichever countdown runs; the screens display it.
  int huifuHpTime = 0;
  LanguageEnum language = LanguageEnum::None;
  Ref<Node> conf;
  Ref<Node> uiAudio;
  /// The "Ads" object made by InitOtherGame.
  Ref<Node> uiAds;
  /// Level numbers marked as hard.
  std::vector<int> lvKnuID;
  RoutineHandle huifuCoro;
  RoutineHandle wuxianCoro;
  /// Seconds per regenerated life.
  int datatime = 1800;
  static constexpr std::array<std::string_view, 4> units{"", "K", "M", "B"};

  // --- stored values: each reads or writes the store at once ---
  int GameLevelID() const { return GetInt(levelID); }
  void SetGameLevelID(int v) { SetInt(levelID, v); }
  int GamelevelGold() const { return GetInt(levelGold); }
  void SetGamelevelGold(int v) { SetInt(levelGold, v); }
  int GamelevelHP() const { return GetInt(levelHP); }
  void SetGamelevelHP(int v) { SetInt(levelHP, v); }
  int GamelevelHPTime() const { return GetInt(levelHPTime); }
  void SetGamelevelHPTime(int v) { SetInt(levelHPTime, v); }
  std::string GamestoredTimeKey() const { return GetText(storedTimeKey); }
  void SetGamestoredTimeKey(std::string_view v) { SetText(storedTimeKey, v); }
  std::string GameWuXianHP() const { return GetText(WuXianHP); }
  void SetGameWuXianHP(std::string_view v) { SetText(WuXianHP, v); }
  int GameItemDOneLock() const { return GetInt(ItemDOneLock); }
  void SetGameItemDOneLock(int v) { SetInt(ItemDOneLock, v); }
  int GameItemDOne() const { return GetInt(ItemDOne); }
  void SetGameItemDOne(int v) { SetInt(ItemDOne, v); }
  int GameItemDTwoLock() const { return GetInt(ItemDTwoLock); }
  void SetGameItemDTwoLock(int v) { SetInt(ItemDTwoLock, v); }
  int GameItemDTwo() const { return GetInt(ItemDTwo); }
  void SetGameItemDTwo(int v) { SetInt(ItemDTwo, v); }
  int GameItemDThreeLock() const { return GetInt(ItemDThreeLock); }
  void SetGameItemDThreeLock(int v) { SetInt(ItemDThreeLock, v); }
  int GameItemDThree() const { return GetInt(ItemDThree); }
  void SetGameItemDThree(int v) { SetInt(ItemDThree, v); }
  int GameGuideID() const { return GetInt(gameguideID); }
  void SetGameGuideID(int v) { SetInt(gameguideID, v); }
  int Gamefirstgame() const { return GetInt(firstgame); }
  void SetGamefirstgame(int v) { SetInt(firstgame, v); }
  int Gamefaillevel() const { return GetInt(faillevel); }
  void SetGamefaillevel(int v) { SetInt(faillevel, v); }
  int GamefaillevelCount() const { return GetInt(faillevelCount); }
  void SetGamefaillevelCount(int v) { SetInt(faillevelCount, v); }
  std::string GameADGoldDay() const { return GetText(ADGoldDay); }
  void SetGameADGoldDay(std::string_view v) { SetText(ADGoldDay, v); }
  int GameADGoldNum() const { return GetInt(ADGoldNum); }
  void SetGameADGoldNum(int v) { SetInt(ADGoldNum, v); }
  int GetUserAgreeYingSi() const { return GetInt(UserAgreeYingSi); }
  void SetUserAgreeYingSi(int v) { SetInt(UserAgreeYingSi, v); }
  /// The three switches use `qianzhui` and are inverted: 0 = on, 1 = off.
  int GeteffectAudioOnOff() const { return GetSwitch(openaudioeffect); }
  void SeteffectAudioOnOff(int v) { SetSwitch(openaudioeffect, v); }
  int GetBackGroundAudioOnOff() const { return GetSwitch(openaudiobackground); }
  void SetBackGroundAudioOnOff(int v) { SetSwitch(openaudiobackground, v); }
  int GetopenzhendongOnOff() const { return GetSwitch(openzhendong); }
  void SetopenzhendongOnOff(int v) { SetSwitch(openzhendong, v); }
  /// The colour-blind marks: 1 on, 0 (never set) off.
  bool GetColorBlind() const { return GetSwitch(colorblind) == 1; }
  void SetColorBlind(bool on) { SetSwitch(colorblind, on ? 1 : 0); }
  int Gametentylevel() const { return GetInt(tentylevel); }
  void SetGametentylevel(int v) { SetInt(tentylevel, v); }

  int GamePendingGold() const { return GetInt(pendingGold); }

  /// Every write made while the answer lives is committed with the others when it ends, so a kill
  /// leaves all of them or none: gold with what it bought, a reward with its counter.
  [[nodiscard]] Prefs::Transaction Together() const { return Prefs::Transaction(Store()); }

  /// A won level: the next level and its reward in one write. The reward waits as pending gold
  /// until PayPendingGold, so a kill before continue loses none of it.
  void WinLevel(int nextLevel, int gold);
  /// Adds the pending gold to the gold and clears it, in one write; nothing when none waits.
  /// Continue calls it, and so does every start.
  void PayPendingGold();

  std::string GetGameHead() const { return gamehead; }
  /// Every key of the store the record reads or writes, prefix included.
  std::vector<std::string> StoredKeys() const;
  bool IsHardLevel(int level) const;

  void InitOtherGame();
  void InitGameLanguage();

  /// Display form of gold and lives: 1234 -> "1.23K" (truncating, never rounding).
  static std::string GetNumberToString(std::int64_t count);
  /// "mm:ss" below an hour, "hh:mm:ss" from an hour on.
  static std::string GetSecondsToTimeFormat(int seconds);

  // --- lives, unlimited lives and the daily counter ---
  void ChackHuiFuTime();
  void ChackDayHuiFuTime();
  void ChackWuXianHPTime();
  void ChakckEveryDayAdConut();
  /// The life countdown; the argument is not read (it counts `huifuHpTime`).
  Routine HuiFuHP(int tim);
  /// The unlimited-lives countdown; the argument is not read.
  Routine DaoJiShi(int tim);
  /// Background (true) or foreground (false) notification from the platform.
  void OnApplicationPause(bool paused);
  /// Takes one life unless unlimited lives are active, then restarts the countdown as needed.
  void ChargeLife();
  /// Unlimited lives until `endUtc` (seconds since 1970-01-01 UTC).
  void GrantUnlimitedLives(std::int64_t endUtc);

  void Awake() override;
  void OnDestroy() override;

 private:
  Prefs& Store() const;
  int GetInt(const std::string& key) const;
  void SetInt(const std::string& key, int v);
  std::string GetText(const std::string& key) const;
  void SetText(const std::string& key, std::string_view v);
  int GetSwitch(const std::string& key) const;
  void SetSwitch(const std::string& key, int v);
  /// A stored time text as a number; none when empty. A text that is not a decimal integer is
  /// cleared (one error line) and then reads as empty.
  std::optional<std::int64_t> StoredTime(const std::string& key);
  std::int64_t Now() const;
  void FillHardLevels();
  /// True when the store holds no level, or a level below 1: the defaults of a new player apply.
  bool NeedsFirstStart();
  void StopLifeCountdown();
  void StartLifeCountdown();
  /// Tells the flow that the lives changed, so the screens that show them follow.
  void RefreshVisibleScreens();

  int pauseListener_ = 0;
};

}  // namespace sg
