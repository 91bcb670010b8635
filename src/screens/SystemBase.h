#pragma once
// SystemBase<T>: a screen's controller, the only way to show or hide its view. One controller per
// T, created on first use and never destroyed; it is bound to its view node once at boot.

#include <functional>
#include <memory>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

template <class T>
class SystemBase {
 public:
  using Action = std::function<void()>;

  SystemBase() = default;
  virtual ~SystemBase() = default;
  SystemBase(const SystemBase&) = delete;
  SystemBase& operator=(const SystemBase&) = delete;

  /// The controller, created on first use.
  static T& Instance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }
  /// The controller if it was ever used, without creating it.
  static T* Existing() { return instance.get(); }

  /// Whether the screen exists and is showing; never creates the controller.
  static bool IsShowing() {
    T* c = Existing();
    return c && c->IsShow();
  }

  /// The view's root is visible.
  bool IsShow() const {
    Node* view = uiView.get();
    return view && view->ActiveSelf();
  }

  virtual void InitView(Node* ui) {
    if (!ui) return;
    uiView = ui;
    iBase = ui->GetComponent<UIBase>();
    uiCenter = ui->GetComponent<UiElement>();
  }

  /// Makes the view visible and re-runs its set-up, also when it is visible already.
  virtual void ShowView(Action action = {}) {
    if (Node* view = uiView.get()) {
      view->SetActive(true);
      if (UIBase* base = iBase.get()) base->InitUI();
    }
    if (action) action();
  }

  virtual void CloseView(Action action = {}) {
    if (Node* view = uiView.get()) {
      view->SetActive(false);
      if (CloseCallsHideView())
        if (UIBase* base = iBase.get()) base->HideView();
    }
    AfterClose();
    if (action) action();
  }

  /// The view component as its own class, or null when the view was never given.
  template <class View>
  View* ViewAs() const {
    return dynamic_cast<View*>(iBase.get());
  }

  Ref<Node> uiView;
  Ref<UiElement> uiCenter;
  Ref<UIBase> iBase;

 protected:
  /// Most screens tidy their view on close; the level screen, rank and privacy screens do not.
  virtual bool CloseCallsHideView() const { return true; }
  /// A controller's own step after its view is hidden.
  virtual void AfterClose() {}

 private:
  static inline std::unique_ptr<T> instance;
};

}  // namespace sg
