#pragma once
// StoreSdkSim: the desktop stand-in for the game-store SDK. It answers one frame after each
// call, from the frame loop, as the store answers on the main thread. Its login answer is set
// beforehand: logged in at once with a local account, an account already held (no dialog),
// cancelled, failed, or a small simulated login dialog in the window; current-account questions
// can be told to fail. Compliance results are
// delivered on request (scripted runs), and a started check passes.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "services/ShareCard.h"
#include "services/tap/StoreSdk.h"

namespace sg {
class Node;
}

namespace sg::tap {

class StoreSdkSim final : public StoreSdk {
 public:
  enum class Answer { Ok, Existing, Cancel, Fail, Dialog };
  static constexpr const char* kLocalUnionId = "desktop-player";
  static constexpr const char* kFailure = "simulated store failure";
  static constexpr int kCompliancePassed = 500;

  Answer answer = Answer::Ok;
  /// The next that many current-account questions fail (with kFailure) instead of answering.
  int accountErrors = 0;

  /// Reads "ok", "existing", "cancel", "fail" or "dialog".
  static std::optional<Answer> AnswerNamed(std::string_view name);

  void Init(const StoreOptions& options) override;
  void RegisterComplianceHandler(ComplianceHandler handler) override;
  void StartCompliance(const std::string& userId) override;
  void GetCurrentAccount(std::function<void(const AccountResult&)> done) override;
  void Login(const std::vector<std::string>& scopes, std::function<void(const LoginResult&)> done) override;
  /// Shows the stand-in share card.
  void Share() override;
  bool ShareShowing() const { return share_.Showing(); }

  /// The store reports a compliance result with that code (next frame).
  void DeliverCompliance(int code);
  /// Answers still to be delivered (a login waiting in the dialog is not one).
  bool Busy() const { return !queue_.empty(); }
  bool DialogOpen() const { return dialogOpen_; }

  int initCount = 0;
  int loginCount = 0;
  int complianceStarts = 0;
  /// The last options given to Init (kept for checks; never logged).
  StoreOptions options;
  std::vector<std::string> lastScopes;

  /// The dialog's two buttons.
  void OnBtnDialogLogin();
  void OnBtnDialogCancel();

  void Awake() override;
  void Update(float dt) override;

 private:
  void Later(std::function<void()> fn);
  void ShowDialog(bool show);
  void AnswerLogin(LoginResult::Kind kind);

  std::deque<std::function<void()>> queue_;
  ComplianceHandler handler_;
  std::optional<StoreAccount> account_;
  std::function<void(const LoginResult&)> pendingLogin_;
  Ref<Node> dialog_;
  ShareCard share_;
  bool dialogOpen_ = false;
};

}  // namespace sg::tap
