#include "game/monsters/MonsterComponents.h"

#include "engine/core/Templates.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/Monster_Snail.h"
#include "game/monsters/TargetBullet.h"

namespace hamroll::MonsterComponents {

void Register() {
    // The placed monster kinds, one line each.
    ComponentRegistry::Register<Monster_Snail>();

    ComponentRegistry::Register<BulletBase>();
    ComponentRegistry::Register<BulletPool>();
    ComponentRegistry::Register<TargetBullet>();
}

}  // namespace hamroll::MonsterComponents
