#pragma once
// One step of a scenario file, already checked: what to do and its value.

#include <string>

#include "platform/Math.h"

namespace sg {

struct ScenarioStep {
  enum class Kind {
    Frames,
    Seconds,
    Press,
    Move,
    Release,
    Tap,
    PressPx,
    MovePx,
    TapPx,
    Button,
    Ad,
    Compliance,
    Background,
    Foreground,
    Clock,
    Dump,
    Key,
  };

  Kind kind = Kind::Frames;
  /// 1-based place in the file, for messages.
  int index = 0;
  /// Frames, and the frames of a move.
  int frames = 1;
  /// Seconds of a seconds or clock step.
  double seconds = 0;
  /// World units, or pixels for the _px forms.
  Vec2 point{};
  /// Button name, advertisement outcome, key name or dump label.
  std::string text;
  /// Code of a compliance step.
  int code = 0;
};

}  // namespace sg
