#pragma once
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace zd {

// The one live object of a long-lived manager class T (a Component that also derives from
// SharedInstance<T>): `T::instance` and `T::Instance()`.
//
// RegisterSharedInstance() is the registration step a manager runs when its object is created:
// the first object becomes the instance and its whole scene object is kept across scene loads;
// a later object destroys its own scene object at once. ReleaseSharedInstance() belongs in
// OnDestroy, so that a destroyed manager never stays reachable (a new runtime starts empty).
template <class T>
class SharedInstance {
  public:
    inline static T* instance = nullptr;
    static T* Instance() { return instance; }

  protected:
    // True if this object is the instance afterwards; false if it has destroyed itself.
    bool RegisterSharedInstance() {
        T* self = static_cast<T*>(this);
        if (instance == nullptr) {
            instance = self;
            self->GetRuntime().DontDestroyOnLoad(self->GetGameObject());
            return true;
        }
        if (instance != self) {
            self->GetRuntime().DestroyImmediate(self->GetGameObject());
            return false;
        }
        return true;
    }

    void ReleaseSharedInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};

}  // namespace zd
