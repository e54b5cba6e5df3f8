#pragma once
// A marker that bursts into a ring of bullets: Aim shows it at a point (animation trigger
// "aim"), Bomb fires eight CIRCLE_PASS bullets at speed 10 from it, every 45 degrees, plays
// SNOW_DUST there and hides it.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;

class TargetBullet : public Component {
    HAMROLL_COMPONENT(TargetBullet)
public:
    void Aim(Vector2 position);
    void Bomb();
    bool IsActive() const { return gameObject().activeSelf(); }

    void Awake() override;

private:
    Ref<Animator> anim_;
};

}  // namespace hamroll
