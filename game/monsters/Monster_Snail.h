#pragma once
// The snail: a plain walker. It walks with hspeed, turns at walls (and at ledges when its move
// type says so), wraps, and dies to a stomp as every monster does; it has no behaviour of its own.
//
// Flag text: "hspeed", e.g. 1.5 (negative walks left first); a field that is not a number reads 0.
#include <string>

#include "game/map/IMapSave.h"
#include "game/monsters/MonsterBase.h"

namespace hamroll {

class Monster_Snail : public MonsterBase, public IMapSave {
    HAMROLL_COMPONENT(Monster_Snail)
public:
    // Read by nothing yet: kept with the kind's authored data.
    float suddenDashDelay = 3;

    bool GetData(std::string& flag) override;
    bool SetData(const std::string& flag) override;

    void Load(JsonReader& in) override;
};

}  // namespace hamroll
