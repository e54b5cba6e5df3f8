#pragma once
// The ranged attacker: moves as authored and never stops to shoot. After fireStartDelay it
// fires every fireReadyDelay + fireDelay (2.2 s with the defaults): the "attack" trigger, then
// after fireReadyDelay a twinkle and one bullet from its position in `direction` degrees
// (270, straight down), whichever way it faces.
//
// Flag text: "hspeed, fireStartDelay", e.g. "0, 1".
#include "game/monsters/ShooterDef.h"

namespace hamroll {

class Monster_RangeAttack : public ShooterKind<Monster_RangeAttack> {
    HAMROLL_COMPONENT(Monster_RangeAttack)
public:
    Monster_RangeAttack() : ShooterKind(0.2f) {}

private:
    friend class ShooterKind<Monster_RangeAttack>;
    Sequence Act();
};

}  // namespace hamroll
