/*
 * Registers the boss components first, then those of the boss devices.
 */
#include "game/boss/BossKinds.h"

namespace hamroll::BossComponents {

void Register() {
    BossKinds::RegisterComponents();
    BossDeviceKinds::RegisterComponents();
}

}  // namespace hamroll::BossComponents
