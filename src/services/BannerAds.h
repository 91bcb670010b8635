#pragma once
// BannerAds: the banner ad. The loaded banner and its slot id are held class-wide; a load error
// is retried at once, a dislike throws the banner away and loads another without showing it.

#include <memory>
#include <string>

#include "services/adnet/AdSdk.h"

namespace sg {

class BannerAds {
 public:
  static constexpr int kCarouselMs = 10000;
  static constexpr float kBannerHeight = 50;

  static inline std::string BannerID;
  static inline std::shared_ptr<adnet::ExpressAd> expressBannerAd;

  explicit BannerAds(std::string slotId);
  void LoadBannerAd();
  void ShowBanner();
  void CloseBanner();

  /// Drops the class-wide state when the provider goes (the end of a run).
  static void Forget();

 private:
  class LoadListener;
  class InteractionListener;
  class Dislike;
};

}  // namespace sg
