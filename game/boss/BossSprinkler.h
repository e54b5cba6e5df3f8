#pragma once
// A sprinkler of the arena: Fire sets "isFireEnabled" and plays "fire"; when the animation
// reaches the moment (ToggleAnimationEventTrigger) ten CIRCLE_PASS bullets spray from it at
// speed 6, at 0, 36, ... 324 degrees. Clear plays "idle", unsets "isFireEnabled" and drops a
// spray still waiting for its moment.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class Animator;

class BossSprinkler : public Component {
    HAMROLL_COMPONENT(BossSprinkler)
public:
    static constexpr int SprayCount = 10;
    static constexpr float SpraySpeed = 6;

    void Fire();
    void Clear();
    void ToggleAnimationEventTrigger() { isAnimationEventTriggered_ = true; }
    bool IsSpraying() const { return static_cast<bool>(sprayTask_); }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { sprayTask_ = {}; }

private:
    Sequence Spray();

    Ref<Animator> anim_;
    bool isAnimationEventTriggered_ = false;
    SequenceHandle sprayTask_;
};

}  // namespace hamroll
