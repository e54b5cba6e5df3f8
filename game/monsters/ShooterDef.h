#pragma once
// What the two shooting kinds (the scorpion and the ranged attacker) share: the values their
// flag texts set, the authored shot, and ShooterKind, the body both derive from.
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Sequence.h"
#include "game/map/FlagKind.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

// A shooter's flag fields: "hspeed, fireStartDelay", both required.
struct ShooterDef {
    float hspeed = 0;
    float fireStartDelay = 2;
};

// The shot: type, speed (units per second), direction (degrees, 270 straight down), the pause
// between shots and the aim before each. Authored as "bulletType", "fireSpeed", "direction",
// "fireDelay", "fireReadyDelay".
struct ShotSettings {
    BulletLibrary::BulletType bulletType = BulletLibrary::BulletType::CIRCLE_PASS;
    float direction = 270;
    float fireSpeed = 10;
    float fireDelay = 2;
    float fireReadyDelay;

    void Load(JsonReader& in) {
        std::string type;
        if (in.Has("bulletType") && in.Read("bulletType", type)) {
            if (auto parsed = BulletLibrary::ParseType(type)) bulletType = *parsed;
            else in.Fail("bulletType", "is not a bullet type");
        }
        in.Read("direction", direction);
        in.Read("fireSpeed", fireSpeed);
        in.Read("fireDelay", fireDelay);
        in.Read("fireReadyDelay", fireReadyDelay);
    }
};

// A shooter kind over the base: the flag text "hspeed, fireStartDelay" (both required) under
// the kind's own class name, the shot, and the kind's Act() sequence started at Start.
template <class Kind>
class ShooterKind : public MonsterBase, public FlagKind<Kind, ShooterDef> {
public:
    static const FlagLayout& Flags() {
        static const FlagLayout layout = FlagLayout::Of<ShooterDef>(
            Kind::kTypeName, ", ",
            {FlagLayout::Bind("hspeed", &ShooterDef::hspeed), FlagLayout::Bind("fireStartDelay", &ShooterDef::fireStartDelay)});
        return layout;
    }

    ShotSettings shot;

    void Start() override {
        MonsterBase::Start();
        DoCoroutine(static_cast<Kind*>(this)->Act());
    }
    // Authored values: MonsterBase's, the flag fields and the shot (ShotSettings).
    void Load(JsonReader& in) override {
        MonsterBase::Load(in);
        this->LoadFlags(in);
        hspeed_ = this->def_.hspeed;
        shot.Load(in);
    }

protected:
    explicit ShooterKind(float fireReadyDelay) { shot.fireReadyDelay = fireReadyDelay; }
    void OnFlagsSet() override { hspeed_ = this->def_.hspeed; }
};

}  // namespace hamroll
