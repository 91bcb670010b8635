#pragma once
// The user's data folder, where the preferences store lives.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/Prefs.h"

namespace sg {

/// The preferences store's file name inside the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.db";

/// $XDG_DATA_HOME/slidegate when that variable holds an absolute path, else
/// ~/.local/share/slidegate (home from $HOME, else the password database). Creates nothing.
std::filesystem::path DefaultDataDir();

/// Opens the preferences store in `dataDir` (created when missing): DefaultDataDir() unless
/// --data-dir named another. Never fails: see OpenSqlitePrefs.
std::unique_ptr<Prefs> OpenPrefsInDataDir(const std::filesystem::path& dataDir);

}  // namespace sg
