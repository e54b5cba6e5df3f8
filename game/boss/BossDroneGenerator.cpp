/*
 * Runs a hatch that releases one drone at a time. SpawnDrone starts the Spawn sequence, which
 * opens the hatch, waits for the animation event, makes the drone and later sends it off. The
 * sequence handle doubles as the "spawn in progress" flag, so every way out of a spawn has to
 * empty it or later calls would be refused.
 */
#include "game/boss/BossDroneGenerator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/core/StageObjects.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

void BossDroneGenerator::Load(JsonReader& in) { in.Read("monster", monster_); }

void BossDroneGenerator::Awake() {
    StageObjects::Enlist(this);
    anim_ = GetComponent<Animator>();
    BindEvent("ToggleAnimationEventTrigger", [this](const std::string&) { ToggleAnimationEventTrigger(); });
}

void BossDroneGenerator::OnDestroy() { StageObjects::Delist(this); }

void BossDroneGenerator::Trigger(const char* name) {
    if (Animator* a = anim_.Get()) a->SetTrigger(name);
}

bool BossDroneGenerator::IsDroneOut() const {
    const MonsterBase* drone = currentMonster_.Get();
    // A drone that is dead, inactive or already marked for destruction no longer counts, which
    // lets the next SpawnDrone replace it.
    return drone && !drone->IsDead() && drone->gameObject().activeInHierarchy() && !drone->gameObject().IsDestroyPending();
}

void BossDroneGenerator::SpawnDrone() {
    if (IsDroneOut() || spawnTask_) return;
    spawnTask_ = StartSequence(Spawn());
}

Sequence BossDroneGenerator::Spawn() {
    // SpawnDrone got here only because no live drone is out, so whatever the reference still holds
    // is a leftover.
    if (MonsterBase* old = currentMonster_.Get()) GameObject::Destroy(&old->gameObject());
    currentMonster_ = nullptr;
    Trigger("open");
    if (!anim_) isAnimationEventTriggered_ = true;  // no animation to wait for
    while (!isAnimationEventTriggered_) co_await WaitFrame();
    // The event is used up here, so the next spawn has to wait for its own.
    isAnimationEventTriggered_ = false;
    GameObject* made = Templates::Instantiate(monster_, &transform());
    MonsterBase* drone = made ? made->GetComponent<MonsterBase>() : nullptr;
    if (!drone) {
        Log::Error("drone hatch \"", gameObject().name(), "\": template \"", monster_, "\" is not a monster");
        if (made) GameObject::Destroy(made);
        // Emptying the handle on this failure path keeps the hatch usable for another attempt.
        spawnTask_ = {};
        co_return;
    }
    drone->transform().SetLocalPosition({0, 0, 0});
    drone->SetHorizontalSpeed(0);
    drone->SetKeyCreate(false);
    if (Animator* a = drone->anim()) a->SetTrigger("appear");
    currentMonster_ = drone;
    co_await WaitSeconds(AppearSeconds);
    // The reference is read again after the wait because the drone may have been killed in the
    // meantime, and a dead one must not be set moving.
    if (MonsterBase* out = currentMonster_.Get(); out && !out->IsDead()) out->SetHorizontalSpeed(DroneSpeed);
    Trigger("close");
    spawnTask_ = {};
}

void BossDroneGenerator::Clear() {
    if (IsDroneOut()) currentMonster_->Dead();
    if (spawnTask_) StopSequence(spawnTask_);
    spawnTask_ = {};
}

}  // namespace hamroll
