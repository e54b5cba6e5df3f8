#pragma once
// The common root of monsters and bullets: what hurts the ball, and whether killing it yields
// a key.
#include "engine/core/Object.h"

namespace hamroll {

class ObstacleBase : public Component {
public:
    // HP the ball loses on contact.
    static constexpr int Damage = 1;

    bool IsCanDestroy = false;
    // Killing this one yields a key.
    bool IsKey = false;
};

}  // namespace hamroll
