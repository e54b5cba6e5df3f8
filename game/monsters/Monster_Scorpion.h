#pragma once
// The scorpion: a walker that stops to shoot. After fireStartDelay and fireDelay it stands
// still, aims (fireReadyDelay), fires one bullet from 0.7 units above its position, and walks
// on for fireDelay; with the defaults a cycle lasts 3.4 s (1 s aiming, 0.4 s firing, 2 s
// walking). The shot goes in `direction` degrees while the sprite faces right and the opposite
// way when it faces left (270, straight down, becomes straight up).
//
// Flag text: "hspeed, fireStartDelay", e.g. "1.5, 4".
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"
#include "game/monsters/MonsterBase.h"
#include "game/monsters/ShooterDef.h"

namespace hamroll {

class Monster_Scorpion : public MonsterBase, public FlagKind<Monster_Scorpion, ShooterDef> {
    HAMROLL_COMPONENT(Monster_Scorpion)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ShooterDef>(
            "Monster_Scorpion", ", ",
            {FlagLayout::Bind("hspeed", &ShooterDef::hspeed), FlagLayout::Bind("fireStartDelay", &ShooterDef::fireStartDelay)});
        return layout;
    }

    ShotSettings shot{.fireReadyDelay = 1};

    void Start() override;
    // Authored values: MonsterBase's, the flag fields and the shot (ShotSettings).
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { hspeed = def_.hspeed; }

private:
    Sequence Act();
};

}  // namespace hamroll
