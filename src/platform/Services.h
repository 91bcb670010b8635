#pragma once
// The platform services the game reaches through the scene: preferences, clock, randomness,
// application life cycle, vibration and sound. Each can be replaced (tests, headless host).

#include <memory>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Vibration.h"

namespace sg {

class Services {
 public:
  Services();
  ~Services();

  Prefs& GetPrefs() const { return *prefs_; }
  void SetPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
  Clock& GetClock() const { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  Vibrator& GetVibrator() const { return *vibrator_; }
  void SetVibrator(std::unique_ptr<Vibrator> vibrator) { vibrator_ = std::move(vibrator); }
  AudioOut& GetAudio() const { return *audio_; }
  void SetAudio(std::unique_ptr<AudioOut> audio) { audio_ = std::move(audio); }
  Random& GetRandom() { return random_; }
  Application& App() { return app_; }

 private:
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Vibrator> vibrator_;
  std::unique_ptr<AudioOut> audio_;
  Random random_;
  Application app_;
};

}  // namespace sg
