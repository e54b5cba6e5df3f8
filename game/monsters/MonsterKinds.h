#pragma once
// The placed monster kinds, one entry each. MonsterComponents::Register makes their components
// known to templates; the map tools take only their flag layouts (header-only, as ObjectKinds).
#include "game/map/FlagKind.h"
#include "game/monsters/Monster_Snail.h"

namespace hamroll {

using MonsterKinds = KindList<Monster_Snail>;

}  // namespace hamroll
