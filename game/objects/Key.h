#pragma once
// A key lying in the map. Each frame while its collider is enabled it looks for the ball over
// its collider's box; when the ball can still carry a key it is taken (sound, sparkle, the
// status manager's GetKey) and the key object deactivates. A full ball leaves it lying.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/StageObjects.h"

namespace hamroll {

class BoxCollider2D;
class Collider2D;

class Key : public Component, public IMapKey {
    HAMROLL_COMPONENT(Key)
public:
    // The collider whose box is tested; the BoxCollider2D on this object when not set.
    BoxCollider2D* Collider() const;
    // Whether the key can be taken now (active, collider enabled).
    bool IsTakeable() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

protected:
    // Takes the key when the ball overlaps it and has room: true when taken.
    bool CheckPickup();
    // The sparkle of a taken key: two big and five small twinkles around it.
    void Sparkle();

    Ref<BoxCollider2D> col_;
    Ref<Collider2D> hit_;
};

}  // namespace hamroll
