#include "game/boss/BossKinds.h"

namespace hamroll::BossComponents {

void Register() { BossKinds::RegisterComponents(); }

}  // namespace hamroll::BossComponents
