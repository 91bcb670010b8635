// Any text read as a scenario file answers a scenario or one line saying what is wrong, never a
// crash, a sanitizer report or a read without end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ScenarioFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto scenario = sg::ScenarioFile::Parse(text, error);
  if (scenario) return 0;
  if (error.empty() || error.find('\n') != std::string::npos) std::abort();
  return 0;
}
