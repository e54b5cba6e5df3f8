/*
 * Registers the placed monster kinds through their shared list, then the bullet components by
 * name, so a kind added to that list needs no change here.
 */
#include "game/monsters/MonsterComponents.h"

#include "engine/core/Templates.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/MonsterKinds.h"
#include "game/monsters/TargetBullet.h"

namespace hamroll::MonsterComponents {

void Register() {
    MonsterKinds::RegisterComponents();

    ComponentRegistry::Register<BulletBase>();
    ComponentRegistry::Register<BulletPool>();
    ComponentRegistry::Register<TargetBullet>();
}

}  // namespace hamroll::MonsterComponents
