#pragma once
// Registers the monster and bullet components with the template loader, so object templates
// can name them: the monster kinds (MonsterKinds.h), BulletBase, BulletPool, TargetBullet. Safe to call more
// than once.
namespace hamroll::MonsterComponents {
void Register();
}  // namespace hamroll::MonsterComponents
