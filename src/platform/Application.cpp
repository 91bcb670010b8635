#include "platform/Application.h"

#include <algorithm>

namespace sg {

int Application::AddPauseListener(PauseListener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Application::RemovePauseListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Application::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Listeners may add or remove listeners (themselves included) while being told. Those present
  // at the start are told in order unless removed before their turn; each call runs on a copy so
  // that removing the running listener does not destroy it mid-call.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& l : listeners_) ids.push_back(l.first);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
    if (it == listeners_.end()) continue;
    PauseListener call = it->second;
    if (call) call(paused);
  }
}

}  // namespace sg
