#pragma once
// The ball's authored tunables, one place for all of them: the "Player" block of its template
// gives any of them by name, each checked once at load against its bounds (a bad value is
// reported with the template and the field and left at its default).
//
// Units: world units (one tile), seconds, units per second. Colours are "#RRGGBB[AA]".
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace hamroll {

struct PlayerDef {
    float speed = 10;              // top speed when no status rows are set up (a bare scene)
    float acceleration = 75;       // towards the steered speed, units/s^2
    float deceleration = 50;       // towards rest without input, units/s^2
    float gravity = -30;           // units/s^2, 0 or below
    float maxDownwardSpeed = -20;  // fastest fall, 0 or below
    float jumpValue = 10;          // height of the bounce off monsters and launchers
    float invincibleTime = 1;      // seconds of blinking after a hit
    float blinkInterval = 0.1f;    // seconds between blinks
    float wrapLiftStep = 0.125f;   // a wrap into ground lifts the ball in these steps ...
    float wrapMaxLift = 3;         // ... at most this far
    float iceAcceleration = 0.4f;  // the ice world's grip: factors on acceleration and deceleration
    float iceDeceleration = 0.3f;
    Color debuffColor{0.55f, 0.6f, 1.0f, 1.0f};           // tint while slowed
    Color boostColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};  // tint while the key chain boosts
    Color invincibleColor{0.0f, 1.0f, 0.0f, 1.0f};        // tint of the extended invincibility

    void Load(JsonReader& in);
};

}  // namespace hamroll
