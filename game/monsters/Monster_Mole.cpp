/*
 * Alternates between buried and surfaced in one endless sequence; Bury switches the collider, the
 * physics body and the flag that makes Update skip the base, so the three stay in step. Shots come
 * from the animation event bound in Awake, not from the sequence.
 */
#include "game/monsters/Monster_Mole.h"

#include "engine/core/Json.h"
#include "engine/physics/Rigidbody2D.h"

namespace hamroll {

void Monster_Mole::Load(JsonReader& in) {
    MonsterBase::Load(in);
    in.Read("unburrowDelay", unburrowDelay);
    in.Read("burrowDelay", burrowDelay);
}

void Monster_Mole::Awake() {
    MonsterBase::Awake();
    BindEvent("FireBullet", [this](const std::string&) { FireBullet(); });
}

void Monster_Mole::Start() {
    MonsterBase::Start();
    Trigger("idle");
    Bury(true);
    DoCoroutine(Act());
}

void Monster_Mole::Update() {
    // Buried, with its collider off, it would sink through the floor: it keeps its place.
    if (buried_) return;
    MonsterBase::Update();
}

void Monster_Mole::Bury(bool value) {
    buried_ = value;
    ActiveCollision(!value);
    velocity_ = {};
    if (Rigidbody2D* rb = rb2d_.Get()) {
        rb->SetVelocity({});
        rb->SetSimulated(!value);
    }
}

void Monster_Mole::FireBullet() {
    // The event comes from the animation, so a dead mole must refuse it here.
    if (isDead_) return;
    for (float direction : {0.0f, 180.0f})
        Shoot(BulletLibrary::BulletType::CIRCLE_NONPASS, 10, direction, transform().position());
}

Sequence Monster_Mole::Act() {
    for (;;) {
        // The peek is taken out of the delay: 5 gives 4.5 s hidden and 0.5 s of warning.
        co_await WaitSeconds(unburrowDelay - 0.5f);
        Trigger("wait");
        co_await WaitSeconds(0.5f);
        Bury(false);
        Trigger("unburrow");
        co_await WaitSeconds(burrowDelay);
        Bury(true);
        Trigger("burrow");
    }
}

}  // namespace hamroll
