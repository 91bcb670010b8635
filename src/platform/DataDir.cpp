#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace sg {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kAppFolder = "slidegate";

// A variable that is unset, empty or relative counts as unset, as the XDG base directory rules say.
const char* AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

fs::path HomeDir() {
  if (const char* home = AbsoluteEnv("HOME")) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  std::error_code ec;
  return fs::current_path(ec);  // no home at all: keep the data where the game was started
}
}  // namespace

fs::path DefaultDataDir() {
  if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return fs::path(xdg) / kAppFolder;
  return HomeDir() / ".local" / "share" / kAppFolder;
}

std::unique_ptr<Prefs> OpenPrefsInDataDir(const fs::path& dataDir) {
  return OpenSqlitePrefs((dataDir / kPrefsFileName).string());
}

}  // namespace sg
