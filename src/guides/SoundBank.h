#pragma once
// The game's sounds, synthesised at start-up (no sound files): short effects for a pick, a
// blocked bump, a press on a piece that cannot move, a departure, a win, a loss and a button, and a quiet music loop. Mono float
// samples at AudioOut::kSampleRate, each within -1..1 and starting and ending at silence.

#include <map>
#include <string>
#include <string_view>

#include "platform/Audio.h"

namespace sg::sound {

inline constexpr std::string_view kPick = "pick";
inline constexpr std::string_view kBump = "bump";
inline constexpr std::string_view kRefuse = "refuse";
inline constexpr std::string_view kDepart = "depart";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kMusic = "music";

/// Every sound by id.
std::map<std::string, AudioOut::Samples, std::less<>> Synthesise();

}  // namespace sg::sound
