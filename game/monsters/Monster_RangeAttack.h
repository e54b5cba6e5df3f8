#pragma once
// The ranged attacker: moves as authored and never stops to shoot. After fireStartDelay it
// fires every fireReadyDelay + fireDelay (2.2 s with the defaults): the "attack" trigger, then
// after fireReadyDelay a twinkle and one bullet from its position in `direction` degrees
// (270, straight down), whichever way it faces.
//
// Flag text: "hspeed, fireStartDelay", e.g. "0, 1".
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"
#include "game/monsters/MonsterBase.h"
#include "game/monsters/ShooterDef.h"

namespace hamroll {

class Monster_RangeAttack : public MonsterBase, public FlagKind<Monster_RangeAttack, ShooterDef> {
    HAMROLL_COMPONENT(Monster_RangeAttack)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ShooterDef>(
            "Monster_RangeAttack", ", ",
            {FlagLayout::Bind("hspeed", &ShooterDef::hspeed), FlagLayout::Bind("fireStartDelay", &ShooterDef::fireStartDelay)});
        return layout;
    }

    ShotSettings shot{.fireReadyDelay = 0.2f};

    void Start() override;
    // Authored values: MonsterBase's, the flag fields and the shot (ShotSettings).
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { hspeed = def_.hspeed; }

private:
    Sequence Act();
};

}  // namespace hamroll
