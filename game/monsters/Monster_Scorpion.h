#pragma once
// The scorpion: a walker that stops to shoot. After fireStartDelay and fireDelay it stands
// still, aims (fireReadyDelay), fires one bullet from 0.7 units above its position, and walks
// on for fireDelay; with the defaults a cycle lasts 3.4 s (1 s aiming, 0.4 s firing, 2 s
// walking). The shot goes in `direction` degrees while the sprite faces right and the opposite
// way when it faces left (270, straight down, becomes straight up).
//
// Flag text: "hspeed, fireStartDelay", e.g. "1.5, 4".
#include "game/monsters/ShooterDef.h"

namespace hamroll {

class Monster_Scorpion : public ShooterKind<Monster_Scorpion> {
    HAMROLL_COMPONENT(Monster_Scorpion)
public:
    Monster_Scorpion() : ShooterKind(1) {}

private:
    friend class ShooterKind<Monster_Scorpion>;
    Sequence Act();
};

}  // namespace hamroll
