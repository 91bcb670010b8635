#include "platform/web/BrowserPrefs.h"

#include <utility>

#include "platform/Log.h"

namespace sg {

struct BrowserPrefs::State {
  Copy copy;
  bool copying = false;
  bool again = false;    // a write came while the copy was on its way: copy once more after it
  bool refused = false;  // the last copy that ended was refused
  bool alive = true;
};

BrowserPrefs::BrowserPrefs(std::unique_ptr<Prefs> folderStore, Copy copy)
    : store_(std::move(folderStore)), state_(std::make_shared<State>()) {
  state_->copy = std::move(copy);
}

BrowserPrefs::~BrowserPrefs() { state_->alive = false; }

std::optional<Prefs::Value> BrowserPrefs::Load(std::string_view key) const { return store_->Find(key); }
std::map<std::string, Prefs::Value> BrowserPrefs::LoadAll() const { return store_->All(); }

void BrowserPrefs::Commit(const Changes& changes) {
  {
    const Transaction together(*store_);
    for (const auto& [key, value] : changes) {
      if (value && std::holds_alternative<int>(*value))
        store_->SetInt(key, std::get<int>(*value));
      else if (value)
        store_->SetString(key, std::get<std::string>(*value));
      else
        store_->DeleteKey(key);
    }
  }
  CopyToBrowser();
}

bool BrowserPrefs::HoldsUnsavedWrites() const { return store_->HoldsUnsavedWrites() || state_->refused; }

bool BrowserPrefs::Copying() const { return state_->copying; }

void BrowserPrefs::CopyToBrowser() {
  State& s = *state_;
  if (s.copying) {
    s.again = true;
    return;
  }
  s.copying = true;
  // The answer may come at once or at a later frame, and after the store is gone.
  s.copy([weak = std::weak_ptr<State>(state_), this](bool stored) {
    const auto state = weak.lock();
    if (!state) return;
    if (stored && state->refused) Log::Info("the browser stores the game's progress again");
    if (!stored && !state->refused)
      Log::Error("the browser refused to store the game's progress; it is kept in this page until it takes it");
    state->refused = !stored;
    state->copying = false;
    if (state->again && state->alive) {
      state->again = false;
      CopyToBrowser();
    }
  });
}

}  // namespace sg
