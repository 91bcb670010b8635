#pragma once
// Reading a level file's text into its record tree. Nothing here throws: a malformed file is an
// error text and no record.

#include <optional>
#include <string>
#include <string_view>

#include "data/LevelConfig.h"

namespace sg {

/// Maps level-file JSON onto a LevelConfig by field name; absent keys keep their defaults and
/// unknown keys are skipped. On failure answers nothing and sets `error` to what was wrong (not
/// JSON, which field has the wrong JSON type, or which required point part is absent or not a
/// number), naming the field by its path, e.g. "shapeDatas[2].point.x".
std::optional<LevelConfig> ParseLevelConfig(std::string_view text, std::string& error);

}  // namespace sg
