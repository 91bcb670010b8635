#pragma once
// RewardedAds: the rewarded video. The loaded ad, the caller's two callbacks and whether a
// reward arrived during the current view are held class-wide. Exactly one callback runs per
// view: success when the ad closes after a reward notification, failure when nothing is loaded,
// the load fails while the view waits, the video fails or the ad closes without a reward. An
// extra view the network offers afterwards grants nothing.

#include <functional>
#include <memory>
#include <string>

#include "services/adnet/AdSdk.h"

namespace sg {

class RewardedAds {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kUserId = "user123";
  static constexpr const char* kMediaExtra = "media_extra";
  static constexpr const char* kScenarioId = "reward-m-scenarioId";

  std::string RewardID;
  static inline std::shared_ptr<adnet::RewardVideoAd> rewardVideoAd;
  static inline int MNextPlayAgainCount = 0;
  static inline bool playsuccess = false;
  static inline Callback playSuccess;
  static inline Callback playFail;

  explicit RewardedAds(std::string slotId);
  void LoadRewardAd();
  void ShowReward(Callback success, Callback fail);
  bool isLoad() const { return rewardVideoAd != nullptr; }

  static void Forget();

 private:
  class LoadListener;
  class InteractionListener;
  class AgainListener;
  class PlayAgain;
};

}  // namespace sg
