#pragma once
// The preferences store of a browser page: the SQLite store in a folder of the page's memory,
// whose files are copied to the browser's own storage after every write. A browser cannot block
// on its storage, so a write is durable once the copy that followed it has been stored; copies
// asked for while one is on its way are made together, right after it.
//
// A copy the browser refuses (private mode, a full quota) counts as unsaved progress, exactly like
// a write the file refused: the game shows its notice until a later copy is stored.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prefs.h"

namespace sg {

class BrowserPrefs final : public Prefs {
 public:
  /// Starts one copy of the folder to the browser's storage and calls `done` once it is stored
  /// (true) or refused (false), now or later.
  using Copy = std::function<void(std::function<void(bool stored)> done)>;

  BrowserPrefs(std::unique_ptr<Prefs> folderStore, Copy copy);
  ~BrowserPrefs() override;
  BrowserPrefs(const BrowserPrefs&) = delete;
  BrowserPrefs& operator=(const BrowserPrefs&) = delete;

  bool HoldsUnsavedWrites() const override;

  /// True while a copy is on its way to the browser's storage or waiting for one that is.
  bool Copying() const;

 protected:
  std::optional<Value> Load(std::string_view key) const override;
  std::map<std::string, Value> LoadAll() const override;
  void Commit(const Changes& changes) override;

 private:
  struct State;
  void CopyToBrowser();

  std::unique_ptr<Prefs> store_;
  std::shared_ptr<State> state_;  // shared with the copies on their way, which may outlive the store
};

}  // namespace sg
