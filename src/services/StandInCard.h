#pragma once
// The stand-in advertisement card of the desktop simulations: full screen and opaque, marked as
// a stand-in, with the format's name, a "film" picture that changes each second, the seconds
// left and a close control.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace sg {

class StandInCard {
 public:
  /// Builds the hidden card, named `name`, under `parent`, drawn at `layer`.
  void Build(Node& parent, std::string name, int layer, std::function<void()> onClose);
  bool Built() const { return root_.get() != nullptr; }
  /// Puts the card on top of everything with the format named by the text key `kindKey`.
  void Show(std::string_view kindKey);
  void Hide();
  /// The seconds left, or once they are 0 the text of `doneKey`.
  void ShowLeft(int left, std::string_view doneKey);

 private:
  Ref<Node> root_;
  Ref<Text> kind_;
  Ref<Text> left_;
  Ref<Image> picture_;
};

}  // namespace sg
