/*
 * Loads the walker's values, the flag's hspeed replacing the one from the base.
 */
#include "game/monsters/Monster_Snail.h"

#include "engine/core/Json.h"

namespace hamroll {

void Monster_Snail::Load(JsonReader& in) {
    MonsterBase::Load(in);
    LoadFlags(in);
    hspeed_ = def_.hspeed;
    in.Read("suddenDashDelay", suddenDashDelay);
}

}  // namespace hamroll
