#include "platform/Log.h"

#include <utility>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace sg {

namespace {
constexpr std::size_t kMaxKept = 10000;  // a runaway loop must not eat the memory

struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  std::shared_ptr<spdlog::logger> logger;
  LogState() {
    // Not registered with spdlog by name, so another logger called "slidegate" cannot clash.
    logger = std::make_shared<spdlog::logger>("slidegate", std::make_shared<spdlog::sinks::stderr_sink_st>());
    logger->set_pattern("[%l] %v");
  }
};

LogState& State() {
  static LogState state;
  return state;
}

void Keep(LogLine::Level level, std::string_view text) {
  auto& s = State();
  if (s.lines.size() < kMaxKept) s.lines.push_back({level, std::string(text)});
  if (!s.echo) return;
  if (level == LogLine::Level::Error)
    s.logger->error("{}", text);
  else
    s.logger->info("{}", text);
}
}  // namespace

void Log::Info(std::string_view text) { Keep(LogLine::Level::Info, text); }
void Log::Error(std::string_view text) { Keep(LogLine::Level::Error, text); }

std::vector<LogLine> Log::TakeLines() { return std::exchange(State().lines, {}); }
const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace sg
