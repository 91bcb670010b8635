#pragma once
// gameLoginSystem: controller of the store login screen. The store services report every login
// attempt to it; it hands over to the home screen once the player is logged in.

#include "screens/SystemBase.h"

namespace sg {

class gameLoginSystem final : public SystemBase<gameLoginSystem> {
 public:
  /// Shows the screen if it is hidden and starts a login as its button does.
  void OnLogin();
  /// Shows the screen if it is hidden and tells it how the login went. Once the player is
  /// logged in and the screen has closed, a later report (a compliance pass during play)
  /// changes nothing.
  void LoginState();
};

}  // namespace sg
