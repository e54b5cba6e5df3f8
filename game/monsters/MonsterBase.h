#pragma once
// The common body of every monster. Each monster placed in a map carries one of the map's keys,
// so the stage builder counts it as a key.
#include "engine/core/Object.h"
#include "game/core/StageObjects.h"

namespace hamroll {

class MonsterBase : public Component, public IMapKey {
    HAMROLL_COMPONENT(MonsterBase)
};

}  // namespace hamroll
