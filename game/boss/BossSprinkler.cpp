/*
 * Sprays a ring of bullets in time with an animation. Fire starts the Spray sequence, which
 * triggers the animation, waits for its event and then fires through BossDevice::Ring. The handle
 * in sprayTask_ marks a spray as pending until the ring is out or Clear drops it.
 */
#include "game/boss/BossSprinkler.h"

#include "engine/anim/Animator.h"
#include "game/boss/BossDeviceSupport.h"
#include "game/core/StageObjects.h"

namespace hamroll {

void BossSprinkler::Awake() {
    StageObjects::Enlist(this);
    anim_ = GetComponent<Animator>();
    BindEvent("ToggleAnimationEventTrigger", [this](const std::string&) { ToggleAnimationEventTrigger(); });
}

void BossSprinkler::OnDestroy() { StageObjects::Delist(this); }

void BossSprinkler::Fire() {
    if (Animator* a = anim_.Get()) a->SetBool("isFireEnabled", true);
    // Firing again before the moment comes replaces the waiting spray, so the two do not both
    // release a ring.
    if (sprayTask_) StopSequence(sprayTask_);
    sprayTask_ = StartSequence(Spray());
}

Sequence BossSprinkler::Spray() {
    if (Animator* a = anim_.Get()) a->SetTrigger("fire");
    // Resetting the flag here discards an event left from an earlier spray, which would otherwise
    // release the bullets at once.
    isAnimationEventTriggered_ = !anim_;  // nothing to wait for without an animation
    while (!isAnimationEventTriggered_) co_await WaitFrame();
    BossDevice::Ring(SprayCount, SpraySpeed, transform().position());
    sprayTask_ = {};
}

void BossSprinkler::Clear() {
    if (Animator* a = anim_.Get()) {
        a->SetTrigger("idle");
        a->SetBool("isFireEnabled", false);
    }
    if (sprayTask_) StopSequence(sprayTask_);
    sprayTask_ = {};
}

}  // namespace hamroll
