#include "game/monsters/Monster_Snail.h"

#include "engine/core/Json.h"
#include "game/map/FlagText.h"

namespace hamroll {

void Monster_Snail::Load(JsonReader& in) {
    MonsterBase::Load(in);
    in.Read("suddenDashDelay", suddenDashDelay);
}

bool Monster_Snail::GetData(std::string& flag) {
    flag = FlagText::FormatFloat(hspeed);
    return true;
}

bool Monster_Snail::SetData(const std::string& flag) {
    FlagText::Fields f(flag);
    float speed = 0;
    if (!f.FloatOrZero(0, speed)) return false;
    hspeed = speed;
    return true;
}

}  // namespace hamroll
