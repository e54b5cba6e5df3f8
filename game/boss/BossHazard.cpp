/*
 * Hurts the ball through a box collider whose enabled state is the only damage switch. The base
 * class finds the collider and animator in Awake and checks for the ball in Update; the laser and
 * the trap add their own starting state and enlist themselves with StageObjects until they are
 * destroyed.
 */
#include "game/boss/BossHazard.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/StageObjects.h"
#include "game/objects/BallOverlap.h"

namespace hamroll {

void BossHazard::Awake() {
    col_ = GetComponent<BoxCollider2D>();
    anim_ = GetComponent<Animator>();
}

bool BossHazard::IsHurting() const {
    const BoxCollider2D* c = col_.Get();
    return c && c->enabled();
}

void BossHazard::Update() {
    // IsHurting also proves that col_ is not null, which the dereference relies on.
    if (IsHurting()) BallOverlap::Hurt(*col_);
}

void BossHazard::Trigger(const char* name) {
    if (Animator* a = anim_.Get()) a->SetTrigger(name);
}

void BossLaser::Awake() {
    BossHazard::Awake();
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(false);
    StageObjects::Enlist(this);
}

void BossLaser::OnDestroy() { StageObjects::Delist(this); }

void BossElectricTrap::Load(JsonReader& in) { in.Read("isActive", isActive_); }

void BossElectricTrap::Awake() {
    // The base has to run first: it fills col_ and anim_, which the lines below use.
    BossHazard::Awake();
    StageObjects::Enlist(this);
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(isActive_);
    if (isActive_) Trigger("fire");
}

void BossElectricTrap::OnDestroy() { StageObjects::Delist(this); }

// isActive_ keeps the authored starting state; the current state lives in the collider.
void BossElectricTrap::SetActive(bool value) {
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(value);
    Trigger(value ? "fire" : "hide");
}

}  // namespace hamroll
