#pragma once
// AdsLink: what the screens ask of the advertising facade (Ads), each request answered the way
// the screens expect when there is no facade: no banner, an interstitial's callback at once, a
// failed rewarded request, and the variant switch bAndroid off.

#include <functional>

namespace sg {

class Ads;
class Scene;

class AdsLink final {
 public:
  using Callback = std::function<void()>;
  AdsLink() = delete;

  /// The facade, or null.
  static Ads* Find();
  /// Starts the store and advertising services through the facade (made on `scene` when there
  /// is none yet) and answers whether the player is logged in.
  static bool StartServices(Scene& scene);
  static bool Exists() { return Find() != nullptr; }
  /// The facade exists and its bAndroid switch is on.
  static bool IsAndroid();
  static void Banner();
  static void Interstitial(Callback action = {});
  /// At most one of the two runs, on the main thread.
  static void Reward(Callback succ, Callback fai);
  static void Share();
};

}  // namespace sg
