/*
 * Each cycle stops, aims, shoots and walks on, with the walking speed kept in a local of the
 * sequence.
 */
#include "game/monsters/Monster_Scorpion.h"

namespace hamroll {

Sequence Monster_Scorpion::Act() {
    co_await WaitSeconds(Definition().fireStartDelay);
    co_await WaitSeconds(shot.fireDelay);
    for (;;) {
        // The sign is kept too, so it resumes in the same direction.
        const float walking = hspeed_;
        hspeed_ = 0;
        velocity_ = {};
        Trigger("aim");
        co_await WaitSeconds(shot.fireReadyDelay);
        Trigger("attack");
        co_await WaitSeconds(0.2f);
        // Facing is read after aiming; 270 becomes 450, the same angle as 90.
        const float direction = FacesRight() ? shot.direction : shot.direction + 180;
        Shoot(shot.bulletType, shot.fireSpeed, direction, transform().position() + Vector3{0, 0.7f, 0});
        co_await WaitSeconds(0.2f);
        hspeed_ = walking;
        co_await WaitSeconds(shot.fireDelay);
    }
}

}  // namespace hamroll
