#pragma once
// GameLoginPanel: the store login screen. Its one button starts the store login and hides itself
// while the login runs; a failed or cancelled login brings it back with the error box.

#include "platform/Node.h"
#include "platform/Ref.h"
#include "screens/UIBase.h"

namespace sg {

class GameLoginPanel final : public UIBase {
 public:
  /// The message shown when a login did not succeed.
  /// The text key of the error box's line when the store refused the login.
  static constexpr const char* kLoginFailed = "login.failed";

  Ref<Node> uLogin;

  void InitUI() override;
  void HideView() override {}
  void OnBtnLogin();
  void LoginState();
};

}  // namespace sg
