#pragma once
// Singleton<T>: base of the long-lived scene components that exist once (T is the deriving
// class). Instance() answers the remembered component while it lives; otherwise it searches the
// scene for the first active component of type T and remembers that (or none). It never creates
// one and never checks for a second.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace sg {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* live = _instance.get()) return live;
    Scene* scene = Scene::Current();
    _instance = scene ? scene->FindObjectOfType<T>() : nullptr;
    return _instance.get();
  }

 protected:
  void OnDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
  }

  static inline Ref<T> _instance;
};

}  // namespace sg
