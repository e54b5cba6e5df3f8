/*
 * Leaps by flipping the sign of gravity_ in a timed sequence, so the base's own fall carries it to
 * the other surface. The sprite anchor, looked up in Awake, turns with that sign.
 */
#include "game/monsters/Monster_RedFrog.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Time.h"

namespace hamroll {

void Monster_RedFrog::Load(JsonReader& in) {
    MonsterBase::Load(in);
    in.Read("spriteAnchor", anchorPath_);
}

void Monster_RedFrog::Awake() {
    MonsterBase::Awake();
    spriteAnchor_ = Child(anchorPath_);
}

void Monster_RedFrog::Start() {
    MonsterBase::Start();
    DoCoroutine(Act());
}

void Monster_RedFrog::Leap() {
    // Steps against gravity, away from the surface: gravity -30 with a frame of 1/60 s moves it up
    // 0.5. This must come before the sign flips, or the step would go into the surface.
    transform().SetPosition(transform().position() + Vector3{0, -gravity_ * Time::deltaTime(), 0});
    gravity_ = -gravity_;
    velocity_ = {};
    if (GameObject* anchor = spriteAnchor_.Get()) {
        const bool onCeiling = gravity_ > 0;
        anchor->transform().SetLocalRotation(Quaternion::AngleZ(onCeiling ? rotationOffset : 0));
        anchor->transform().SetLocalPosition({0, onCeiling ? yOffset : 0, 0});
    }
}

Sequence Monster_RedFrog::Act() {
    for (;;) {
        co_await WaitSeconds(3);
        AnimBool("isGrounded", false);
        Trigger("jump");
        co_await WaitSeconds(0.3f);
        Leap();
        co_await WaitSeconds(0.2f);
        while (!isTouchGround_) {
            if (std::fabs(velocity_.y) < 0.1f) {
                AnimBool("isGrounded", true);
                Trigger("idle");
            }
            co_await WaitFrame();
        }
        AnimBool("isGrounded", true);
        Trigger("idle");
    }
}

}  // namespace hamroll
