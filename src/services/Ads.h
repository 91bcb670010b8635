#pragma once
// Ads: the advertising facade, the one way the screens ask for advertisements, sharing and
// ranking. It lives on the scene object "Ads" for the whole process and forwards each request to
// its provider (adsBase); without a provider a rewarded request fails at once, an interstitial's
// callback runs at once and everything else does nothing.

#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/AdsBase.h"

namespace sg {

class Scene;

class Ads final : public Component {
 public:
  using Callback = AdsBase::Callback;
  /// Adds the provider to the facade's object when none was preset; InitAds uses it.
  using ProviderFactory = std::function<AdsBase*(Node& ads)>;
  static constexpr std::string_view kObjectName = "Ads";

  /// The active provider; preset on a pre-placed "Ads" object to choose one.
  Ref<AdsBase> adsBase;
  /// The facade, set when it is created. It reads as null once the facade is gone (only when
  /// its scene ends), so callers still test it.
  static inline Ref<Ads> instance;
  /// Variant switch read by the screens; set on a pre-placed object, never by the game.
  bool bAndroid = false;
  /// The store login or the play-time check has succeeded; never set back.
  bool bLogin = false;
  /// The store SDK has been initialised; the provider guards its one-time work with it.
  bool bInit = false;

  Ads() { instance = this; }

  /// The facade's object and facade, made on `scene` unless one exists (first "Ads" object wins).
  static Ads* Ensure(Scene& scene);
  /// The provider InitAds adds when none is preset; empty keeps the facade without one.
  static void SetDefaultProvider(ProviderFactory factory);

  void InitAds();
  void OnLogin();
  void OnLoadAds();
  /// No banner is ever shown through the facade.
  void ShowBanner() {}
  void CloseBanner() {}
  void ShowInterAds(Callback action);
  void ShowRewardAds(Callback succ, Callback fai);
  void ShareFriends();
  void ShowGameRank();
  void SetGameRank(int lv);

  void OnDestroy() override { adsBase = nullptr; }

 private:
  static ProviderFactory& DefaultProvider();
};

}  // namespace sg
