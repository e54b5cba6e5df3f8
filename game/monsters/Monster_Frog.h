#pragma once
// The frog: every 3 s, when it stands on ground, it hops jumpHeight units straight up (along
// hspeed when it walks); one in the air when the wait ends tries again 3 s later. Its animation
// follows the ground: bool "isGrounded" and trigger "idle" on landing, "jump" on leaving.
#include "engine/core/Sequence.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

class Monster_Frog : public MonsterBase {
    HAMROLL_COMPONENT(Monster_Frog)
public:
    float jumpHeight = 10;

    // The upward speed of a hop jumpHeight high under its gravity.
    float HopSpeed() const;

    void Start() override;
    void Update() override;
    // Authored values: MonsterBase's and "jumpHeight".
    void Load(JsonReader& in) override;

private:
    Sequence Act();
    bool shownGrounded_ = true;
};

}  // namespace hamroll
