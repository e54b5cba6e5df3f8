#pragma once
// A valve switch of the boss arena. Up, it is pressed only by the ball landing on it from above
// (BallOverlap::Lander: falling, not grounded, above the switch), never by rolling into it or
// standing on it. A press plays the switch's "set" with bool "isPushed", a sound and a puff of
// dust, and asks the fight whether every switch is down. The fight pops it up again (Restore).
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;
class BoxCollider2D;

class BossValueSwitch : public Component {
    HAMROLL_COMPONENT(BossValueSwitch)
public:
    bool IsPushed() const { return isPushed_; }
    // Up again, with a puff of dust.
    void Restore();

    void Awake() override;
    void OnDestroy() override;
    // Set up (unpushed, no dust) and registered with the fight.
    void Start() override;
    void Update() override;

private:
    void SetPushed(bool value);
    void Press();

    Ref<Animator> anim_;
    Ref<BoxCollider2D> col_;
    bool isPushed_ = false;
};

}  // namespace hamroll
