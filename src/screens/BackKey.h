#pragma once
// The phone's back key (Escape, Back or Backspace on a keyboard): it closes the dialog on top by
// its own cancel control, opens the pause menu in a level with no dialog, and on the home screen
// asks whether to quit. It only presses controls the player could press.

#include "platform/Component.h"

namespace sg {

class Node;

class BackKey final : public Component {
 public:
  /// The name of the quit question's view under the scene root.
  static constexpr const char* kQuitView = "QuitPanel";
  void Update(float dt) override;
  /// What one press of back does now.
  void Back();

 private:
  Node* TopView() const;
};

}  // namespace sg
