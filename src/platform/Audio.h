#pragma once
// Sound output. The game hands it its sounds once as sample buffers (mono, 32-bit float, at
// kSampleRate), then plays them by id: short effects over one looping music track. The SDL host
// plays through the audio device; everywhere else (headless runs, tests, a machine without an
// audio device) SilentAudio keeps the requests and plays nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sg {

class AudioOut {
 public:
  static constexpr int kSampleRate = 44100;
  using Samples = std::vector<float>;

  virtual ~AudioOut() = default;
  /// Whether sounds are heard at all; a silent output needs no samples.
  virtual bool Audible() const = 0;
  /// Keeps `samples` under `id`, replacing what was there.
  virtual void Load(const std::string& id, Samples samples) = 0;
  /// Starts one playing of the sound, mixed over whatever plays; unknown ids are ignored.
  virtual void Play(const std::string& id, float volume = 1.f) = 0;
  /// Loops the sound as the music track at `volume`; an empty id stops the music.
  virtual void SetMusic(const std::string& id, float volume) = 0;
  /// Holds all output (the application in the background) or lets it go on.
  virtual void SetPaused(bool paused) = 0;
};

/// Plays nothing and remembers what it was asked, so tests can see what would sound. It reports
/// itself audible only when told to, as a test of the audible path does.
class RecordingAudio : public AudioOut {
 public:
  explicit RecordingAudio(bool isAudible = false) : audible(isAudible) {}
  bool Audible() const override { return audible; }
  void Load(const std::string& id, Samples samples) override { loaded[id] = samples.size(); }
  void Play(const std::string& id, float /*volume*/) override { ++plays[id]; }
  void SetMusic(const std::string& id, float /*volume*/) override { music = id; }
  void SetPaused(bool isPaused) override { paused = isPaused; }

  bool audible;
  std::map<std::string, std::size_t> loaded;
  std::map<std::string, int> plays;
  std::string music;
  bool paused = false;
};

/// The output where there is no audio device: headless runs, tests, a machine without sound.
class SilentAudio final : public RecordingAudio {};

}  // namespace sg
