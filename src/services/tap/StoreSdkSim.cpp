/*
 * Answers the game's store calls from a queue that Update empties once a frame, so no result
 * arrives inside the call that asked for it. Login parks its callback in pendingLogin_, and
 * AnswerLogin later takes it out, either at once for a preset answer or when a dialog button is
 * pressed. account_ is shared by both paths: a successful login fills it and GetCurrentAccount
 * reports it.
 */
#include "services/tap/StoreSdkSim.h"

#include <fmt/format.h>

#include "data/GameTexts.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/UiKit.h"

namespace sg::tap {

namespace {

using namespace ui;

constexpr int kDialogLayer = 95;
constexpr Color kStoreBlue = Color::FromRgb8(30, 200, 190);

const char* ComplianceMessage(int code) {
  switch (code) {
    case 500: return "compliance passed";
    case 1000: return "logged out";
    case 1001: return "switch account";
    case 1030: return "no play time now";
    case 1050: return "play time limited";
    case 9002: return "real-name window closed";
    default: return "simulated result";
  }
}

}  // namespace

std::optional<StoreSdkSim::Answer> StoreSdkSim::AnswerNamed(std::string_view name) {
  if (name == "ok") return Answer::Ok;
  if (name == "existing") return Answer::Existing;
  if (name == "cancel") return Answer::Cancel;
  if (name == "fail") return Answer::Fail;
  if (name == "dialog") return Answer::Dialog;
  return std::nullopt;
}

void StoreSdkSim::Awake() {
  auto view = View("StoreLoginDialog", kDialogLayer);
  Node* box = Dialog(view.get(), {760, 560});
  AddText(box, "Title", {0, 170}, {700, 90}, 56, kInk, "sim.storetitle");
  AddText(box, "Note", {0, 70}, {700, 70}, 36, kInk, "sim.storenote");
  AddCaptionButton(box, "btnStoreLogin", {0, -60}, {520, 120}, kStoreBlue, "sim.storelogin",
                   Call(this, &StoreSdkSim::OnBtnDialogLogin));
  AddCaptionButton(box, "btnStoreCancel", {0, -200}, {520, 110}, kRed, "sim.storecancel",
                   Call(this, &StoreSdkSim::OnBtnDialogCancel));
  // Hidden before it joins the tree, so the dialog stays out of sight until ShowDialog opens it.
  view->SetActive(false);
  dialog_ = GetNode()->AddChild(std::move(view));
  share_.Build(*GetNode());
}

void StoreSdkSim::Share() { share_.Show(); }

void StoreSdkSim::Later(std::function<void()> fn) { queue_.push_back(std::move(fn)); }

void StoreSdkSim::Update(float /*dt*/) {
  // Only what was asked before this frame; an answer that asks again is answered next frame.
  std::deque<std::function<void()>> due;
  // Emptying queue_ before the loop lets an answer call Later without changing the list being
  // walked.
  due.swap(queue_);
  for (auto& fn : due) fn();
}

void StoreSdkSim::Init(const StoreOptions& given) {
  ++initCount;
  options = given;
  Log::Info("simulated store: initialised");
}

void StoreSdkSim::RegisterComplianceHandler(ComplianceHandler handler) { handler_ = std::move(handler); }

void StoreSdkSim::StartCompliance(const std::string& /*userId*/) {
  ++complianceStarts;
  DeliverCompliance(kCompliancePassed);
}

void StoreSdkSim::DeliverCompliance(int code) {
  Later([this, code] {
    // The handler is looked up on delivery, so one registered after StartCompliance but before the
    // next Update still gets the result. With none registered the result is dropped.
    if (handler_) handler_(code, ComplianceMessage(code));
  });
}

void StoreSdkSim::GetCurrentAccount(std::function<void(const AccountResult&)> done) {
  // A store told it already holds an account has it from the start.
  if (!account_ && answer == Answer::Existing) account_ = StoreAccount{kLocalUnionId};
  // Failure is fixed when the question is asked, but account_ is read on delivery. A question
  // followed by a successful login in the same frame therefore already reports the new account.
  const bool fails = accountErrors > 0;
  if (fails) --accountErrors;
  Later([this, fails, done = std::move(done)] {
    if (!done) return;
    done(fails ? AccountResult{std::nullopt, kFailure} : AccountResult{account_, {}});
  });
}

void StoreSdkSim::Login(const std::vector<std::string>& scopes, std::function<void(const LoginResult&)> done) {
  ++loginCount;
  lastScopes = scopes;
  // A new login replaces one still waiting in the dialog; the earlier caller hears nothing.
  pendingLogin_ = std::move(done);
  switch (answer) {
    case Answer::Ok:
    case Answer::Existing:
      AnswerLogin(LoginResult::Kind::Success);
      break;
    case Answer::Cancel:
      AnswerLogin(LoginResult::Kind::Cancelled);
      break;
    case Answer::Fail:
      AnswerLogin(LoginResult::Kind::Failed);
      break;
    case Answer::Dialog:
      ShowDialog(true);
      break;
  }
}

void StoreSdkSim::AnswerLogin(LoginResult::Kind kind) {
  LoginResult result;
  result.kind = kind;
  if (kind == LoginResult::Kind::Success) {
    // Stored at once, ahead of the caller's answer. A cancelled or failed login leaves an account
    // held earlier in place.
    account_ = StoreAccount{kLocalUnionId};
    result.account = *account_;
  } else if (kind == LoginResult::Kind::Failed) {
    result.error = kFailure;
  }
  // Taking the callback out of pendingLogin_ means each login is answered at most once.
  Later([done = std::exchange(pendingLogin_, nullptr), result] {
    if (done) done(result);
  });
}

void StoreSdkSim::ShowDialog(bool show) {
  dialogOpen_ = show;
  if (Node* dialog = dialog_.get()) {
    dialog->SetActive(show);
    // Brought to the end of its siblings at each opening, since others may have been added since
    // Awake.
    if (show) dialog->SetAsLastSibling();
  }
}

void StoreSdkSim::OnBtnDialogLogin() {
  // Ignores presses while the dialog is closed; otherwise a stray call would record an account
  // that no login asked for.
  if (!dialogOpen_) return;
  ShowDialog(false);
  AnswerLogin(LoginResult::Kind::Success);
}

void StoreSdkSim::OnBtnDialogCancel() {
  if (!dialogOpen_) return;
  // Closed before answering, so a second press in the same frame finds dialogOpen_ false and adds
  // no second answer.
  ShowDialog(false);
  AnswerLogin(LoginResult::Kind::Cancelled);
}

}  // namespace sg::tap
