#pragma once
// The boss devices placed in arena maps, one entry each. They declare no flag fields: a boss
// finds its devices by kind, in placement order (StageObjects::All<BossLaser>() ...), and
// drives them through their public calls.
#include "game/boss/BossBullet_ClusterBomb.h"
#include "game/boss/BossBullet_Spin.h"
#include "game/boss/BossDroneGenerator.h"
#include "game/boss/BossHazard.h"
#include "game/boss/BossSprinkler.h"
#include "game/map/FlagKind.h"

namespace hamroll {

using BossDeviceKinds = KindList<BossBullet_ClusterBomb, BossBullet_Spin, BossDroneGenerator, BossElectricTrap, BossLaser,
                                 BossSprinkler>;

}  // namespace hamroll
