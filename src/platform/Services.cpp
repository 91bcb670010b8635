#include "platform/Services.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "platform/Log.h"

namespace sg {

Services::Services()
    : prefs_(std::make_unique<MemoryPrefs>()),
      clock_(std::make_unique<SystemClock>()),
      vibrator_(std::make_unique<LogVibrator>()) {}

Services::~Services() = default;

// --- MemoryPrefs ---
int MemoryPrefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}
std::string MemoryPrefs::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}
void MemoryPrefs::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}
bool MemoryPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void MemoryPrefs::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}
std::map<std::string, Prefs::Value> MemoryPrefs::All() const { return {values_.begin(), values_.end()}; }

// --- clocks ---
namespace {
std::string DateOf(std::int64_t localSeconds) {
  // Civil date from days since the epoch (proleptic Gregorian), so no time zone database is read.
  std::int64_t z = (localSeconds >= 0 ? localSeconds : localSeconds - 86399) / 86400 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2);
  return fmt::format("{:04}{:02}{:02}", y, m, d);
}
}  // namespace

std::int64_t SystemClock::NowUtc() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
double SystemClock::NowUtcPrecise() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
std::string SystemClock::LocalDate() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return fmt::format("{:04}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::int64_t ManualClock::NowUtc() const { return static_cast<std::int64_t>(now_ + 1e-6); }
std::string ManualClock::LocalDate() const { return DateOf(NowUtc() + offset_); }

// --- random ---
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}
float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

// --- application ---
int Application::AddPauseListener(PauseListener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}
void Application::RemovePauseListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}
void Application::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  auto copy = listeners_;  // a listener may remove itself
  for (auto& [id, fn] : copy) fn(paused);
}

// --- vibration ---
void LogVibrator::Vibrate(int milliseconds, float) { Log::Info(fmt::format("vibrate {} ms", milliseconds)); }

}  // namespace sg
