#pragma once
// The placed monster kinds, one entry each. MonsterComponents::Register makes their components
// known to templates; the map tools take only their flag layouts (header-only, as ObjectKinds).
#include "game/map/FlagKind.h"
#include "game/monsters/Mandragora.h"
#include "game/monsters/Monster_Frog.h"
#include "game/monsters/Monster_Mole.h"
#include "game/monsters/Monster_RangeAttack.h"
#include "game/monsters/Monster_RedFrog.h"
#include "game/monsters/Monster_Scorpion.h"
#include "game/monsters/Monster_Slime.h"
#include "game/monsters/Monster_Snail.h"

namespace hamroll {

using MonsterKinds = KindList<Monster_Snail, Monster_Scorpion, Monster_RangeAttack, Monster_Frog, Monster_Slime,
                              Monster_RedFrog, Monster_Mole, Mandragora>;

}  // namespace hamroll
