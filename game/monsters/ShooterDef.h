#pragma once
// What the two shooting kinds (the scorpion and the ranged attacker) share: the values their
// flag texts set, and the authored shot.
#include <string>

#include "engine/core/Json.h"
#include "game/monsters/BulletLibrary.h"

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

}  // namespace hamroll
