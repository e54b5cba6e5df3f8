#pragma once
// A drone hatch: SpawnDrone opens it ("open"), and when its animation reaches the moment
// (ToggleAnimationEventTrigger) a keyless drone made from the `monster` template appears in
// it, waits 1.5 s, then flies off at hspeed 3 as the hatch closes ("close"). While the last
// drone is out and alive, SpawnDrone does nothing; after it dies, the next call clears away
// what is left of it and opens the hatch again. Clear kills the drone out and stops a spawn.
//
// Authored values: "monster" (the drone's template name).
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class Animator;
class MonsterBase;

class BossDroneGenerator : public Component {
    HAMROLL_COMPONENT(BossDroneGenerator)
public:
    static constexpr float AppearSeconds = 1.5f;
    static constexpr float DroneSpeed = 3;

    void SpawnDrone();
    void Clear();
    void ToggleAnimationEventTrigger() { isAnimationEventTriggered_ = true; }

    // The drone now out (alive or not yet cleared away), or null.
    MonsterBase* currentMonster() const { return currentMonster_.Get(); }
    // A drone is out and alive.
    bool IsDroneOut() const;
    bool IsSpawning() const { return static_cast<bool>(spawnTask_); }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { spawnTask_ = {}; }  // its sequences end with it
    void Load(JsonReader& in) override;

private:
    Sequence Spawn();
    void Trigger(const char* name);

    std::string monster_;
    Ref<Animator> anim_;
    bool isAnimationEventTriggered_ = false;
    Ref<MonsterBase> currentMonster_;
    SequenceHandle spawnTask_;
};

}  // namespace hamroll
