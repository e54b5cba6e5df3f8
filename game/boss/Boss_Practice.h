#pragma once
// The practice boss: a plain boss for arenas whose own boss is still to come. It walks its floor
// and, in turns, aims at the ball and fires a fan, and stops to throw a ring on its animation's
// beat. Flag text: "hspeed", e.g. "2".
#include "game/boss/BossMonsterBase.h"
#include "game/map/FlagKind.h"

namespace hamroll {

struct PracticeBossDef {
    float hspeed = 2;
};

class Boss_Practice : public BossMonsterBase, public FlagKind<Boss_Practice, PracticeBossDef> {
    HAMROLL_COMPONENT(Boss_Practice)
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout =
            FlagLayout::Of<PracticeBossDef>("Boss_Practice", ",", {FlagLayout::Bind("hspeed", &PracticeBossDef::hspeed)});
        return layout;
    }

    // Steps of its script.
    enum StepIndex : int { AimedFan = 0, Ring = 1 };
    // Fan shots before each ring; bullet speeds.
    static constexpr int FansPerRing = 2;
    static constexpr float FanSpeed = 5;
    static constexpr float RingSpeed = 3.5f;

    // Authored values: BossMonsterBase's and the flag field.
    void Load(JsonReader& in) override;

protected:
    Sequence RunStep(int s) override;
    void OnFlagsSet() override { hspeed_ = def_.hspeed; }
};

}  // namespace hamroll
