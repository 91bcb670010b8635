#pragma once
// Diagnostic lines at two levels, ordinary and error. They go to standard error through spdlog,
// and every line is also kept for whoever is capturing (tests, the scenario dump).

#include <string>
#include <string_view>
#include <vector>

namespace sg {

struct LogLine {
  enum class Level { Info, Error } level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  /// Lines written since the last call, oldest first; the kept list is emptied.
  static std::vector<LogLine> TakeLines();
  /// Lines written since the last TakeLines, without emptying the list.
  static const std::vector<LogLine>& Lines();
  /// Standard error output on or off (tests keep it quiet); capture is always on.
  static void SetEcho(bool echo);
};

}  // namespace sg
