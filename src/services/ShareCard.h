#pragma once
// The desktop stand-in for the phone's share sheet: a card, marked as a stand-in, with the
// message a friend would get, a send control and a close control. Sending or closing hides it.

#include <string>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace sg {

class ShareCard {
 public:
  static constexpr int kLayer = 92;
  /// Builds the hidden card under `parent`.
  void Build(Node& parent);
  /// Puts the card on top with the game's invitation.
  void Show();
  void Hide();
  bool Showing() const;

 private:
  Ref<Node> root_;
};

}  // namespace sg
