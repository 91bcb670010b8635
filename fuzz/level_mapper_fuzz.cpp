// Any text handed to the level mapper answers a record or an error, never a crash; a record it
// answers has the readable parts its checks promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/LevelConfigReader.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto level = sg::ParseLevelConfig(text, error);
  if (!level) {
    Require(!error.empty());
    return 0;
  }
  Require(error.empty());
  Require(sg::ReadFloat(level->CreameraPoint.y).has_value());
  Require(level->Width >= 0 && level->Height >= 0);
  Require(level->MapData.size() >= static_cast<std::size_t>(level->Width) * static_cast<std::size_t>(level->Height));
  for (int x = -1; x <= level->Width; ++x) (void)sg::IsBoardCell(*level, x, level->Height - 1);
  for (const auto& shape : level->shapeDatas) Require(sg::ReadFloatXY(shape.point).has_value());
  return 0;
}
