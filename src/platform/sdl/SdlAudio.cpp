/*
 * Mixes one looping music track and a list of one-shot voices into the buffer SDL asks for. Load
 * fills sounds_, while Play and SetMusic take shared buffers from it by id; Mix advances their
 * positions on the audio thread. DeviceLock keeps the callback out while sounds_, voices_ or
 * music_ change, so Mix itself takes no lock.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>

#include <fmt/format.h>

namespace sg {

namespace {
constexpr int kBufferFrames = 1024;

/// Holds the device lock for one change.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = fmt::format("no audio: {}", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::Callback;
  want.userdata = audio.get();
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to what the device wants, so the mix stays mono float.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  // device_ is still 0 here, so the destructor does nothing and the subsystem has to be released
  // by hand.
  if (audio->device_ == 0) {
    error = fmt::format("no audio device: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(audio->device_, 0);  // opened paused
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  // Closing the device ends the callbacks before the members they read are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Load(const std::string& id, Samples samples) {
  // Built before the lock, so the audio thread does not wait for the allocation. Voices already
  // playing share the old buffer and finish on it when an id is loaded again.
  auto buffer = std::make_shared<const Samples>(std::move(samples));
  DeviceLock lock(device_);
  sounds_[id] = std::move(buffer);
}

void SdlAudio::Play(const std::string& id, float volume) {
  DeviceLock lock(device_);
  const auto it = sounds_.find(id);
  if (it == sounds_.end() || it->second->empty()) return;
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
  voices_.push_back({it->second, 0, volume});
}

void SdlAudio::SetMusic(const std::string& id, float volume) {
  DeviceLock lock(device_);
  const auto it = sounds_.find(id);
  // Empty buffers are refused because Mix reads the music's current sample before it checks for
  // the end.
  if (id.empty() || it == sounds_.end() || it->second->empty()) {
    music_ = {};
    return;
  }
  // Asking for the track already playing changes only its volume and keeps its position. Reloading
  // the id makes a new buffer, so the next call starts it from the beginning.
  if (music_.samples != it->second) music_ = {it->second, 0, volume};
  music_.volume = volume;
}

void SdlAudio::SetPaused(bool paused) {
  // paused_ starts false, matching the device that Open has just set running.
  if (paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudio::Mix(float* out, std::size_t count) {
  std::fill(out, out + count, 0.f);
  if (const Samples* music = music_.samples.get()) {
    for (std::size_t i = 0; i < count; ++i) {
      out[i] += (*music)[music_.at] * music_.volume;
      if (++music_.at >= music->size()) music_.at = 0;
    }
  }
  for (Voice& voice : voices_) {
    const Samples& samples = *voice.samples;
    // A voice of 1500 samples fills 1024 of a 1024-sample buffer, then 476 of the next, and is
    // erased after that.
    const std::size_t n = std::min(count, samples.size() - voice.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += samples[voice.at + i] * voice.volume;
    voice.at += n;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
  // Clamped once after all sources are summed: 0.8 plus 0.5 comes out as 1.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace sg
