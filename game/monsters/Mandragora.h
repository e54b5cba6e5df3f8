#pragma once
// The mandragora: a plant in the ground, not a monster (no health, no key, no stomp). When the
// ball enters its foot box it springs up (animation trigger "fire"); its animation then calls
// HitTrigger (the scream wave starts, and 0.3 s later the scream hurts), HitEndTrigger (the
// scream stops) and BurrowEndTrigger (it may spring again). While the scream is on, the ball
// within damageRadius of it takes 1 damage (its invincibility spaces the hits).
//
// Authored: "footCheckerSize", "footCheckerOffset" (the trigger box, units), "damageRadius",
// "anim" (child path of the plant's animation; this object when empty), "distortAnim" (child
// path of the wave's animation).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;

class Mandragora : public Component {
    HAMROLL_COMPONENT(Mandragora)
public:
    Vector2 footCheckerSize{1.6f, 1.2f};
    Vector2 footCheckerOffset{0, 0.6f};
    float damageRadius = 2.5f;

    bool isAttack() const { return isAttack_; }
    bool isHitEnabled() const { return isHitEnabled_; }

    // The three steps its animation calls.
    void HitTrigger();
    void HitEndTrigger();
    void BurrowEndTrigger();

    void Awake() override;
    void Update() override;
    void Load(JsonReader& in) override;

private:
    Ref<Animator> anim_, distortAnim_;
    std::string animPath_, distortPath_;
    bool isAttack_ = false;
    bool isHitEnabled_ = false;
    SequenceHandle hitDelay_;
};

}  // namespace hamroll
