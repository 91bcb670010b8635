#pragma once
// Sound through SDL's audio device: mono float samples at AudioOut::kSampleRate, mixed in the
// device's callback (effects over a looping music track). The callback runs on SDL's audio
// thread; every change from the game takes the device lock.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace sg {

class SdlAudio final : public AudioOut {
 public:
  /// The audio device opened, or null with `error` set when there is none or it fails; the game
  /// then plays silently.
  static std::unique_ptr<SdlAudio> Open(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Audible() const override { return true; }
  void Load(const std::string& id, Samples samples) override;
  void Play(const std::string& id, float volume) override;
  void SetMusic(const std::string& id, float volume) override;
  void SetPaused(bool paused) override;

 private:
  using Buffer = std::shared_ptr<const Samples>;
  struct Voice {
    Buffer samples;
    std::size_t at = 0;
    float volume = 1;
  };
  /// More at once would only be noise.
  static constexpr std::size_t kMaxVoices = 12;

  SdlAudio() = default;
  static void Callback(void* self, Uint8* stream, int bytes);
  void Mix(float* out, std::size_t count);

  SDL_AudioDeviceID device_ = 0;
  std::map<std::string, Buffer> sounds_;
  std::vector<Voice> voices_;
  Voice music_;
  bool paused_ = false;
};

}  // namespace sg
