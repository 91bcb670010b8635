#pragma once
// The game-store SDK as the game sees it: initialisation, the current account, the login with
// permission scopes and the play-time compliance check with its result handler. A phone build
// puts the store's own SDK behind this; the desktop has a simulation (StoreSdkSim). Answers
// arrive later, on the main thread, from the frame loop.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sg::tap {

enum class Region { MainlandChina, Overseas };
enum class StoreLanguage { SimplifiedChinese, English };

struct StoreOptions {
  std::string clientId;
  std::string clientToken;
  Region region = Region::MainlandChina;
  StoreLanguage preferredLanguage = StoreLanguage::SimplifiedChinese;
  /// Extra store modules to switch on; the game uses none.
  std::vector<std::string> modules;
};

struct StoreAccount {
  std::string unionId;
};

/// The answer to a current-account question: an account, none, or an error.
struct AccountResult {
  std::optional<StoreAccount> account;
  std::string error;  // empty unless the question itself failed
};

struct LoginResult {
  enum class Kind { Success, Cancelled, Failed };
  Kind kind = Kind::Failed;
  StoreAccount account;  // on success
  std::string error;     // on failure
};

class StoreSdk : public Component {
 public:
  using ComplianceHandler = std::function<void(int code, const std::string& message)>;

  virtual void Init(const StoreOptions& options) = 0;
  /// Every compliance result from now on goes to `handler` (a later call replaces it).
  virtual void RegisterComplianceHandler(ComplianceHandler handler) = 0;
  /// Starts the check for a user; the outcome comes through the handler.
  virtual void StartCompliance(const std::string& userId) = 0;
  virtual void GetCurrentAccount(std::function<void(const AccountResult&)> done) = 0;
  virtual void Login(const std::vector<std::string>& scopes, std::function<void(const LoginResult&)> done) = 0;
  /// Opens the share sheet with the game's invitation for the player's friends.
  virtual void Share() {}
};

}  // namespace sg::tap
