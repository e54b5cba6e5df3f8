#pragma once
// The snail: a plain walker. It walks with hspeed, turns at walls (and at ledges when its move
// type says so), wraps, and dies to a stomp as every monster does; it has no behaviour of its own.
//
// Flag text: "hspeed", e.g. 1.5 (negative walks left first).
#include "game/map/FlagKind.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

// A snail's authored values, as templates and flag texts give them.
struct SnailDef {
    float hspeed = 1.5f;
};

class Monster_Snail : public MonsterBase, public FlagKind<Monster_Snail, SnailDef> {
    HAMROLL_COMPONENT(Monster_Snail)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout =
            FlagLayout::Of<SnailDef>("Monster_Snail", ",", {FlagLayout::Bind("hspeed", &SnailDef::hspeed)});
        return layout;
    }

    // Read by nothing yet: kept with the kind's authored data.
    float suddenDashDelay = 3;

    // Authored values: MonsterBase's, and "suddenDashDelay".
    void Load(JsonReader& in) override;

protected:
    void OnFlagsSet() override { hspeed_ = def_.hspeed; }
};

}  // namespace hamroll
