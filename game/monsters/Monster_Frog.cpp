/*
 * Runs the hop as an endless sequence begun in Start, while Update passes changes of ground
 * contact to the animation before the base moves the body.
 */
#include "game/monsters/Monster_Frog.h"

#include <cmath>

#include "engine/core/Json.h"

namespace hamroll {

void Monster_Frog::Load(JsonReader& in) {
    MonsterBase::Load(in);
    in.Read("jumpHeight", jumpHeight);
}

// From v * v = 2 * g * h: jumpHeight 10 under gravity -30 gives sqrt(600), about 24.5 units per
// second.
float Monster_Frog::HopSpeed() const { return std::sqrt(2 * jumpHeight * std::fabs(gravity_)); }

void Monster_Frog::Start() {
    MonsterBase::Start();
    DoCoroutine(Act());
}

void Monster_Frog::Update() {
    if (const bool grounded = StandsOnGround(); !isDead_ && grounded != shownGrounded_) {
        shownGrounded_ = grounded;
        AnimBool("isGrounded", grounded);
        Trigger(grounded ? "idle" : "jump");
    }
    MonsterBase::Update();
}

Sequence Monster_Frog::Act() {
    for (;;) {
        co_await WaitSeconds(3);
        if (StandsOnGround()) velocity_.y = HopSpeed();
        co_await WaitEndOfFrame();
    }
}

}  // namespace hamroll
