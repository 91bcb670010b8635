#pragma once
// The browser side of the page's store: the folder "/data" of the page's memory, loaded from the
// browser's IndexedDB before the game starts and copied back after every write (web/store.js).

#include <memory>

#include "platform/Prefs.h"

namespace sg::web {

/// The store in "/data" when the browser let the page load it; otherwise, with one error line,
/// a store that keeps progress for this visit only and counts it as unsaved.
std::unique_ptr<Prefs> OpenBrowserPrefs();

}  // namespace sg::web
