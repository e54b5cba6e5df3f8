#pragma once
// Where a reusable boss projectile (cluster bomb, spinning ring) waits between shots: the
// object it was a child of when it was made. A fired projectile leaves it for the room and
// comes back to it as a child, at its position. A projectile whose home has been destroyed (its
// map was cleared while it flew) has nowhere to go and is destroyed on its way back.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class BossProjectileHome {
public:
    // Takes the projectile's parent as its home, once (the first call wins).
    void Remember(Transform& projectile) {
        if (remembered_) return;
        remembered_ = true;
        if (Transform* p = projectile.parent()) {
            home_ = &p->gameObject();
            hadHome_ = true;
        }
    }
    // Out into the room, keeping its place in the world.
    void Leave(Transform& projectile) {
        Remember(projectile);
        if (projectile.parent()) projectile.SetParent(nullptr, true);
    }
    // Back home; false when the home is gone (the projectile is then destroyed).
    bool Return(Transform& projectile) {
        Remember(projectile);
        GameObject* home = home_.Get();
        if (!home || home->IsDestroyPending()) {
            if (hadHome_) GameObject::Destroy(&projectile.gameObject());
            return !hadHome_;
        }
        if (projectile.parent() != &home->transform()) projectile.SetParent(&home->transform(), true);
        projectile.SetPosition(home->transform().position());
        return true;
    }
    // A home was remembered and has since been destroyed.
    bool IsLost() const {
        const GameObject* home = home_.Get();
        return hadHome_ && (!home || home->IsDestroyPending());
    }
    GameObject* home() const { return home_.Get(); }

private:
    Ref<GameObject> home_;
    bool remembered_ = false;
    bool hadHome_ = false;
};

}  // namespace hamroll
