/*
 * Opens the preferences store of a browser page and carries the answers to its copy requests. Each
 * request gets a number and parks its callback in gCopies; the page reports back with that number,
 * which finds, removes and runs the callback.
 */
#ifdef __EMSCRIPTEN__

#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <functional>
#include <map>
#include <utility>

#include "platform/Log.h"
#include "platform/web/BrowserPrefs.h"

namespace sg::web {

namespace {
constexpr const char* kStoreFile = "/data/prefs.db";

std::map<int, std::function<void(bool)>> gCopies;  // copies on their way, by the id the page answers with
int gLastCopy = 0;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void slidegate_store_copied(int id, int stored) {
  const auto it = gCopies.find(id);
  if (it == gCopies.end()) return;
  // Taken out of the map before it runs: the callback may ask for the next copy, which adds to
  // gCopies.
  auto done = std::move(it->second);
  gCopies.erase(it);
  done(stored != 0);
}

std::unique_ptr<Prefs> OpenBrowserPrefs() {
  const bool loaded = EM_ASM_INT({ return Module.slidegateStore && Module.slidegateStore.state == 'ready' ? 1 : 0; });
  if (!loaded) {
    Log::Error("the browser refuses this page its storage; progress is kept in this page only");
    return std::make_unique<MemoryPrefs>(MemoryPrefs::Role::StandIn);
  }
  return std::make_unique<BrowserPrefs>(OpenSqlitePrefs(kStoreFile), [](std::function<void(bool)> done) {
    const int id = ++gLastCopy;
    gCopies.emplace(id, std::move(done));
    EM_ASM({ Module.slidegateStore.copy($0); }, id);
  });
}

}  // namespace sg::web

#endif
