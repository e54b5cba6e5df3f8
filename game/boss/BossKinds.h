#pragma once
// The placed kinds of the boss arenas, one entry each, and every placed kind of the game (what
// the map tools and the kind tests read). BossComponents::Register makes the components known
// to templates; the map tools take only the flag layouts (header-only).
#include "game/boss/BossApple.h"
#include "game/boss/BossDeviceKinds.h"
#include "game/boss/BossValueSwitch.h"
#include "game/boss/BossWaterCannon.h"
#include "game/boss/Boss_BigBat.h"
#include "game/boss/Boss_BigFrog.h"
#include "game/boss/Boss_BigCat.h"
#include "game/boss/Boss_BigGolem.h"
#include "game/boss/Boss_BigSlime.h"
#include "game/boss/Boss_BigYeti.h"
#include "game/boss/Boss_BigScorpion.h"
#include "game/boss/Boss_BigSpider.h"
#include "game/boss/Boss_BigMole.h"
#include "game/boss/Boss_Practice.h"
#include "game/boss/Boss_Snowman.h"
#include "game/boss/Boss_Tree.h"
#include "game/map/FlagKind.h"
#include "game/objects/ObjectKinds.h"

namespace hamroll {

using BossKinds = KindList<BossValueSwitch, BossWaterCannon, BossApple, Boss_Practice, Boss_BigSlime,
                           Boss_BigFrog, Boss_BigYeti, Boss_BigBat, Boss_BigScorpion, Boss_BigSpider, Boss_BigMole,
                           Boss_BigCat, Boss_BigGolem, Boss_Tree, Boss_Snowman>;

// Every placed kind: the objects', the monsters' (ObjectKinds.h), the bosses' and their devices'.
using PlacedKinds = KindList<ObjectKinds, MonsterKinds, BossKinds, BossDeviceKinds>;

namespace BossComponents {
// The boss kinds and the boss devices, for templates. Safe to call more than once.
void Register();
}  // namespace BossComponents

}  // namespace hamroll
