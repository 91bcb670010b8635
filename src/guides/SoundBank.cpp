#include "guides/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace sg::sound {

namespace {

using Samples = AudioOut::Samples;
constexpr float kRate = AudioOut::kSampleRate;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

/// A note's loudness over its life: a short rise, then an exponential fall to silence at the end.
float Envelope(float t, float length, float attack, float fall) {
  if (t < attack) return t / attack;
  const float tail = std::exp(-(t - attack) * fall);
  // The last 5 ms fade to exactly 0, so no sound ends in a click.
  const float end = std::clamp((length - t) / 0.005f, 0.f, 1.f);
  return tail * end;
}

/// Adds one note to `out` at `start` seconds: a frequency sweep from `from` to `to` Hz, drawn by
/// `wave` (phase 0..2π to -1..1), at `gain`.
void AddNote(Samples& out, float start, float length, float from, float to, float gain, float attack, float fall,
             const std::function<float(float)>& wave) {
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  float phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float freq = from + (to - from) * (t / length);
    phase += kTwoPi * freq / kRate;
    if (phase > kTwoPi) phase -= kTwoPi;
    out[first + i] += gain * Envelope(t, length, attack, fall) * wave(phase);
  }
}

float Sine(float phase) { return std::sin(phase); }
/// A rounder, warmer tone: the fundamental with a little of its second and third harmonics.
float Warm(float phase) { return 0.75f * std::sin(phase) + 0.18f * std::sin(2 * phase) + 0.07f * std::sin(3 * phase); }
float Triangle(float phase) { return 2.f * std::abs(2.f * (phase / kTwoPi) - 1.f) - 1.f; }

float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

Samples Pick() {
  Samples s;
  AddNote(s, 0, 0.07f, 620, 900, 0.55f, 0.004f, 40, &Sine);
  return s;
}

Samples Bump() {
  Samples s;
  AddNote(s, 0, 0.12f, 150, 80, 0.8f, 0.002f, 32, &Warm);
  // A short burst of noise for the knock itself, from a fixed seed so the sound is always the same.
  std::uint32_t seed = 0x1234567u;
  const auto knock = static_cast<std::size_t>(0.02f * kRate);
  for (std::size_t i = 0; i < knock && i < s.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    const float rise = std::min(1.f, static_cast<float>(i) / (0.001f * kRate));
    s[i] += 0.25f * noise * rise * (1.f - static_cast<float>(i) / static_cast<float>(knock));
  }
  return s;
}

Samples Refuse() {
  // Two quick low notes, the second lower: "no".
  Samples s;
  AddNote(s, 0, 0.07f, 330, 300, 0.5f, 0.003f, 30, &Warm);
  AddNote(s, 0.09f, 0.09f, 250, 220, 0.5f, 0.003f, 26, &Warm);
  return s;
}

Samples Depart() {
  Samples s;
  AddNote(s, 0, 0.32f, 380, 1250, 0.45f, 0.01f, 9, &Triangle);
  AddNote(s, 0.05f, 0.27f, 760, 2500, 0.12f, 0.01f, 12, &Sine);
  return s;
}

Samples Win() {
  Samples s;
  // C5 E5 G5 C6, the last held.
  const std::array<int, 4> notes{3, 7, 10, 15};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    const float f = Note(notes[i]);
    AddNote(s, 0.11f * static_cast<float>(i), last ? 0.5f : 0.2f, f, f, 0.4f, 0.005f, last ? 5.f : 14.f, &Warm);
  }
  return s;
}

Samples Lose() {
  Samples s;
  // G4 E4 C4, falling a little within each note.
  const std::array<int, 3> notes{-2, -5, -9};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float f = Note(notes[i]);
    AddNote(s, 0.2f * static_cast<float>(i), 0.34f, f, f * 0.97f, 0.4f, 0.01f, 7.f, &Warm);
  }
  return s;
}

Samples Button() {
  Samples s;
  AddNote(s, 0, 0.04f, 1400, 1100, 0.35f, 0.001f, 90, &Sine);
  return s;
}

/// Eight seconds that loop: a slow pentatonic tune over a soft bass, every note ending inside the
/// loop so its end meets its start in silence.
Samples Music() {
  constexpr float kBeat = 0.5f;
  constexpr int kBeats = 16;
  // Semitones from A4 in C major pentatonic; 99 is a rest.
  constexpr std::array<int, kBeats> kTune{3, 7, 10, 7, 12, 10, 7, 99, 5, 7, 3, 0, 3, 5, 7, 99};
  constexpr std::array<int, 4> kBass{-21, -16, -19, -14};  // C3 F3 D3 G3, one per bar
  Samples s(static_cast<std::size_t>(kBeat * kBeats * kRate), 0.f);
  for (int b = 0; b < kBeats; ++b) {
    if (kTune[static_cast<std::size_t>(b)] == 99) continue;
    const float f = Note(kTune[static_cast<std::size_t>(b)]);
    AddNote(s, kBeat * static_cast<float>(b), kBeat * 0.95f, f, f, 0.28f, 0.03f, 3.5f, &Sine);
  }
  for (std::size_t bar = 0; bar < kBass.size(); ++bar) {
    const float f = Note(kBass[bar]);
    AddNote(s, kBeat * 4.f * static_cast<float>(bar), kBeat * 3.9f, f, f, 0.3f, 0.08f, 1.2f, &Warm);
  }
  s.resize(static_cast<std::size_t>(kBeat * kBeats * kRate));
  return s;
}

}  // namespace

std::map<std::string, AudioOut::Samples, std::less<>> Synthesise() {
  std::map<std::string, AudioOut::Samples, std::less<>> out;
  out.emplace(kPick, Pick());
  out.emplace(kBump, Bump());
  out.emplace(kRefuse, Refuse());
  out.emplace(kDepart, Depart());
  out.emplace(kWin, Win());
  out.emplace(kLose, Lose());
  out.emplace(kButton, Button());
  out.emplace(kMusic, Music());
  for (auto& [id, samples] : out)
    for (float& v : samples) v = std::clamp(v, -1.f, 1.f);
  return out;
}

}  // namespace sg::sound
