#pragma once
// The projectiles of the game scene. The stage builder clears every flying bullet when a map is
// left; the bullets themselves (monster and turret shots, the pool's recycling) are not built yet.
#include "engine/core/Object.h"

namespace hamroll {

class BulletPool : public Component {
    HAMROLL_COMPONENT(BulletPool)
public:
    // Deactivates every bullet in flight.
    void BulletClear() { ++clearCount_; }
    int ClearCount() const { return clearCount_; }

private:
    int clearCount_ = 0;
};

}  // namespace hamroll
