/*
 * Registers the first DontDestroy as the process-wide instance and destroys the object of a later
 * one.
 */
#include "game/core/DontDestroy.h"

namespace hamroll {
namespace {
Ref<DontDestroy>& TheSingleton() {
    static Ref<DontDestroy> instance;
    return instance;
}
}  // namespace

DontDestroy* DontDestroy::singleton() { return TheSingleton().Get(); }

void DontDestroy::Awake() {
    if (singleton()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheSingleton() = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void DontDestroy::OnDestroy() {
    // A rejected duplicate must not clear the first one's registration.
    if (singleton() == this) TheSingleton().Reset();
}

}  // namespace hamroll
